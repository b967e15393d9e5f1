// The display's own exchanges and the threshold controls beside the running polling thread.
#include "workflow_fixture.h"

#include "app/req_info_thread.h"
#include "app/status_exchange.h"
#include "app/workflow_state.h"
#include "link/bus_protocol.h"
#include "link/sensor_status.h"
#include "sim/frame_record.h"
#include "ui/user_input.h"

#include <chrono>
#include <thread>

namespace {

constexpr std::uint8_t Number = 3;

class MonitoringThreadTest : public WorkflowTest {
protected:
    MonitoringThreadTest() : line(bus.AddPort("COM3")) {
        WriteSettings("0");
        line.AddSensor(SimulatedSensor(Number, 47));
    }

    void StartPollingIn(std::uint8_t config) {
        Start();
        RunAutomaticSearch(AnswerNo);
        ASSERT_TRUE(Workflow.main.InfoThread != nullptr && Workflow.main.InfoThread->Started());
        line.Update(Number, [config](sim::SimSensor& s) {
            s.Status.Config = config;
            s.Status.MWLevel = 31;
            s.Status.IRLevel = 20;
        });
    }
    std::size_t Count(std::uint8_t subCommand) const {
        std::size_t n = 0;
        for (const sim::FrameRecord& r : line.Record()) {
            n += r.Direction == sim::FrameDirection::Request && r.Bytes.size() == 8 && r.Bytes[1] == 0x02 &&
                 r.Bytes[4] == subCommand;
        }
        return n;
    }
    // Each request answered by the sensor before the next one goes out.
    ::testing::AssertionResult Alternating() const {
        const auto record = line.Record();
        std::size_t i = !record.empty() && record[0].Direction == sim::FrameDirection::Reply ? 1 : 0;
        for (; i + 1 < record.size(); i += 2) {
            if (record[i].Direction != sim::FrameDirection::Request ||
                record[i + 1].Direction != sim::FrameDirection::Reply) {
                return ::testing::AssertionFailure() << "frame " << i << ": " << sim::FormatRecord(record[i]);
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Waits, without running queued calls, until a status poll after the first `polls` has been
    // answered: the polling thread's display of it is then queued or about to be.
    bool PollAnsweredAfter(std::size_t polls) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            const auto record = line.Record();
            if (Count(ReadStatus) > polls && !record.empty() &&
                record.back().Direction == sim::FrameDirection::Reply) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    sim::SensorLine& line;
};

TEST_F(MonitoringThreadTest, AdjustmentPollsReadTheIRLevelBetweenThePolls) {
    StartPollingIn(ModeAdjust);
    line.ClearRecord();
    ASSERT_TRUE(PumpUntil([&] { return Count(ReadIRLevel) >= 5; }));
    EXPECT_TRUE(Alternating());
    ASSERT_TRUE(
        PumpUntil([&] { return frmMain->cIKUst->Progress() == 20 && frmMain->cRLUst->Progress() == 31; }));
    EXPECT_TRUE(frmMain->PanelUst->Visible());
    EXPECT_EQ(Workflow.line.InfoSemaphore->Count(), 1);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

TEST_F(MonitoringThreadTest, TrackBarMovedWhilePollingWritesBetweenThePolls) {
    StartPollingIn(6 << 4 | ModeThreshold);
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(PumpUntil([&] { return f.tbTreshold->Visible() && f.tbTreshold->Position() == 9; }));
    line.ClearRecord();
    ASSERT_TRUE(ui::UserMoveTrackBar(*f.tbTreshold, 2));
    ASSERT_TRUE(PumpUntil([&] { return Count(ReadStatus) >= 4; }));
    EXPECT_TRUE(Alternating());
    EXPECT_EQ(line.Sensor(Number)->Status.Config >> 4, 13);
    // The polls now find the code the track bar shows: no further write.
    const std::size_t writes = Count(WriteConfig);
    ASSERT_TRUE(PumpUntil([&] { return Count(ReadStatus) >= 8; }));
    EXPECT_EQ(Count(WriteConfig), writes);
    EXPECT_EQ(f.tbTreshold->Position(), 2);
    EXPECT_EQ(Workflow.line.InfoSemaphore->Count(), 1);
}

// The display queued after a poll shows that poll's reading, even when the main thread decodes a
// later status into Sensor while the display waits in the queue.
TEST_F(MonitoringThreadTest, QueuedDisplayShowsItsPollsReadingNotALaterOne) {
    StartPollingIn(ModeDuty);
    TfrmMain& f = *frmMain;
    line.Update(Number, [](sim::SimSensor& s) {
        s.Status.Letter = 3;
        s.Status.State = 2;
        s.Status.SupplyCode = 100; // 25 V
    });
    ASSERT_TRUE(PumpUntil([&] { return f.edLetter->Text() == "3"; }));
    ASSERT_TRUE(PollAnsweredAfter(Count(ReadStatus)));

    line.Update(Number, [](sim::SimSensor& s) {
        s.Status.Letter = 5;
        s.Status.State = 0;
        s.Status.SupplyCode = 6; // 8 V
    });
    ASSERT_EQ(StatusExchange(DataByte(0), ReadStatus, FullStatus), ExchangeOk);
    f.edLetter->SetText("mark");
    f.edRxPower->SetText("mark");
    ASSERT_TRUE(PumpUntil([&] { return f.edLetter->Text() != "mark"; }));
    EXPECT_EQ(f.edLetter->Text(), "3");
    EXPECT_EQ(f.edRxPower->Text(), "25");
    EXPECT_EQ(f.shAlarmRL->Brush().Color(), 0xFF); // state 2: the MW channel in violation
    // The next poll's display shows the later status.
    ASSERT_TRUE(PumpUntil([&] { return f.edLetter->Text() == "5"; }));
    EXPECT_EQ(f.edRxPower->Text(), "8");
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

} // namespace
