#pragma once

#include "ui/control.h"
#include "ui/range.h"

namespace ui {

// The skinned track bar. Position is clamped to Min..Max; setting it to another value runs
// OnChange, from code as after a user's move; setting the value it has runs nothing. A limit that
// moves the position runs OnChange too.
class TsTrackBar : public TWinControl {
public:
    explicit TsTrackBar(TComponent* owner);

    int Min() const { return range_.Min(); }
    void SetMin(int value);
    int Max() const { return range_.Max(); }
    void SetMax(int value);
    int Position() const { return range_.Value(); }
    void SetPosition(int value);
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation orientation);
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark marks);
    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle style);
    int Frequency() const { return frequency_; }
    void SetFrequency(int frequency);
    int LineSize() const { return lineSize_; }
    void SetLineSize(int size);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int size);

    TNotifyEvent OnChange;
    // Runs OnChange (not while the window definition is being built).
    virtual void Changed();
    using TWinControl::Changed;

private:
    // Runs a change of the range: mirrors it, and runs OnChange when the position moved.
    void Update(bool changed, int oldPosition);
    TRange range_{0, 10, 0};
    TTrackBarOrientation orientation_ = trHorizontal;
    TTickMark tickMarks_ = tmBottomRight;
    TTickStyle tickStyle_ = tsAuto;
    int frequency_ = 1;
    int lineSize_ = 1;
    int pageSize_ = 2;
};

} // namespace ui
