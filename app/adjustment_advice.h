#pragma once

#include "ui/types.h"

#include <array>
#include <string>

class TfrmMainDesign;

// A range of volts; a bound is left open or closed by its flag. The limits are doubles, the volts
// single-precision floats, so a float is compared exactly as it stands.
struct VoltRange {
    double Low;
    bool LowIncluded;
    double High;
    bool HighIncluded;
    bool Contains(float volts) const;
};

// One row of the adjustment advice: what the bottom bar and the two adjustment gauges show.
struct AdjustmentAdviceRow {
    VoltRange IR;
    VoltRange MW;
    ui::TColor StatusColour; // shStatus
    int FontSize;            // lbStatus
    const std::string* Text; // lbStatus
    ui::TColor IKColour;     // cIKUst
    ui::TColor RLColour;     // cRLUst
};

inline constexpr std::size_t AdjustmentAdviceRows = 12;
const std::array<AdjustmentAdviceRow, AdjustmentAdviceRows>& AdjustmentAdviceTable();

// Number (1 to 12) of the first row whose ranges hold both levels; 0 when none does.
int FindAdjustmentAdvice(float irVolts, float mwVolts);

// Applies the first matching row to shStatus, lbStatus, cIKUst and cRLUst; without a match they
// keep what they show. Returns the row's number, or 0.
int AdjustmentAdvice(TfrmMainDesign& form, float irVolts, float mwVolts);
