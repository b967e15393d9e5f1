/*
 * Runs the selection, caret and typing of a single-line edit. Positions count code points and
 * become byte offsets just before the UTF-8 text is cut or spliced. A typed key goes from KeyPress
 * through SetText to TextChanged, which takes the new caret position from typedCaret_; at -1 that
 * field marks text set from code.
 */
#include "ui/edit.h"

#include "ui/form.h"

#include <algorithm>

namespace ui {

namespace {

// Byte offset of a code-point position in UTF-8 text (clamped to the end).
std::size_t ByteOffset(const std::string& s, int chars) {
    // Continuation bytes (10xxxxxx) are skipped with their lead byte: in 61 C3 A9, position 1
    // gives offset 1 and position 2 gives offset 3.
    std::size_t at = 0;
    while (chars > 0 && at < s.size()) {
        ++at;
        while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80)
            ++at;
        --chars;
    }
    return at;
}

int CharCount(const std::string& s) {
    return static_cast<int>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The range picks one, two or three bytes: 0xE9 becomes 0xC3 0xA9, as 0xE9 >> 6 is 3 and the low
// six bits are 0x29.
std::string Utf8(char16_t unit) {
    std::string out;
    auto cp = static_cast<unsigned>(unit);
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

} // namespace

TsEdit::TsEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
}

void TsEdit::SetReadOnly(bool readOnly) {
    if (AssignIfChanged(readOnly_, readOnly))
        Changed(TChange::TextStyle);
}

void TsEdit::SetMaxLength(int maxLength) {
    if (maxLength == maxLength_)
        return;
    // A negative limit becomes 0, which KeyPress takes as no limit.
    maxLength_ = std::max(0, maxLength);
    Changed(TChange::TextStyle);
}

void TsEdit::SetAlignment(TAlignment alignment) {
    if (AssignIfChanged(alignment_, alignment))
        Changed(TChange::TextStyle);
}

void TsEdit::SetBorderStyle(TBorderStyle style) {
    if (AssignIfChanged(borderStyle_, style))
        Changed(TChange::Frame);
}

void TsEdit::SetAutoSelect(bool autoSelect) {
    autoSelect_ = autoSelect;
}

void TsEdit::SetSelStart(int start) {
    start = std::clamp(start, 0, CharCount(Text()));
    // Setting the start collapses the selection, as the edit window does.
    if (start == selStart_ && selLength_ == 0)
        return;
    selStart_ = start;
    selLength_ = 0;
    Changed(TChange::Selection);
}

void TsEdit::SetSelLength(int length) {
    // Only the room after the start counts: with 5 characters and start 3, a length of 10 becomes
    // 2. Set the start first, since SetSelStart zeroes the length.
    length = std::clamp(length, 0, CharCount(Text()) - selStart_);
    if (length == selLength_)
        return;
    selLength_ = length;
    Changed(TChange::Selection);
}

std::string TsEdit::SelText() const {
    std::size_t from = ByteOffset(Text(), selStart_);
    std::size_t to = ByteOffset(Text(), selStart_ + selLength_);
    return Text().substr(from, to - from);
}

void TsEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = CharCount(Text());
    Changed(TChange::Selection);
}

void TsEdit::HideCaret() {
    if (!Focused())
        return;
    // Hides add up: two calls need two ShowCaret calls, or a new focus, to bring the caret back.
    ++caretHides_;
    Changed(TChange::Selection);
}

void TsEdit::ShowCaret() {
    if (caretHides_ == 0)
        return;
    --caretHides_;
    Changed(TChange::Selection);
}

bool TsEdit::CaretVisible() const {
    return Focused() && caretHides_ == 0;
}

void TsEdit::SetFocus() {
    // Read before the base call moves the focus, so SetFocus on an already focused edit keeps its
    // selection and hidden caret.
    bool wasFocused = Focused();
    TWinControl::SetFocus();
    if (!wasFocused) {
        // A new focus creates the caret anew, shown.
        caretHides_ = 0;
        if (autoSelect_)
            SelectAll();
        Changed(TChange::Selection);
    }
}

void TsEdit::KeyPress(char16_t& key) {
    TWinControl::KeyPress(key);
    if (key == 0 || readOnly_)
        return;
    std::string text = Text();
    std::size_t from = ByteOffset(text, selStart_);
    std::size_t to = ByteOffset(text, selStart_ + selLength_);
    if (key == u'\b') {
        // With no selection, the range grows back over the whole preceding character, which may be
        // several bytes.
        if (selLength_ == 0) {
            if (selStart_ == 0)
                return;
            from = ByteOffset(text, selStart_ - 1);
            --selStart_;
        }
        text.erase(from, to - from);
    } else if (key < 32) {
        return;
    } else {
        // Selected characters are about to go, so they don't count: with a limit of 5, a full text
        // and 2 selected, 3 remain and the key is accepted.
        if (maxLength_ > 0 && CharCount(text) - selLength_ >= maxLength_)
            return;
        text.replace(from, to - from, Utf8(key));
        ++selStart_;
    }
    selLength_ = 0;
    // Must be set before SetText, or TextChanged would move the caret to the start.
    typedCaret_ = selStart_;
    SetText(text);
    typedCaret_ = -1;
    Changed(TChange::Selection);
}

void TsEdit::TextChanged() {
    // Text set from code puts the caret at the start, a typed key after the character.
    selStart_ = typedCaret_ >= 0 ? std::min(typedCaret_, CharCount(Text())) : 0;
    selLength_ = 0;
    Changed(TChange::Selection);
    if (OnChange && !InLoadingForm())
        OnChange(this);
}

} // namespace ui
