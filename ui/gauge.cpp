#include "ui/gauge.h"

#include <algorithm>

namespace ui {

TCGauge::TCGauge(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 100, 100);
    SetColor(clWhite);
}

void TCGauge::SetKind(TGaugeKind kind) {
    if (kind == kind_)
        return;
    kind_ = kind;
    Changed(TChange::Shape);
}

void TCGauge::SetShowText(bool show) {
    if (show == showText_)
        return;
    showText_ = show;
    Changed(TChange::TextStyle);
}

void TCGauge::SetForeColor(TColor color) {
    if (color == foreColor_)
        return;
    foreColor_ = color;
    Changed(TChange::Color);
}

void TCGauge::SetBackColor(TColor color) {
    if (color == backColor_)
        return;
    backColor_ = color;
    Changed(TChange::Color);
}

void TCGauge::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    Changed(TChange::Frame);
}

void TCGauge::SetMinValue(int value) {
    if (value == minValue_)
        return;
    minValue_ = value;
    maxValue_ = std::max(maxValue_, minValue_);
    progress_ = std::clamp(progress_, minValue_, maxValue_);
    Changed(TChange::Value);
}

void TCGauge::SetMaxValue(int value) {
    if (value == maxValue_)
        return;
    maxValue_ = value;
    minValue_ = std::min(minValue_, maxValue_);
    progress_ = std::clamp(progress_, minValue_, maxValue_);
    Changed(TChange::Value);
}

void TCGauge::SetProgress(int value) {
    value = std::clamp(value, minValue_, maxValue_);
    if (value == progress_)
        return;
    progress_ = value;
    Changed(TChange::Value);
}

int TCGauge::PercentDone() const {
    long long range = static_cast<long long>(maxValue_) - minValue_;
    if (range <= 0)
        return 0;
    return static_cast<int>((static_cast<long long>(progress_) - minValue_) * 100 / range);
}

int TCGauge::BarHeight() const {
    int border = borderStyle_ == bsSingle ? 1 : 0;
    int inner = std::max(0, Height() - 2 * border);
    return inner * PercentDone() / 100;
}

} // namespace ui
