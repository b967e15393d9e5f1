/*
 * Gives a new bevel its 50 by 50 size and reports a shape or style to the peer when it differs.
 */
#include "ui/bevel.h"

namespace ui {

TsBevel::TsBevel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 50, 50);
}

void TsBevel::SetShape(TBevelShape shape) {
    if (AssignIfChanged(shape_, shape))
        Changed(TChange::Shape);
}

void TsBevel::SetStyle(TBevelStyle style) {
    if (AssignIfChanged(style_, style))
        Changed(TChange::Shape);
}

} // namespace ui
