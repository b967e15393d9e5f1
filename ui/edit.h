#pragma once

#include "ui/control.h"

namespace ui {

// The skinned single-line edit. OnChange runs whenever the text changes, from code or from the
// user. Positions and lengths count characters (code points) of the UTF-8 text.
class TsEdit : public TWinControl {
public:
    explicit TsEdit(TComponent* owner);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // 0: no limit. Limits what the user types; text set from code is kept whole.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool autoSelect);

    int SelStart() const { return selStart_; }
    void SetSelStart(int start);
    int SelLength() const { return selLength_; }
    void SetSelLength(int length);
    std::string SelText() const;
    void SelectAll();
    void Clear() { SetText(""); }

    // The caret of the edit's window: hidden by HideCaret while the edit has the focus, shown
    // again when the edit gets the focus anew; without the focus HideCaret has no effect.
    void HideCaret();
    void ShowCaret();
    bool CaretVisible() const;

    TNotifyEvent OnChange;

    // A typed character after OnKeyPress kept it: backspace (8) deletes, a control character
    // below 32 is ignored, any other replaces the selection (unless read-only or at MaxLength).
    void KeyPress(char16_t& key) override;
    void SetFocus() override;

protected:
    void TextChanged() override;

private:
    bool readOnly_ = false;
    int maxLength_ = 0;
    TAlignment alignment_ = taLeftJustify;
    TBorderStyle borderStyle_ = bsSingle;
    bool autoSelect_ = true;
    int selStart_ = 0;
    int selLength_ = 0;
    int caretHides_ = 0;
    int typedCaret_ = -1;
};

} // namespace ui
