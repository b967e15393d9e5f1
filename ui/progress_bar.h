#pragma once

#include "ui/control.h"
#include "ui/range.h"

namespace ui {

// The skinned progress bar. Position is clamped to Min..Max when it or a limit is set.
class TsProgressBar : public TWinControl {
public:
    explicit TsProgressBar(TComponent* owner);

    int Min() const { return range_.Min(); }
    void SetMin(int value);
    int Max() const { return range_.Max(); }
    void SetMax(int value);
    int Position() const { return range_.Value(); }
    void SetPosition(int value);
    void StepBy(int delta) { SetPosition(Position() + delta); }
    int Step() const { return step_; }
    void SetStep(int step) { step_ = step; }
    void StepIt() { StepBy(step_); }
    TProgressBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TProgressBarOrientation orientation);

private:
    TRange range_{0, 100, 0};
    int step_ = 10;
    TProgressBarOrientation orientation_ = pbHorizontal;
};

} // namespace ui
