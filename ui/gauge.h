#pragma once

#include "ui/control.h"
#include "ui/range.h"

namespace ui {

// The bar gauge of the sample components: white background, single border, minimum 0. Progress
// is clamped to MinValue..MaxValue whenever it or a limit is set; a vertical bar fills from the
// bottom PercentDone percent of the inner height in ForeColor.
class TCGauge : public TGraphicControl {
public:
    explicit TCGauge(TComponent* owner);

    TGaugeKind Kind() const { return kind_; }
    void SetKind(TGaugeKind kind);
    bool ShowText() const { return showText_; }
    void SetShowText(bool show);
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor color);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor color);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    int MinValue() const { return range_.Min(); }
    void SetMinValue(int value);
    int MaxValue() const { return range_.Max(); }
    void SetMaxValue(int value);
    int Progress() const { return range_.Value(); }
    void SetProgress(int value);
    void AddProgress(int delta) { SetProgress(Progress() + delta); }
    // (Progress - MinValue) * 100 div (MaxValue - MinValue); 0 when the range is empty.
    int PercentDone() const;
    // Height in pixels of the bar inside the border (inner height times PercentDone div 100).
    int BarHeight() const;

private:
    TGaugeKind kind_ = gkHorizontalBar;
    bool showText_ = true;
    TColor foreColor_ = clBlack;
    TColor backColor_ = clWhite;
    TBorderStyle borderStyle_ = bsSingle;
    TRange range_{0, 100, 0};
};

} // namespace ui
