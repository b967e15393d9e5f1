#pragma once

#include "ui/control.h"
#include "ui/strings.h"

namespace ui {

// The skinned combo box, by default a drop-down list with an editable text field.
// From code nothing fires: setting ItemIndex puts the item's text into the field (-1 empties it
// when an item was selected), setting Text leaves ItemIndex alone, clearing the items clears both.
// A user's pick (ui/user_input.h) sets ItemIndex and Text, then runs OnChange, then OnCloseUp.
class TsComboBox : public TWinControl {
public:
    explicit TsComboBox(TComponent* owner);

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoComplete() const { return autoComplete_; }
    void SetAutoComplete(bool autoComplete);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int count);
    bool DroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool dropped);

    TNotifyEvent OnChange;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnSelect;

    // Event runners for user input.
    virtual void Change();
    virtual void CloseUp();
    virtual void DropDown();
    virtual void Select();

private:
    void ItemsChanged();
    TStrings items_;
    int itemIndex_ = -1;
    TComboBoxStyle style_ = csDropDown;
    TAlignment alignment_ = taLeftJustify;
    bool autoComplete_ = true;
    int dropDownCount_ = 8;
    bool droppedDown_ = false;
};

} // namespace ui
