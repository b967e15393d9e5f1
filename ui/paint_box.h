#pragma once

#include "ui/canvas.h"
#include "ui/control.h"

namespace ui {

// A surface that code draws on. Lines drawn on its canvas stay until the paint box repaints
// itself (Repaint, Invalidate or Refresh of the paint box), which clears them and runs OnPaint.
// Repainting its parent or form leaves them.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner);

    TCanvas& Canvas() { return canvas_; }
    const TCanvas& Canvas() const { return canvas_; }
    void Repaint() override;

    TNotifyEvent OnPaint;

private:
    TCanvas canvas_;
};

} // namespace ui
