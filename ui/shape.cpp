/*
 * Reports a changed figure, and any change its brush or pen announces, as a change of the control.
 */
#include "ui/shape.h"

namespace ui {

TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 65);
    brush_.OnChange = [this] { Changed(TChange::Color); };
    pen_.OnChange = [this] { Changed(TChange::Color); };
}

void TShape::SetShape(TShapeType shape) {
    if (AssignIfChanged(shape_, shape))
        Changed(TChange::Shape);
}

} // namespace ui
