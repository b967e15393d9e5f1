#pragma once

#include <algorithm>

namespace ui {

// A value kept inside its limits, as gauges, progress bars and track bars keep theirs: a new
// limit pulls the other limit and the value along. Each setter returns whether anything changed.
class TRange {
public:
    TRange(int min, int max, int value) : min_(min), max_(max), value_(value) {}

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    bool SetMin(int min) { return Apply(min, std::max(max_, min), value_); }
    bool SetMax(int max) { return Apply(std::min(min_, max), max, value_); }
    bool SetValue(int value) { return Apply(min_, max_, value); }

private:
    bool Apply(int min, int max, int value) {
        value = std::clamp(value, min, max);
        bool changed = min != min_ || max != max_ || value != value_;
        min_ = min;
        max_ = max;
        value_ = value;
        return changed;
    }
    int min_;
    int max_;
    int value_;
};

} // namespace ui
