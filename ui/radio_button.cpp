/*
 * Keeps at most one button checked per parent and turns becoming checked into a click.
 */
#include "ui/radio_button.h"

namespace ui {

TsRadioButton::TsRadioButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 113, 17);
}

void TsRadioButton::SetChecked(bool checked) {
    // An unchanged value ends here, so repeated calls send no second click.
    if (!AssignIfChanged(checked_, checked))
        return;
    Changed(TChange::Value);
    if (!checked)
        return;
    // Unchecking a sibling returns before this loop, so the recursion stops there and the sibling
    // gets no click.
    if (Parent() != nullptr)
        for (TControl* c : Parent()->ControlList())
            if (auto* other = dynamic_cast<TsRadioButton*>(c); other != nullptr && other != this)
                other->SetChecked(false);
    if (!InLoadingForm())
        TWinControl::Click();
}

void TsRadioButton::SetAlignment(TAlignment alignment) {
    if (AssignIfChanged(alignment_, alignment))
        Changed(TChange::TextStyle);
}

void TsRadioButton::Click() {
    // A click checks the button; checking runs OnClick once.
    if (checked_)
        TWinControl::Click();
    else
        SetChecked(true);
}

} // namespace ui
