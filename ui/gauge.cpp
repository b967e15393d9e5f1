/*
 * Keeps a gauge's look and its bounded value, and turns that value into a percentage and a bar
 * height. Setters report a change only when the stored value differs, with a TChange naming the
 * aspect affected. Percentage and height are computed on demand, so no cached result needs
 * refreshing when a limit moves.
 */
#include "ui/gauge.h"

#include <algorithm>

namespace ui {

TCGauge::TCGauge(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 100, 100);
    SetColor(clWhite);
}

void TCGauge::SetKind(TGaugeKind kind) {
    if (AssignIfChanged(kind_, kind))
        Changed(TChange::Shape);
}

void TCGauge::SetShowText(bool show) {
    if (AssignIfChanged(showText_, show))
        Changed(TChange::TextStyle);
}

void TCGauge::SetForeColor(TColor color) {
    if (AssignIfChanged(foreColor_, color))
        Changed(TChange::Color);
}

void TCGauge::SetBackColor(TColor color) {
    if (AssignIfChanged(backColor_, color))
        Changed(TChange::Color);
}

void TCGauge::SetBorderStyle(TBorderStyle style) {
    if (AssignIfChanged(borderStyle_, style))
        Changed(TChange::Frame);
}

void TCGauge::SetMinValue(int value) {
    if (range_.SetMin(value))
        Changed(TChange::Value);
}

void TCGauge::SetMaxValue(int value) {
    if (range_.SetMax(value))
        Changed(TChange::Value);
}

void TCGauge::SetProgress(int value) {
    if (range_.SetValue(value))
        Changed(TChange::Value);
}

int TCGauge::PercentDone() const {
    // Widened because the span between extreme int limits, or the product by 100 below, can exceed
    // int.
    long long span = static_cast<long long>(MaxValue()) - MinValue();
    if (span <= 0)
        return 0;
    // The division truncates: with limits 0 and 3, progress 2 gives 200 / 3 = 66.
    return static_cast<int>((static_cast<long long>(Progress()) - MinValue()) * 100 / span);
}

int TCGauge::BarHeight() const {
    int border = borderStyle_ == bsSingle ? 1 : 0;
    int inner = std::max(0, Height() - 2 * border);
    // Height 100 with a single border leaves 98, so 50 percent gives 49.
    return inner * PercentDone() / 100;
}

} // namespace ui
