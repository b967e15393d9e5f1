#pragma once

#include "ui/control.h"

namespace ui {

// The skinned panel. Its frame: bevel kind other than none, or a single border, takes 2 pixels
// on each side outside the client area; inside it, each bevel (outer, inner) other than none
// takes BevelWidth and the border width BorderWidth on each side from the room of docked children.
// Defaults as the toolkit's panel: outer bevel raised, inner none, bevel width 1, no border.
class TsPanel : public TWinControl {
public:
    explicit TsPanel(TComponent* owner);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    TBevelKind BevelKind() const { return bevelKind_; }
    void SetBevelKind(TBevelKind kind);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    TRect FrameInsets() const override;
    TRect ContentInsets() const override;

private:
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    TBevelKind bevelKind_ = bkNone;
    TBorderStyle borderStyle_ = bsNone;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

} // namespace ui
