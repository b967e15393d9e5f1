/*
 * Converts between threshold codes, volts and pixel rows, and draws the threshold line on a scale.
 * A click becomes a code through ThresholdCodeAt, ThresholdVolts turns the code into volts, and
 * ThresholdLineY gives the row to draw. ScalePixelsPerVolt is used in both directions, so clicks
 * and lines agree.
 */
#include "app/threshold_scale.h"

#include "app/workflow_state.h"
#include "ui/paint_box.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long double LowestVolts = 1.0L;
constexpr long double VoltsPerCode = 0.1L;
constexpr int LowestTenths = 10;  // 1.0 V
constexpr int HighestTenths = 25; // 2.5 V

} // namespace

float ThresholdVolts(std::uint8_t code) {
    return static_cast<float>(LowestVolts + VoltsPerCode * code);
}

int ThresholdLineY(int height, float volts) {
    const long double y = static_cast<long double>(height) -
                          static_cast<long double>(volts) * static_cast<long double>(ScalePixelsPerVolt);
    return static_cast<int>(std::trunc(y));
}

// With height 300, clickY 100 and 116.67 pixels per volt: 200 / 116.67 = 1.714 V, 17.14 tenths,
// rounded to 17, so code 7. Its line is then drawn at row 101.
std::uint8_t ThresholdCodeAt(int height, int clickY) {
    const long double volts = (static_cast<long double>(height) - clickY) / ScalePixelsPerVolt;
    // Tenths, halves upward; held within the codes before it becomes a whole number.
    const long double tenths = std::trunc(volts / VoltsPerCode + 0.5L);
    // Clamped while still floating point, since converting a value outside int's range is
    // undefined.
    const int held = static_cast<int>(std::clamp<long double>(tenths, LowestTenths, HighestTenths));
    return static_cast<std::uint8_t>(held - LowestTenths);
}

namespace {

ui::TCanvasLine LineFor(ui::TPaintBox& box, float volts) {
    const int y = ThresholdLineY(box.Height(), volts);
    const ui::TPen& pen = box.Canvas().Pen();
    return {pen.Color(), pen.Width(), pen.Style(), {0, y}, {box.Width(), y}};
}

} // namespace

void DrawThresholdLine(ui::TPaintBox& box, float volts) {
    const ui::TCanvasLine line = LineFor(box, volts);
    ui::TCanvas& canvas = box.Canvas();
    if (std::find(canvas.Lines().begin(), canvas.Lines().end(), line) != canvas.Lines().end()) {
        return;
    }
    canvas.MoveTo(line.From.X, line.From.Y);
    canvas.LineTo(line.To.X, line.To.Y);
}

// Repaints only if a different line is present. The draw that follows skips a line already held,
// so repeated calls with the same volts paint nothing new.
void ReplaceThresholdLine(ui::TPaintBox& box, float volts) {
    const ui::TCanvasLine line = LineFor(box, volts);
    const auto& lines = box.Canvas().Lines();
    if (std::any_of(lines.begin(), lines.end(),
                    [&line](const ui::TCanvasLine& drawn) { return drawn != line; })) {
        box.Repaint();
    }
    DrawThresholdLine(box, volts);
}
