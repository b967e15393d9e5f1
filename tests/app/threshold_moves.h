#pragma once

// The installer's two ways to set the threshold on the threshold screen: moving the track bar, and
// a click on the scale at the row of a code's line.
#include "app/frm_main.h"
#include "app/threshold_scale.h"
#include "ui/user_input.h"

#include <cstdint>
#include <ostream>
#include <vector>

struct ThresholdMove {
    enum Control { Bar, Scale } On;
    std::uint8_t Code;
};

inline std::ostream& operator<<(std::ostream& os, const ThresholdMove& move) {
    return os << (move.On == ThresholdMove::Bar ? "bar to " : "scale at ") << int(move.Code);
}

// Whether the move reached its control.
inline bool MakeMove(TfrmMain& f, const ThresholdMove& move) {
    if (move.On == ThresholdMove::Bar) {
        return ui::UserMoveTrackBar(*f.tbTreshold, f.tbTreshold->Max() - move.Code);
    }
    const int height = f.StepPaintBox1->Height();
    return ui::UserClickAt(*f.StepPaintBox1, 10, ThresholdLineY(height, ThresholdVolts(move.Code)));
}

inline bool MakeMoves(TfrmMain& f, const std::vector<ThresholdMove>& moves) {
    for (const ThresholdMove& move : moves) {
        if (!MakeMove(f, move)) {
            return false;
        }
    }
    return true;
}
