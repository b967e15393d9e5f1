#pragma once

#include <cstdint>

namespace ui {
class TPaintBox;
}

// The threshold scales: 1.0 V plus 0.1 V per threshold code, ScalePixelsPerVolt pixels per volt
// upward from the bottom of a scale control.

inline constexpr std::uint8_t MaxThresholdCode = 15;

// 1.0 + 0.1 * code, formed in extended precision and kept as a float.
float ThresholdVolts(std::uint8_t code);

// Row of the threshold line on a scale of the given height: trunc(height - volts * pixels per volt).
int ThresholdLineY(int height, float volts);

// The threshold code for a click at row clickY of a scale of the given height: the volts there,
// rounded to a tenth (halves upward), held within 1.0 to 2.5 V.
std::uint8_t ThresholdCodeAt(int height, int clickY);

// The line across the paint box at the row of volts, with the pen the paint box has. A line the
// canvas already holds is not drawn again (it would paint the same pixels).
void DrawThresholdLine(ui::TPaintBox& box, float volts);

// The same, on a paint box that nothing else repaints: lines of other thresholds are wiped first,
// so that the box never shows an old threshold beside the current one.
void ReplaceThresholdLine(ui::TPaintBox& box, float volts);
