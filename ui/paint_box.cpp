#include "ui/paint_box.h"

namespace ui {

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
    canvas_.OnChange = [this] { Changed(TChange::Lines); };
}

void TPaintBox::Repaint() {
    // A repaint draws the box afresh: what code drew on it before is gone.
    canvas_.Clear();
    TControl::Repaint();
    if (OnPaint)
        OnPaint(this);
}

} // namespace ui
