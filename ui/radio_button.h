#pragma once

#include "ui/control.h"

namespace ui {

// The skinned radio button. Checking one unchecks the other radio buttons of the same parent;
// becoming checked runs OnClick, from code as from the user, as the toolkit does.
class TsRadioButton : public TWinControl {
public:
    explicit TsRadioButton(TComponent* owner);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    void Click() override;

private:
    bool checked_ = false;
    TAlignment alignment_ = taRightJustify;
};

} // namespace ui
