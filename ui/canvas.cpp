/*
 * Records each drawn line with the pen values of that moment and reports additions and clearing
 * through OnChange.
 */
#include "ui/canvas.h"

namespace ui {

TCanvas::TCanvas() {
    font_.SetColor(clWindowText);
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    lines_.push_back({pen_.Color(), pen_.Width(), pen_.Style(), penPos_, {x, y}});
    penPos_ = {x, y};
    if (OnChange)
        OnChange();
}

void TCanvas::Clear() {
    // An already empty list raises no OnChange.
    if (lines_.empty())
        return;
    lines_.clear();
    if (OnChange)
        OnChange();
}

} // namespace ui
