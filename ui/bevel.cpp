#include "ui/bevel.h"

namespace ui {

TsBevel::TsBevel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 50, 50);
}

void TsBevel::SetShape(TBevelShape shape) {
    if (shape == shape_)
        return;
    shape_ = shape;
    Changed(TChange::Shape);
}

void TsBevel::SetStyle(TBevelStyle style) {
    if (style == style_)
        return;
    style_ = style;
    Changed(TChange::Shape);
}

} // namespace ui
