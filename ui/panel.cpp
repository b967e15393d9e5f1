/*
 * Holds a panel's frame settings and works out the room they take on each side. FrameInsets covers
 * the bevel kind and border style, ContentInsets the border width and the outer and inner bevels.
 * Setters of these call FrameChanged when a value differs, whereas alignment enters neither sum
 * and reports only a text style change.
 */
#include "ui/panel.h"

namespace ui {

namespace {

// Width of a bevel-kind edge or a sunken single border: two one-pixel lines.
constexpr int EdgeWidth = 2;

} // namespace

TsPanel::TsPanel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void TsPanel::SetBevelOuter(TBevelCut bevel) {
    if (AssignIfChanged(bevelOuter_, bevel))
        FrameChanged();
}

void TsPanel::SetBevelInner(TBevelCut bevel) {
    if (AssignIfChanged(bevelInner_, bevel))
        FrameChanged();
}

void TsPanel::SetBevelWidth(int width) {
    if (AssignIfChanged(bevelWidth_, width))
        FrameChanged();
}

void TsPanel::SetBevelKind(TBevelKind kind) {
    if (AssignIfChanged(bevelKind_, kind))
        FrameChanged();
}

void TsPanel::SetBorderStyle(TBorderStyle style) {
    if (AssignIfChanged(borderStyle_, style))
        FrameChanged();
}

void TsPanel::SetBorderWidth(int width) {
    if (AssignIfChanged(borderWidth_, width))
        FrameChanged();
}

void TsPanel::SetAlignment(TAlignment alignment) {
    if (AssignIfChanged(alignment_, alignment))
        Changed(TChange::TextStyle);
}

TRect TsPanel::FrameInsets() const {
    // The two edges add up, so a bevel kind together with a single border gives 4 pixels per side.
    int edge = (bevelKind_ != bkNone ? EdgeWidth : 0) + (borderStyle_ == bsSingle ? EdgeWidth : 0);
    return {edge, edge, edge, edge};
}

TRect TsPanel::ContentInsets() const {
    // With border width 3, bevel width 1 and both bevels on, the inset is 3 + 1 + 1 = 5.
    int inset = borderWidth_;
    if (bevelOuter_ != bvNone)
        inset += bevelWidth_;
    if (bevelInner_ != bvNone)
        inset += bevelWidth_;
    return {inset, inset, inset, inset};
}

} // namespace ui
