/*
 * Keeps a combo box's item list, selected index and text field in step. Edits to the items arrive
 * in ItemsChanged through the list's OnChange hook, which repairs the index, while SetItemIndex
 * moves the index and copies the item's text. The methods at the end run the event handlers that
 * are set.
 */
#include "ui/combo_box.h"

namespace ui {

TsComboBox::TsComboBox(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    items_.OnChange = [this] { ItemsChanged(); };
}

void TsComboBox::ItemsChanged() {
    // Emptying the list empties the field and the selection, as the combo window does.
    if (items_.Count() == 0) {
        itemIndex_ = -1;
        SetText("");
    } else if (itemIndex_ >= items_.Count()) {
        // The index now points past the end, such as 4 after a cut to 3 items; the text stays.
        itemIndex_ = -1;
    }
    Changed(TChange::Items);
}

void TsComboBox::SetItemIndex(int index) {
    // An index out of range means no selection: with 3 items, both 3 and -5 become -1.
    if (index < -1 || index >= items_.Count())
        index = -1;
    // Returns without touching the text, so typed text survives choosing -1 when nothing was
    // selected.
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    SetText(index >= 0 ? items_[index] : std::string());
    Changed(TChange::ItemIndex);
}

void TsComboBox::SetStyle(TComboBoxStyle style) {
    if (AssignIfChanged(style_, style))
        Changed(TChange::TextStyle);
}

void TsComboBox::SetAlignment(TAlignment alignment) {
    if (AssignIfChanged(alignment_, alignment))
        Changed(TChange::TextStyle);
}

void TsComboBox::SetAutoComplete(bool autoComplete) {
    autoComplete_ = autoComplete;
}

void TsComboBox::SetDropDownCount(int count) {
    dropDownCount_ = count;
}

void TsComboBox::SetDroppedDown(bool dropped) {
    if (AssignIfChanged(droppedDown_, dropped))
        Changed(TChange::Items);
}

void TsComboBox::Change() {
    if (OnChange)
        OnChange(this);
}

void TsComboBox::CloseUp() {
    if (OnCloseUp)
        OnCloseUp(this);
}

void TsComboBox::DropDown() {
    if (OnDropDown)
        OnDropDown(this);
}

void TsComboBox::Select() {
    // The toolkit runs OnSelect when it is set, else OnChange.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

} // namespace ui
