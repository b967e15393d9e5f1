#include "ui/track_bar.h"

#include <algorithm>

namespace ui {

TsTrackBar::TsTrackBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 45);
}

void TsTrackBar::Apply(int min, int max, int position) {
    position = std::clamp(position, min, max);
    bool limits = min != min_ || max != max_;
    bool moved = position != position_;
    min_ = min;
    max_ = max;
    position_ = position;
    if (limits || moved)
        Changed(TChange::Value);
    if (moved)
        Changed();
}

void TsTrackBar::SetMin(int value) {
    Apply(value, std::max(max_, value), position_);
}

void TsTrackBar::SetMax(int value) {
    Apply(std::min(min_, value), value, position_);
}

void TsTrackBar::SetPosition(int value) {
    Apply(min_, max_, value);
}

void TsTrackBar::SetOrientation(TTrackBarOrientation orientation) {
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    Changed(TChange::Shape);
}

void TsTrackBar::SetTickMarks(TTickMark marks) {
    if (marks == tickMarks_)
        return;
    tickMarks_ = marks;
    Changed(TChange::Shape);
}

void TsTrackBar::SetTickStyle(TTickStyle style) {
    if (style == tickStyle_)
        return;
    tickStyle_ = style;
    Changed(TChange::Shape);
}

void TsTrackBar::SetFrequency(int frequency) {
    if (frequency == frequency_)
        return;
    frequency_ = frequency;
    Changed(TChange::Shape);
}

void TsTrackBar::SetLineSize(int size) {
    lineSize_ = size;
}

void TsTrackBar::SetPageSize(int size) {
    pageSize_ = size;
}

void TsTrackBar::Changed() {
    if (OnChange && !InLoadingForm())
        OnChange(this);
}

} // namespace ui
