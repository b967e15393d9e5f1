#pragma once

#include "ui/types.h"

#include <cstdint>
#include <optional>
#include <string>

class TfrmMainDesign;

// The colours of the state display.
inline constexpr ui::TColor ColourGreen = 0x8000;
inline constexpr ui::TColor ColourRed = 0xFF;
inline constexpr ui::TColor ColourYellow = 0xFFFF;
inline constexpr ui::TColor ColourSilver = 0xC0C0C0;
inline constexpr ui::TColor ColourGrey = 0x808080;
inline constexpr ui::TColor ColourLightGrey = 0xF2F2F2;

// One row of a state display table: what the bars and the channel indicators show for a sensor
// state. An empty field leaves its control as it is.
struct StateRow {
    std::optional<ui::TColor> StateColour = std::nullopt;  // shState
    const std::string* StateText = nullptr;                // lbState
    bool StateTextEmpty = false;                           // lbState emptied
    std::optional<ui::TColor> StatusColour = std::nullopt; // shStatus
    const std::string* StatusText = nullptr;
    const char* StatusSuffix = "";
    std::optional<ui::TColor> Zone1Colour = std::nullopt; // cZone1
    std::optional<ui::TColor> RLColour = std::nullopt;    // shAlarmRL
    const std::string* RLText = nullptr;                  // lbRLState
    std::optional<ui::TColor> IKColour = std::nullopt;    // shAlarmIK
    const std::string* IKText = nullptr;                  // lbIKState
    std::optional<bool> Zone2Full = std::nullopt;         // cZone2 full or empty
    bool CentreState = false;
    bool CentreStatus = false;
    bool AlarmSound = false;
};

// The row of the polling display (ShowInfo) and of the status read on selection (actOpros).
const StateRow& PollStateRow(std::uint8_t state, std::int32_t mode);
const StateRow& SelectionStateRow(std::uint8_t state);

void ShowStateRow(TfrmMainDesign& form, const StateRow& row);

// Label centring; integer halves truncate toward zero.
void CentreStateLabel(TfrmMainDesign& form);
void CentreStatusLabel(TfrmMainDesign& form);
void CentreStatusLabelVertically(TfrmMainDesign& form);
void CentreChannelLabels(TfrmMainDesign& form);
// lbSearch across the main window's outer width.
void CentreSearchLabel(TfrmMainDesign& form);

// What the MW and IR channel indicators showed before a run of failed exchanges greyed them.
struct ChannelIndicators {
    ui::TColor RLColour = ColourGreen;
    ui::TColor IKColour = ColourGreen;
    std::string RLText;
    std::string IKText;
};

// A failed exchange: both bars and the two channel indicators grey, the bars' texts the
// communication error, the channel texts empty, the MW gauge empty and grey, edValue disabled.
// The first failure of a run keeps the channel indicators in greyed.
void ShowCommError(TfrmMainDesign& form, std::optional<ChannelIndicators>& greyed);
// The first good exchange after failed ones, whichever routine made them: both bars green without
// text and the channel indicators as greyed kept them. Nothing while nothing is greyed.
void EndCommError(TfrmMainDesign& form, std::optional<ChannelIndicators>& greyed);

// The alarm sound when it is on and may start now; Timer4 arms it again a second later.
void SoundAlarm(TfrmMainDesign& form);
