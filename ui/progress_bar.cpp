#include "ui/progress_bar.h"

#include <algorithm>

namespace ui {

TsProgressBar::TsProgressBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 17);
    SetTabStop(false);
}

void TsProgressBar::SetMin(int value) {
    if (value == min_)
        return;
    min_ = value;
    max_ = std::max(max_, min_);
    position_ = std::clamp(position_, min_, max_);
    Changed(TChange::Value);
}

void TsProgressBar::SetMax(int value) {
    if (value == max_)
        return;
    max_ = value;
    min_ = std::min(min_, max_);
    position_ = std::clamp(position_, min_, max_);
    Changed(TChange::Value);
}

void TsProgressBar::SetPosition(int value) {
    value = std::clamp(value, min_, max_);
    if (value == position_)
        return;
    position_ = value;
    Changed(TChange::Value);
}

void TsProgressBar::SetOrientation(TProgressBarOrientation orientation) {
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    Changed(TChange::Shape);
}

} // namespace ui
