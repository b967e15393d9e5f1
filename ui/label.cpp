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
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    Changed(TChange::TextStyle);
    AdjustBounds();
}

void TLabel::SetWordWrap(bool wordWrap) {
    if (wordWrap == wordWrap_)
        return;
    wordWrap_ = wordWrap;
    Changed(TChange::TextStyle);
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    Changed(TChange::TextStyle);
}

void TLabel::SetLayout(TTextLayout layout) {
    if (layout == layout_)
        return;
    layout_ = layout;
    Changed(TChange::TextStyle);
}

void TLabel::SetTransparent(bool transparent) {
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    Changed(TChange::TextStyle);
}

void TLabel::SetShowAccelChar(bool show) {
    if (show == showAccelChar_)
        return;
    showAccelChar_ = show;
    Changed(TChange::Text);
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!autoSize_ || InLoadingForm())
        return;
    // An empty caption measures as one blank, so the label keeps a line's height.
    const std::string shown = LabelDisplayText(Caption(), showAccelChar_);
    const std::string& text = shown.empty() ? Blank : shown;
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
