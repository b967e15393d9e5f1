#pragma once

#include "ui/control.h"

namespace ui {

// The skinned progress bar. Position is clamped to Min..Max when it or a limit is set.
class TsProgressBar : public TWinControl {
public:
    explicit TsProgressBar(TComponent* owner);

    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Position() const { return position_; }
    void SetPosition(int value);
    void StepBy(int delta) { SetPosition(position_ + delta); }
    int Step() const { return step_; }
    void SetStep(int step) { step_ = step; }
    void StepIt() { StepBy(step_); }
    TProgressBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TProgressBarOrientation orientation);

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int step_ = 10;
    TProgressBarOrientation orientation_ = pbHorizontal;
};

} // namespace ui
