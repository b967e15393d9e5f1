// What the main window shows after each poll.
#include "app/adjustment_advice.h"
#include "app/frm_main.h"
#include "app/number_format.h"
#include "app/req_info_thread.h"
#include "app/setup_wizard.h"
#include "app/state_display.h"
#include "app/status_exchange.h"
#include "app/threshold_scale.h"
#include "app/workflow_state.h"
#include "forms/frm_main_design.h"
#include "link/sensor_status.h"
#include "texts/text_variables.h"

#include <array>
#include <initializer_list>
#include <string>

namespace {

void SetVisible(std::initializer_list<ui::TControl*> controls, bool visible) {
    for (ui::TControl* control : controls) {
        control->SetVisible(visible);
    }
}

void SetEnabled(std::initializer_list<ui::TControl*> controls) {
    for (ui::TControl* control : controls) {
        control->SetEnabled(true);
    }
}

// A level byte in volts, formed in extended precision.
long double LevelVolts(std::int32_t level, float voltsPerStep) {
    return static_cast<long double>(level) * voltsPerStep;
}

// Set-up of the monitoring screen (mode duty).
void SetUpMonitoringScreen(TfrmMainDesign& f) {
    SetVisible({f.PanelSetup,    f.PanelStep,   f.sPanel9,       f.sPanel10,       f.lbSearch,
                f.btStepPlus,    f.btStepMinus, f.StepPaintBox1, f.cStepZone1,     f.tbTreshold,
                f.lbTreshold_RL, f.Image4,      f.Label5,        f.Label6,         f.Label7,
                f.Label8,        f.edStepTres,  f.lbStepTres2,   f.lbTresholLevel, f.btPlus,
                f.btMinus,       f.btEndSetting},
               false);
    SetVisible({f.sPanel1, f.sPanel3, f.sPanel4, f.sPanel5, f.sPanel2, f.sPanel14, f.sPanel16, f.sPanel11,
                f.lbUst, f.lbTres, f.lbUst2, f.lbTres2},
               true);
    f.edUst->SetColor(ColourLightGrey);
    f.edTres->SetColor(ColourLightGrey);
    SetEnabled({f.edValue,  f.lbAddress, f.lbAddress2, f.edRxPower, f.lbRxPower, f.lbRxPower2,
                f.edLetter, f.lbLetter,  f.lbLetter2,  f.cbSpeed,   f.lbSpeed,   f.lbSpeed2,
                f.edTres,   f.lbTres,    f.lbTres2,    f.edUst,     f.lbUst,     f.lbUst2,
                f.Label1,   f.Label2,    f.Label3,     f.Label4});
    if (Workflow.main.SensorCount > 1) {
        f.cbAddress->SetEnabled(true);
    }
    f.sPanel9->SetBevelOuter(ui::bvRaised);
    f.sPanel10->SetBevelOuter(ui::bvRaised);
    // A missing picture ends the display here (the polling thread reports it).
    f.Image1->Picture().LoadFromFile(ScalePictureFile);
}

// Set-up of the adjustment screen (both adjustment modes).
void SetUpAdjustmentScreen(TfrmMainDesign& f) {
    SetVisible({f.sPanel1, f.sPanel4, f.PanelStep, f.PanelSetup, f.PanelUst, f.btContinue2}, true);
    SetVisible({f.sPanel3, f.sPanel2, f.sPanel5, f.tbTreshold, f.edStepTres, f.btBack, f.btNextStep}, false);
    f.shState->Brush().SetColor(ColourGreen);
    f.shStatus->Brush().SetColor(ColourGreen);
    f.lbStep->Font().SetSize(18);
    f.lbHint->Font().SetSize(12);
    f.lbHint->SetCaption(texts::TxtHintAdjust);
    f.lbStep->SetCaption(texts::TxtStepAdjust);
    CentreStepTitle(f);
}

// Set-up of the threshold screen.
void SetUpThresholdScreen(TfrmMainDesign& f) {
    SetVisible({f.sPanel1, f.sPanel4, f.PanelStep, f.PanelSetup, f.StepPaintBox1, f.cStepZone1, f.tbTreshold,
                f.lbTreshold_RL, f.Image4, f.Label5, f.Label6, f.Label7, f.Label8, f.edStepTres,
                f.btEndSetting},
               true);
    SetVisible({f.sPanel3, f.sPanel2, f.sPanel5, f.sPanel9, f.sPanel10, f.lbSearch, f.btStepPlus,
                f.btStepMinus, f.lbStepTres2, f.lbTresholLevel, f.PanelUst, f.btContinue2},
               false);
    f.shState->Brush().SetColor(ColourGreen);
    f.shStatus->Brush().SetColor(ColourGreen);
    f.lbHint->Font().SetSize(12);
    f.lbStep->SetCaption(texts::TxtStepMWThreshold);
    f.lbHint->SetCaption(texts::TxtHintMWThreshold);
    CentreStepTitle(f);
}

void RepaintWindow(TfrmMainDesign& f) {
    f.Invalidate();
    f.Update();
}

void DutyPart(TfrmMainDesign& f, BREVTALVO1& sensor) {
    const float threshold = ThresholdVolts(sensor.Threshold);
    const float half = threshold * 0.5f;
    const long double volts = LevelVolts(sensor.Level, Workflow.main.VoltsPerStep);
    if (volts < half) {
        f.cZone1->SetForeColor(ColourGreen);
    } else if (volts > threshold) {
        f.cZone1->SetForeColor(ColourRed);
    } else {
        f.cZone1->SetForeColor(ColourYellow);
        // Near the threshold; an alarm or an IR trigger keeps its own text.
        if (sensor.State != 1 && sensor.State != 4) {
            f.shStatus->Brush().SetColor(ColourYellow);
            f.lbStatus->Font().SetSize(12);
            f.lbStatus->SetCaption(texts::TxtBigNoise);
            CentreStatusLabel(f);
        }
    }
    CentreStatusLabelVertically(f);
    CentreStatusLabel(f);
    f.cZone1->SetProgress(sensor.Level);
    if (sensor.Mode != sensor.DisplayedMode) {
        SetUpMonitoringScreen(f);
    }
    ReplaceThresholdLine(*f.PaintBox1, threshold);
    RepaintWindow(f);
}

// The level scales: the MW scale's volts per step are set with the main window, the IR scale's
// are fixed.
enum class Scale { MW, IR };

float VoltsPerLevel(Scale scale) {
    return scale == Scale::MW ? Workflow.main.VoltsPerStep : IRVoltsPerStep;
}

// One channel of the adjustment screen: its value field, its gauge and its scale.
struct AdjustChannel {
    ui::TsEdit* TfrmMainDesign::*Value;
    ui::TCGauge* TfrmMainDesign::*Gauge;
    int GaugeMax;
    Scale LevelScale;
};

// The two adjustment modes: the channel of the status level, the request for the other channel's
// level, and that channel.
struct AdjustMode {
    AdjustChannel Status;
    std::uint8_t OtherRequest;
    AdjustChannel Other;
    bool StatusIsMW;
};

const AdjustMode AdjustModes[] = {
    // ModeAdjust: the status level is the MW level.
    {{&TfrmMainDesign::edRLValue, &TfrmMainDesign::cRLUst, 154, Scale::MW},
     ReadIRLevel,
     {&TfrmMainDesign::edIKValue, &TfrmMainDesign::cIKUst, 41, Scale::IR},
     true},
    // ModeIRAdjust: the status level is the IR level, on the MW scale.
    {{&TfrmMainDesign::edIKValue, &TfrmMainDesign::cIKUst, 154, Scale::MW},
     ReadMWLevel,
     {&TfrmMainDesign::edRLValue, &TfrmMainDesign::cRLUst, 153, Scale::MW},
     false},
};

void ShowGauge(TfrmMainDesign& f, const AdjustChannel& channel, std::int32_t level) {
    ui::TCGauge& gauge = *(f.*channel.Gauge);
    gauge.SetMaxValue(channel.GaugeMax);
    gauge.SetProgress(level);
}

void AdjustPart(TfrmMainDesign& f, BREVTALVO1& sensor) {
    const AdjustMode& mode = AdjustModes[sensor.Mode == ModeAdjust ? 0 : 1];

    const long double statusVolts = LevelVolts(sensor.Level, VoltsPerLevel(mode.Status.LevelScale));
    (f.*mode.Status.Value)->SetText(FormatFloat("0.0", statusVolts));
    ShowGauge(f, mode.Status, sensor.Level);

    // When the read fails, Level still holds the status level and the other channel shows it.
    StatusExchange(DataByte(0), mode.OtherRequest, FieldLevel);
    const auto otherVolts =
        static_cast<float>(LevelVolts(sensor.Level, VoltsPerLevel(mode.Other.LevelScale)));
    (f.*mode.Other.Value)->SetText(FormatFloat("0.0", otherVolts));
    ShowGauge(f, mode.Other, sensor.Level);

    const auto shownStatus = static_cast<float>(statusVolts);
    const float mwVolts = mode.StatusIsMW ? shownStatus : otherVolts;
    const float irVolts = mode.StatusIsMW ? otherVolts : shownStatus;
    Workflow.main.MWLevelVolts = mwVolts;
    Workflow.main.IRLevelVolts = irVolts;
    AdjustmentAdvice(f, irVolts, mwVolts);
    CentreStatusLabelVertically(f);
    CentreStatusLabel(f);
    if (sensor.Mode != sensor.DisplayedMode) {
        SetUpAdjustmentScreen(f);
    }
}

void ThresholdPart(TfrmMainDesign& f, BREVTALVO1& sensor) {
    const float threshold = ThresholdVolts(sensor.Threshold);
    f.edStepTres->SetText(FormatFloat("0.0", threshold));
    f.StepPaintBox1->Repaint();
    DrawThresholdLine(*f.StepPaintBox1, threshold);
    CentreStatusLabelVertically(f);
    CentreStatusLabel(f);
    sensor.ShownThreshold = sensor.Threshold;
    // A code the track bar does not show moves it, and its change handler writes that code.
    f.tbTreshold->SetPosition(f.tbTreshold->Max() - sensor.Threshold);
    if (sensor.Mode != sensor.DisplayedMode) {
        SetUpThresholdScreen(f);
        Workflow.main.SupplyClassShown = 0;
    }
    DrawThresholdLine(*f.StepPaintBox1, threshold);
    RepaintWindow(f);
    if (sensor.State & 2) {
        f.lbStatus->SetCaption(texts::TxtAlarm);
        f.shStatus->Brush().SetColor(ColourRed);
        f.cStepZone1->SetForeColor(ColourRed);
        f.cStepZone1->SetProgress(f.cStepZone1->MaxValue());
        SoundAlarm(f);
    } else {
        f.lbStatus->SetCaption(texts::TxtNorm);
        f.shStatus->Brush().SetColor(ColourGreen);
        f.cStepZone1->SetForeColor(ColourGreen);
        f.cStepZone1->SetProgress(0);
    }
    CentreStatusLabel(f);
}

// The mode part by mode (the mode is two bits of the configuration byte).
using ModePart = void (*)(TfrmMainDesign&, BREVTALVO1&);
constexpr std::array<ModePart, 4> ModeParts{DutyPart, AdjustPart, AdjustPart, ThresholdPart};
static_assert(ModeDuty == 0 && ModeIRAdjust == 1 && ModeAdjust == 2 && ModeThreshold == 3);

constexpr float LowestSupplyVolts = 9.0f;
constexpr float HighestSupplyVolts = 30.0f;

// The class of a decoded supply reading. A code past the table may be a supply above the table's
// 40 V: out of band.
std::int32_t SupplyClassOf(bool known, float volts) {
    return known && volts >= LowestSupplyVolts && volts <= HighestSupplyVolts ? 1 : 2;
}

void SupplyPart(TfrmMainDesign& f, const BREVTALVO1& sensor) {
    f.edRxPower->SetText(sensor.SupplyKnown ? FormatFloat("0", sensor.SupplyVoltage) : "");
    const std::int32_t supplyClass = SupplyClassOf(sensor.SupplyKnown, sensor.SupplyVoltage);
    f.edRxPower->SetColor(supplyClass == 1 ? ColourLightGrey : ColourYellow);
    Workflow.main.SupplyClass = supplyClass;
    if (supplyClass != Workflow.main.SupplyClassShown && sensor.Mode == ModeDuty) {
        f.edRxPower->SetSelLength(0);
        f.edRxPower->HideCaret();
        Workflow.main.SupplyClassShown = supplyClass;
    }
}

} // namespace

// Runs on the main thread while the polling thread waits for it and holds nothing: Sensor is read
// and written here without the hold, except for the exchanges of the mode parts. It shows what
// Sensor holds when it runs, not a copy taken at the poll: a handler's write since the poll stored
// the installer's threshold there, and a display of the older one would move the track bar back,
// whose change handler would then write that older code.
void TReqInfoThread::ShowInfo() {
    TfrmMain& form = *frmMain;
    BREVTALVO1& sensor = *Workflow.line.Sensor;
    // Back from failed polls or tool reads: the channel indicators as they were, for the states
    // that keep them.
    EndCommError(form, form.GreyedChannels);
    Workflow.main.PollOk = true;
    form.edLetter->SetText(sensor.Letter == 0 ? "?" : std::to_string(sensor.Letter));
    Workflow.main.NoReplyCount = 0;
    form.Timer1->SetEnabled(false);
    form.Timer1->SetInterval(100);
    ShowStateRow(form, PollStateRow(sensor.State, sensor.Mode));
    CentreChannelLabels(form);
    sensor.PollMode = sensor.Mode;
    sensor.LastMode = sensor.PollMode;
    ModeParts[static_cast<std::size_t>(sensor.Mode & 3)](form, sensor);
    SupplyPart(form, sensor);
    sensor.DisplayedMode = sensor.PollMode;
}

void TReqInfoThread::ShowNoReply() {
    TfrmMain& form = *frmMain;
    ++Workflow.main.NoReplyCount;
    ShowCommError(form, form.GreyedChannels);
    if (Workflow.main.PollOk) {
        form.Timer1->SetEnabled(true);
        Workflow.main.PollOk = false;
    }
}
