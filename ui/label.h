#pragma once

#include "ui/control.h"

namespace ui {

// A text label. With AutoSize (the default) it measures itself when its text, its font, AutoSize
// or WordWrap change and when its window definition is complete, never when its bounds are set;
// it keeps its Left and Top. Word-wrapped, it wraps at its current width. An empty text is
// measured as one blank.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // '&' marks the next letter as the accelerator and is not shown ("&&" shows one '&').
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);

    // Measures now if the label sizes itself.
    void AdjustBounds();
    void Loaded() override;

protected:
    void TextChanged() override;
    void FontChanged() override;

private:
    bool autoSize_ = true;
    bool wordWrap_ = false;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool transparent_ = false;
    bool showAccelChar_ = true;
};

// The skinned label.
class TsLabel : public TLabel {
public:
    explicit TsLabel(TComponent* owner) : TLabel(owner) {}
};

// The text a label shows for its caption: accelerator marks removed when ShowAccelChar is set.
std::string LabelDisplayText(const std::string& caption, bool showAccelChar);

} // namespace ui
