/*
 * Holds the bar's defaults and passes limits and position on to its TRange, calling Changed only
 * when a value really changed, so setting the same value again causes no repaint.
 */
#include "ui/progress_bar.h"

namespace ui {

TsProgressBar::TsProgressBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 17);
    // The Tab key passes the bar by.
    SetTabStop(false);
}

void TsProgressBar::SetMin(int value) {
    if (range_.SetMin(value))
        Changed(TChange::Value);
}

void TsProgressBar::SetMax(int value) {
    if (range_.SetMax(value))
        Changed(TChange::Value);
}

void TsProgressBar::SetPosition(int value) {
    if (range_.SetValue(value))
        Changed(TChange::Value);
}

void TsProgressBar::SetOrientation(TProgressBarOrientation orientation) {
    if (AssignIfChanged(orientation_, orientation))
        Changed(TChange::Shape);
}

} // namespace ui
