/*
 * Turns a sensor state number into what the monitoring screen shows. PollStateRow and
 * SelectionStateRow pick a constant table row through ByState, and ShowStateRow applies that row
 * to the form field by field, skipping empty fields. ShowCommError and EndCommError work outside
 * the tables: the caller owns the optional that carries the saved channel indicators from one to
 * the other, so both need the same object. EndCommError has to run before the new row is shown,
 * because it blanks both bar texts and would wipe that row's.
 */
#include "app/state_display.h"

#include "app/workflow_state.h"
#include "forms/frm_main_design.h"
#include "link/sensor_status.h"
#include "platform/services/sound_player.h"
#include "texts/text_variables.h"

namespace {

using namespace texts;

// With its fields at their defaults, ShowStateRow touches no control for this row.
const StateRow NoChange{};

// Polling display, by state; states 1, 3, 5 and 7 are the alarm.
const StateRow PollNorm{.StateColour = ColourGreen,
                        .StateText = &TxtNorm,
                        .StatusColour = ColourGreen,
                        .StatusText = &TxtNoiseNormal,
                        .Zone1Colour = ColourGreen,
                        .RLColour = ColourGreen,
                        .RLText = &TxtNormCaps,
                        .IKColour = ColourGreen,
                        .IKText = &TxtNormCaps,
                        .Zone2Full = false,
                        .CentreState = true,
                        .CentreStatus = true};
// Only the MW channel is violated, so the state bar stays green while the status bar turns red.
// Without CentreStatus, lbStatus keeps its last left edge.
const StateRow PollMW{.StateColour = ColourGreen,
                      .StateText = &TxtNorm,
                      .StatusColour = ColourRed,
                      .StatusText = &TxtMWViolation,
                      .Zone1Colour = ColourRed,
                      .RLColour = ColourRed,
                      .RLText = &TxtViolation,
                      .IKColour = ColourGreen,
                      .IKText = &TxtNormCaps,
                      .Zone2Full = false,
                      .CentreState = true};
const StateRow PollIR{.StateColour = ColourGreen,
                      .StateText = &TxtNorm,
                      .StatusColour = ColourRed,
                      .StatusText = &TxtIRViolation,
                      .Zone1Colour = ColourGreen,
                      .RLColour = ColourGreen,
                      .RLText = &TxtNormCaps,
                      .IKColour = ColourRed,
                      .IKText = &TxtViolation,
                      .Zone2Full = true,
                      .CentreState = true};
// The only row with AlarmSound set; SelectionStateRow uses it too, so a status read on selection
// can also start the sound.
const StateRow PollAlarm{.StateColour = ColourRed,
                         .StateText = &TxtAlarm,
                         .StatusColour = ColourRed,
                         .StatusText = &TxtAlarm,
                         .Zone1Colour = ColourRed,
                         .RLColour = ColourRed,
                         .RLText = &TxtViolation,
                         .IKColour = ColourRed,
                         .IKText = &TxtViolation,
                         .Zone2Full = true,
                         .CentreState = true,
                         .AlarmSound = true};
// In threshold setting the alarm leaves the bottom bar to the threshold display.
const StateRow PollThresholdAlarm{.StateColour = ColourGreen, .StateTextEmpty = true};

// Status read on selection: the norm row keeps the channel shapes and adds a tail to the status.
const StateRow SelectionNorm{.StateColour = ColourGreen,
                             .StateText = &TxtNorm,
                             .StatusColour = ColourGreen,
                             .StatusText = &TxtNoiseNormal,
                             .StatusSuffix = "      :",
                             .Zone1Colour = ColourGreen,
                             .RLText = &TxtNorm,
                             .IKText = &TxtNorm,
                             .Zone2Full = false,
                             .CentreState = true,
                             .CentreStatus = true};

// The result refers to one of the constant rows or to an argument, so norm and alarm must outlive
// the use of the result; the callers here pass rows that live as long as the program.
const StateRow& ByState(std::uint8_t state, const StateRow& norm, const StateRow& alarm) {
    switch (state) {
    case 0:
        return norm;
    case 2:
        return PollMW;
    case 4:
        return PollIR;
    case 1:
    case 3:
    case 5:
    case 7:
        return alarm;
    // State 6 and everything above 7 land here, and the display keeps what it showed before.
    default:
        return NoChange;
    }
}

// The tables hold the address of a text, so the string is read when the row is shown and not when
// the table is built. Null means the caption stays.
void SetText(ui::TControl& control, const std::string* text) {
    if (text != nullptr) {
        control.SetCaption(*text);
    }
}

} // namespace

// The mode matters only for the alarm states: state 3 in ModeThreshold gives PollThresholdAlarm,
// which is silent and leaves the channels alone, while state 2 gives PollMW in either case.
const StateRow& PollStateRow(std::uint8_t state, std::int32_t mode) {
    return ByState(state, PollNorm, mode == ModeThreshold ? PollThresholdAlarm : PollAlarm);
}

const StateRow& SelectionStateRow(std::uint8_t state) {
    return ByState(state, SelectionNorm, PollAlarm);
}

void ShowStateRow(TfrmMainDesign& form, const StateRow& row) {
    if (row.StateColour) {
        form.shState->Brush().SetColor(*row.StateColour);
    }
    SetText(*form.lbState, row.StateText);
    // A null StateText already means "leave it", so emptying the label needs its own flag.
    if (row.StateTextEmpty) {
        form.lbState->SetCaption("");
    }
    if (row.StatusColour) {
        form.shStatus->Brush().SetColor(*row.StatusColour);
    }
    // The suffix is used only together with a text; on its own it changes nothing.
    if (row.StatusText != nullptr) {
        form.lbStatus->SetCaption(*row.StatusText + row.StatusSuffix);
    }
    if (row.Zone1Colour) {
        form.cZone1->SetForeColor(*row.Zone1Colour);
    }
    if (row.RLColour) {
        form.shAlarmRL->Brush().SetColor(*row.RLColour);
    }
    SetText(*form.lbRLState, row.RLText);
    if (row.IKColour) {
        form.shAlarmIK->Brush().SetColor(*row.IKColour);
    }
    SetText(*form.lbIKState, row.IKText);
    // The outer test asks whether the row has a value at all; false is a value too and sets the
    // gauge to its minimum.
    if (row.Zone2Full) {
        form.cZone2->SetProgress(*row.Zone2Full ? form.cZone2->MaxValue() : form.cZone2->MinValue());
    }
    // Centring reads the labels' current widths, so it follows the new captions.
    if (row.CentreState) {
        CentreStateLabel(form);
    }
    if (row.CentreStatus) {
        CentreStatusLabel(form);
    }
    if (row.AlarmSound) {
        SoundAlarm(form);
    }
}

void CentreStateLabel(TfrmMainDesign& form) {
    // The shape's own Left is not added here, unlike in CentreChannelLabels. A shape 200 wide with
    // a label of 61 gives 139 / 2 = 69; a label wider than the shape gets a negative Left.
    form.lbState->SetLeft((form.shState->Width() - form.lbState->Width()) / 2);
}

void CentreStatusLabel(TfrmMainDesign& form) {
    form.lbStatus->SetLeft((form.shStatus->Width() - form.lbStatus->Width()) / 2);
}

void CentreStatusLabelVertically(TfrmMainDesign& form) {
    form.lbStatus->SetTop((form.shStatus->Height() - form.lbStatus->Height()) / 2);
}

void CentreChannelLabels(TfrmMainDesign& form) {
    // The offset starts from the shape's Left: at 40, with width 100 and a label of 30, the label
    // goes to 40 + 35 = 75.
    form.lbRLState->SetLeft(form.shAlarmRL->Left() + (form.shAlarmRL->Width() - form.lbRLState->Width()) / 2);
    form.lbIKState->SetLeft(form.shAlarmIK->Left() + (form.shAlarmIK->Width() - form.lbIKState->Width()) / 2);
}

void CentreSearchLabel(TfrmMainDesign& form) {
    form.lbSearch->SetLeft((form.Width() - form.lbSearch->Width()) / 2);
}

void SoundAlarm(TfrmMainDesign& form) {
    // Clearing SoundReady keeps repeated alarm polls from restarting the sound until it is armed
    // again. With the sound off SoundReady is not used up, so an alarm shown after switching it on
    // can sound at once.
    if (Workflow.main.SoundOn && Workflow.main.SoundReady) {
        platform::GetSoundPlayer()->PlaySoundAsync(AlarmSoundFile);
        Workflow.main.SoundReady = false;
        form.Timer4->SetEnabled(true);
    }
}

void ShowCommError(TfrmMainDesign& form, std::optional<ChannelIndicators>& greyed) {
    // Later failures in the same run must not save again, or they would store the grey colours and
    // empty texts set below.
    if (!greyed) {
        greyed = ChannelIndicators{form.shAlarmRL->Brush().Color(), form.shAlarmIK->Brush().Color(),
                                   form.lbRLState->Caption(), form.lbIKState->Caption()};
    }
    form.shState->Brush().SetColor(ColourSilver);
    form.lbState->SetCaption(texts::TxtCommError);
    CentreStateLabel(form);
    form.cZone1->SetProgress(0);
    // EndCommError does not touch this gauge; its colour returns with the next row that has a
    // Zone1Colour.
    form.cZone1->SetForeColor(ColourGrey);
    form.edValue->SetEnabled(false);
    form.shStatus->Brush().SetColor(ColourGrey);
    form.lbStatus->SetCaption(texts::TxtCommError);
    CentreStatusLabel(form);
    // The channels are not known either: no green "norm" for a sensor that does not answer.
    form.shAlarmRL->Brush().SetColor(ColourGrey);
    form.shAlarmIK->Brush().SetColor(ColourGrey);
    form.lbRLState->SetCaption("");
    form.lbIKState->SetCaption("");
}

void EndCommError(TfrmMainDesign& form, std::optional<ChannelIndicators>& greyed) {
    // Makes the call harmless after any good exchange and guards the reads of greyed below.
    if (!greyed) {
        return;
    }
    // The bars get what the good read shows; a state that sets no channel keeps the one it had.
    form.shState->Brush().SetColor(ColourGreen);
    form.lbState->SetCaption("");
    CentreStateLabel(form);
    form.shStatus->Brush().SetColor(ColourGreen);
    form.lbStatus->SetCaption("");
    CentreStatusLabel(form);
    // A row such as PollThresholdAlarm sets no channel fields, so without this the channels would
    // stay grey and blank after the line recovers.
    form.shAlarmRL->Brush().SetColor(greyed->RLColour);
    form.shAlarmIK->Brush().SetColor(greyed->IKColour);
    form.lbRLState->SetCaption(greyed->RLText);
    form.lbIKState->SetCaption(greyed->IKText);
    CentreChannelLabels(form);
    // Emptied so that the next failure saves the indicators afresh.
    greyed.reset();
}
