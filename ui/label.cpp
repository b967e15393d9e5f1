/*
 * Sizes a text label to its caption. Changes of text, font, AutoSize, WordWrap or ShowAccelChar
 * lead to AdjustBounds, which strips accelerator marks, has the back end measure the result and
 * sets the bounds. Alignment, layout and transparency only announce a text style change, since
 * they play no part in the measurement.
 */
#include "ui/label.h"

namespace ui {

namespace {

const std::string Blank(1, ' ');

} // namespace

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

void TLabel::SetAutoSize(bool autoSize) {
    if (!AssignIfChanged(autoSize_, autoSize))
        return;
    Changed(TChange::TextStyle);
    AdjustBounds();
}

void TLabel::SetWordWrap(bool wordWrap) {
    if (!AssignIfChanged(wordWrap_, wordWrap))
        return;
    Changed(TChange::TextStyle);
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (AssignIfChanged(alignment_, alignment))
        Changed(TChange::TextStyle);
}

void TLabel::SetLayout(TTextLayout layout) {
    if (AssignIfChanged(layout_, layout))
        Changed(TChange::TextStyle);
}

void TLabel::SetTransparent(bool transparent) {
    if (AssignIfChanged(transparent_, transparent))
        Changed(TChange::TextStyle);
}

void TLabel::SetShowAccelChar(bool show) {
    if (!AssignIfChanged(showAccelChar_, show))
        return;
    Changed(TChange::Text);
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    // Changes made while the form loads are skipped here; Loaded then measures once for all of
    // them.
    if (!autoSize_ || InLoadingForm())
        return;
    // An empty caption measures as one blank, so the label keeps a line's height.
    const std::string shown = LabelDisplayText(Caption(), showAccelChar_);
    const std::string& text = shown.empty() ? Blank : shown;
    // A wrap width of 0 means no wrapping. The measured width becomes the label's width, so a
    // wrapped label that comes out narrower wraps at that width next time.
    TSize size = Backend().MeasureText(Font(), text, wordWrap_ ? Width() : 0);
    SetBounds(Left(), Top(), size.Width, size.Height);
}

void TLabel::Loaded() {
    AdjustBounds();
}

void TLabel::TextChanged() {
    AdjustBounds();
}

void TLabel::FontChanged() {
    AdjustBounds();
}

std::string LabelDisplayText(const std::string& caption, bool showAccelChar) {
    if (!showAccelChar)
        return caption;
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "&File" gives "File", "A && B" gives "A & B", and a lone '&' at the end is dropped.
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

} // namespace ui
