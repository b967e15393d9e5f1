#pragma once

// A found sensor on the simulated line with the polling thread not started, so that a test runs
// the polls and the handlers one at a time on this thread.
#include "workflow_fixture.h"

#include "app/line_exchange.h"
#include "app/number_format.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "link/bus_protocol.h"
#include "link/sensor_status.h"
#include "platform/services/fake_sound_player.h"
#include "platform/services/number_text.h"
#include "platform/services/sound_player.h"
#include "sim/frame_record.h"
#include "texts/text_variables.h"

#include <functional>
#include <memory>

class SensorScreenTest : public WorkflowTest {
protected:
    static constexpr std::uint8_t Number = 5;

    SensorScreenTest() : line(bus.AddPort("COM3")) {
        WriteSettings("0");
        line.AddSensor(SimulatedSensor(Number, 26));
        previousPlayer = platform::SetSoundPlayer(sound);
    }
    ~SensorScreenTest() override { platform::SetSoundPlayer(previousPlayer); }

    // The manual connection to the sensor and the answer No, with the polling thread stopped again
    // at once, before any display of its own (the tests poll by hand).
    void Connect() {
        Start();
        RunManualTry("COM3", std::to_string(Number), [](TfrmMasterSetting& dialog) {
            AnswerNo(dialog);
            Workflow.main.InfoThread->StopQuietly();
        });
        ASSERT_TRUE(Workflow.main.SensorFound);
        ASSERT_TRUE(frmMain->sPanel3->Visible());
        line.ClearRecord();
    }

    // One cycle of the polling thread, run here: the status read under the hold, then the display.
    bool Poll() {
        return PollWithDisplayAfter([] {});
    }
    // A cycle whose display waits, as in the queue, while the installer's `meanwhile` runs.
    bool PollWithDisplayAfter(const std::function<void()>& meanwhile) {
        const bool ok = SensorExchange([](BREVTALVO1&) { return Workflow.main.InfoThread->RequestInfo(); });
        meanwhile();
        if (ok) {
            Workflow.main.InfoThread->ShowInfo();
        } else {
            Workflow.main.InfoThread->ShowNoReply();
        }
        return ok;
    }

    // What the simulated sensor reports from now on.
    void Report(std::uint8_t mode, std::uint8_t state = 0, std::uint8_t mwLevel = 0,
                std::uint8_t threshold = 0, std::uint8_t speed = 0) {
        line.Update(Number, [&](sim::SimSensor& s) {
            s.Status.Config = static_cast<std::uint8_t>(threshold << 4 | speed << 2 | mode);
            s.Status.State = state;
            s.Status.MWLevel = mwLevel;
        });
    }
    void ReportIR(std::uint8_t irLevel) {
        line.Update(Number, [&](sim::SimSensor& s) { s.Status.IRLevel = irLevel; });
    }
    void ReportSupplyVolts(int volts) {
        for (std::size_t code = 0; code < Workflow.line.SupplyVoltageTable.size(); ++code) {
            if (Workflow.line.SupplyVoltageTable[code] / 10 == volts) {
                line.Update(Number, [&](sim::SimSensor& s) {
                    s.Status.SupplyCode = static_cast<std::uint8_t>(code);
                });
                return;
            }
        }
        FAIL() << "no supply code for " << volts << " V";
    }
    // The adjustment screen after MW level 31 and IR level 20 (0.61 V and 1.46 V: advice row 1).
    void ExpectLevels31And20() const {
        TfrmMain& f = *frmMain;
        EXPECT_EQ(f.edRLValue->Text(), FormatFloat("0.0", 0.6));
        EXPECT_EQ(f.edIKValue->Text(), FormatFloat("0.0", 1.5));
        EXPECT_EQ(f.cRLUst->MaxValue(), 154);
        EXPECT_EQ(f.cRLUst->Progress(), 31);
        EXPECT_EQ(f.cIKUst->MaxValue(), 41);
        EXPECT_EQ(f.cIKUst->Progress(), 20);
        EXPECT_EQ(Workflow.line.Sensor->Level, 20);
        EXPECT_EQ(f.lbStatus->Caption(), texts::TxtAlignMax);
        EXPECT_EQ(f.cIKUst->ForeColor(), 0x8000);
        EXPECT_EQ(f.cRLUst->ForeColor(), 0x8000);
    }
    std::uint8_t SensorConfig() const { return line.Sensor(Number)->Status.Config; }

    std::vector<std::string> Requests() const { return Starting(Frames("COM3"), "request"); }
    static std::string ConfigWrite(std::uint8_t config) { return StatusRequest(Number, config, 1); }
    static std::string Read(std::uint8_t data = 0, std::uint8_t subCommand = 0) {
        return StatusRequest(Number, data, subCommand);
    }

    sim::SensorLine& line;
    std::shared_ptr<platform::FakeSoundPlayer> sound = std::make_shared<platform::FakeSoundPlayer>();
    std::shared_ptr<platform::SoundPlayer> previousPlayer;
};
