// The adjustment and threshold timers of the wizard, the threshold from the scales and the track
// bar, and the fixed threshold from the monitoring scale.
#include "app/adjustment_advice.h"
#include "app/frm_main.h"
#include "app/number_format.h"
#include "app/state_display.h"
#include "app/status_exchange.h"
#include "app/threshold_scale.h"
#include "app/workflow_state.h"
#include "platform/tick_count.h"
#include "texts/text_variables.h"
#include "ui/application.h"

namespace {

constexpr std::uint32_t TickPauseMs = 100;
// The threshold the monitoring scale writes.
constexpr std::uint8_t MonitoringScaleThreshold = 7;

} // namespace

// One lost reply is routine on a sensor line: a failed read of a tick ends the tick and shows the
// communication error as a failed poll does; the timer runs on, and the next good read puts back
// what the failure greyed. The polling thread is stopped in the wizard, so its ticks win back a
// sensor that restarted as the thread would.
bool TfrmMain::ReadFailed(int result) {
    if (result != ExchangeOk) {
        ShowCommError(*this, GreyedChannels);
        SensorExchange([this](BREVTALVO1&) { screenLine.Failed(platform::GetTickCount()); });
        return true;
    }
    screenLine.Answered();
    EndCommError(*this, GreyedChannels);
    return false;
}

bool TfrmMain::LevelReadFailed(int result) {
    if (!ReadFailed(result)) {
        return false;
    }
    // Not the last levels: an installer aims by them. The next read of both gives them back.
    for (ui::TsEdit* value : {edRLValue, edIKValue}) {
        value->SetText("");
    }
    for (ui::TCGauge* gauge : {cRLUst, cIKUst}) {
        gauge->SetProgress(0);
        gauge->SetForeColor(ColourGrey);
    }
    return true;
}

void TfrmMain::Timer_UstTimer(ui::TObject*) {
    StatusReplyBytes reply{};
    if (LevelReadFailed(StatusExchange(DataByte(0), ReadStatus, 0, &reply))) {
        return;
    }
    // After a mode write the reads of this tick carry its configuration byte.
    std::uint8_t data = 0;
    if (ReplyMode(reply) != ModeAdjust) {
        StatusExchange(
            [&data](const BREVTALVO1& sensor) {
                data = ConfigByte(sensor.Threshold, sensor.Speed, ModeAdjust);
                return data;
            },
            WriteConfig, FieldLevel | FieldMode);
    }
    // A pause cut short by an end request ends the tick: the end puts the sensor back on duty.
    if (!ui::Application.Pause(TickPauseMs) ||
        LevelReadFailed(StatusExchange(DataByte(data), ReadStatus, 0, &reply))) {
        return;
    }
    if (!ui::Application.Pause(TickPauseMs) || ReplyMode(reply) != ModeAdjust) {
        return;
    }

    if (LevelReadFailed(StatusExchange(DataByte(data), ReadStatus, FieldLevel, &reply))) {
        return;
    }
    const std::int32_t mwLevel = reply[StatusOutLevel];
    const auto mwVolts = static_cast<float>(static_cast<long double>(mwLevel) * Workflow.main.VoltsPerStep);
    Workflow.main.MWLevelVolts = mwVolts;
    edRLValue->SetText(FormatFloat("0.0", mwVolts));
    cRLUst->SetMaxValue(154);
    cRLUst->SetProgress(mwLevel);

    if (LevelReadFailed(StatusExchange(DataByte(data), ReadIRLevel, FieldLevel, &reply))) {
        return;
    }
    const std::int32_t irLevel = reply[StatusOutLevel];
    const auto irVolts = static_cast<float>(static_cast<long double>(irLevel) * IRVoltsPerStep);
    Workflow.main.IRLevelVolts = irVolts;
    edIKValue->SetText(FormatFloat("0.0", irVolts));

    AdjustmentAdvice(*this, irVolts, mwVolts);
    // Levels above the gauge's 41 steps show full.
    cIKUst->SetProgress(irLevel);
    cIKUst->SetMaxValue(41);
    CentreStatusLabel(*this);
}

void TfrmMain::Timer_TresTimer(ui::TObject*) {
    StatusReplyBytes reply{};
    if (ReadFailed(StatusExchange(DataByte(0), ReadStatus, 0, &reply))) {
        return;
    }
    const std::int32_t mode = ReplyMode(reply);
    if (mode != ModeThreshold) {
        StatusExchange(ConfigWithMode(ModeThreshold), WriteConfig, FieldLevel | FieldMode);
    }
    // The next tick reads again; an end asked for in the pause is acted on before another read.
    if (!ui::Application.Pause(TickPauseMs) || mode != ModeThreshold) {
        return;
    }

    std::uint8_t threshold = 0;
    std::uint8_t state = 0;
    const int read = StatusExchange(DataByte(0), ReadStatus, FieldLevel | FieldState | FieldThreshold,
                                    nullptr, [&](const BREVTALVO1& sensor) {
                                        threshold = sensor.Threshold;
                                        state = sensor.State;
                                    });
    if (ReadFailed(read)) {
        return;
    }
    const float volts = ThresholdVolts(threshold);
    edStepTres->SetText(FormatFloat("0.0", volts));
    StepPaintBox1->Repaint();
    DrawThresholdLine(*StepPaintBox1, volts);
    // Moving the track bar writes the code it then shows (its change handler).
    tbTreshold->SetPosition(tbTreshold->Max() - threshold);
    if (state & 2) {
        lbStatus->SetCaption(texts::TxtAlarm);
        shStatus->Brush().SetColor(ColourRed);
        cStepZone1->SetForeColor(ColourRed);
        cStepZone1->SetProgress(cStepZone1->MaxValue());
    } else {
        lbStatus->SetCaption(texts::TxtNorm);
        shStatus->Brush().SetColor(ColourGreen);
        cStepZone1->SetForeColor(ColourGreen);
        cStepZone1->SetProgress(0);
    }
    CentreStatusLabel(*this);
}

void TfrmMain::WriteThreshold(std::uint8_t code) {
    std::uint8_t threshold = 0;
    StatusExchange(ConfigWithThreshold(code), WriteConfig, FieldLevel | FieldThreshold, nullptr,
                   [&threshold](const BREVTALVO1& sensor) { threshold = sensor.Threshold; });
    // After a failed write the line shows the threshold the sensor still has.
    StepPaintBox1->Repaint();
    DrawThresholdLine(*StepPaintBox1, ThresholdVolts(threshold));
}

void TfrmMain::StepPaintBox1Click(ui::TObject*) {
    lbStatus->SetCaption(texts::TxtThresholdChange);
    WriteThreshold(ThresholdCodeAt(StepPaintBox1->Height(), Workflow.main.ScaleClickY));
}

void TfrmMain::tbTresholdChange(ui::TObject*) {
    lbStatus->SetCaption(texts::TxtThresholdChange);
    WriteThreshold(static_cast<std::uint8_t>(tbTreshold->Max() - tbTreshold->Position()));
}

void TfrmMain::Image1Click(ui::TObject*) {
    // LastMode is written by the monitoring display, on this thread.
    if (Workflow.line.Sensor->LastMode != ModeAdjust) {
        return;
    }
    lbWaitTres->Show();
    pbWaitTres->SetPosition(0);
    pbWaitTres->Show();
    StatusExchange(ConfigWithThreshold(MonitoringScaleThreshold), WriteConfig, FieldLevel);
    lbWaitTres->Hide();
    pbWaitTres->Hide();
}

void TfrmMain::StepPaintBox1MouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int y) {
    Workflow.main.ScaleClickY = y;
}

void TfrmMain::Image4MouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int y) {
    Workflow.main.ScaleClickY = y;
}

void TfrmMain::Image1MouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int y) {
    Workflow.main.ScaleClickY = y;
}

void TfrmMain::PaintBox1MouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int y) {
    Workflow.main.ScaleClickY = y;
}
