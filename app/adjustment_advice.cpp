/*
 * Turns the two measured levels, IR and MW, into one piece of advice on the main form. A constant
 * table pairs a range for each level with the colours, font size and text to show; the search
 * takes the first row that holds both levels, and AdjustmentAdvice copies that row to the
 * controls. The ranges do not overlap and leave no finite pair of floats without a row, so moving
 * one limit means moving it in the neighbouring rows too.
 */
#include "app/adjustment_advice.h"

#include "forms/frm_main_design.h"
#include "app/state_display.h"
#include "texts/text_variables.h"

#include <limits>

namespace {

// Fills the open side of a one-sided range. The helpers leave it excluded, so an infinite level
// lies in no range.
constexpr double Inf = std::numeric_limits<double>::infinity();

// The limits of the advice, in volts.
constexpr double V01 = 0.1;
constexpr double V06 = 0.6;
constexpr double V14 = 1.4;
constexpr double V27 = 2.7;

constexpr VoltRange Below(double v) {
    return {-Inf, false, v, false};
}
constexpr VoltRange AtMost(double v) {
    return {-Inf, false, v, true};
}
constexpr VoltRange Above(double v) {
    return {v, false, Inf, false};
}
constexpr VoltRange AtLeast(double v) {
    return {v, true, Inf, false};
}
// Low excluded, high included.
constexpr VoltRange AboveAtMost(double low, double high) {
    return {low, false, high, true};
}
constexpr VoltRange AtLeastAtMost(double low, double high) {
    return {low, true, high, true};
}
constexpr VoltRange AtLeastBelow(double low, double high) {
    return {low, true, high, false};
}

using namespace texts;

// A row's place fixes the number returned for it, so reordering changes the results. Texts are
// held by address: each call shows what the string contains at that moment.
const std::array<AdjustmentAdviceRow, AdjustmentAdviceRows> Rows{{
    {Above(V14), AboveAtMost(V06, V27), ColourGreen, 12, &TxtAlignMax, ColourGreen, ColourGreen},
    {Below(V06), AtMost(V01), ColourRed, 12, &TxtNoSignal, ColourRed, ColourRed},
    {Below(V06), AboveAtMost(V01, V06), ColourRed, 12, &TxtPoorSignal, ColourRed, ColourYellow},
    {Below(V06), AboveAtMost(V06, V27), ColourRed, 12, &TxtPoorIR, ColourRed, ColourGreen},
    {Below(V06), Above(V27), ColourRed, 12, &TxtIRObstacle, ColourRed, ColourYellow},
    {AtLeastBelow(V06, V14), Below(V01), ColourRed, 12, &TxtNoMW, ColourYellow, ColourRed},
    {AtLeastBelow(V06, V14), AtLeastAtMost(V01, V06), ColourYellow, 11, &TxtSignalsDangerAim, ColourYellow,
     ColourYellow},
    {AtLeastBelow(V06, V14), AboveAtMost(V06, V27), ColourYellow, 11, &TxtIRDanger, ColourYellow,
     ColourGreen},
    {AtLeastBelow(V06, V14), Above(V27), ColourYellow, 12, &TxtSignalsDanger, ColourYellow, ColourYellow},
    {AtLeast(V14), Below(V01), ColourRed, 12, &TxtMWObstacle, ColourGreen, ColourRed},
    {AtLeast(V14), AtLeastAtMost(V01, V06), ColourYellow, 9, &TxtPoorMW, ColourGreen, ColourYellow},
    {AtLeast(V14), Above(V27), ColourYellow, 12, &TxtMWTooHigh, ColourGreen, ColourYellow},
}};

} // namespace

bool VoltRange::Contains(float volts) const {
    // Widening keeps the float's own value: 2.7f is about 2.70000005 and lies above V27, while
    // 1.4f is about 1.39999998 and lies below V14. A NaN fails each comparison, so no range holds
    // it.
    const double v = volts;
    const bool aboveLow = LowIncluded ? v >= Low : v > Low;
    const bool belowHigh = HighIncluded ? v <= High : v < High;
    return aboveLow && belowHigh;
}

const std::array<AdjustmentAdviceRow, AdjustmentAdviceRows>& AdjustmentAdviceTable() {
    return Rows;
}

// For IR 1.0 and MW 0.3 the first five rows fail on IR, the sixth needs MW below 0.1, and the
// seventh holds both, so the result is 7.
int FindAdjustmentAdvice(float irVolts, float mwVolts) {
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (Rows[i].IR.Contains(irVolts) && Rows[i].MW.Contains(mwVolts)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

int AdjustmentAdvice(TfrmMainDesign& form, float irVolts, float mwVolts) {
    const int number = FindAdjustmentAdvice(irVolts, mwVolts);
    if (number == 0) {
        return number;
    }
    const AdjustmentAdviceRow& row = Rows[static_cast<std::size_t>(number - 1)];
    form.shStatus->Brush().SetColor(row.StatusColour);
    // Size and caption both change the label's width, which is why Timer_UstTimer centres the
    // label after this call.
    form.lbStatus->Font().SetSize(row.FontSize);
    form.lbStatus->SetCaption(*row.Text);
    form.cIKUst->SetForeColor(row.IKColour);
    form.cRLUst->SetForeColor(row.RLColour);
    return number;
}
