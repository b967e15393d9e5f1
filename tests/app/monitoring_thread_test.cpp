// The display's own exchanges and the threshold controls beside the running polling thread.
#include "threshold_moves.h"
#include "workflow_fixture.h"

#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "link/bus_protocol.h"
#include "link/sensor_status.h"
#include "sim/frame_record.h"
#include "ui/thread.h"
#include "ui/user_input.h"

#include <chrono>

namespace {

constexpr std::uint8_t Number = 3;

// The tests share one pattern: StartPollingIn brings the polling thread up on a single sensor,
// ClearRecord drops the frames sent so far, PumpUntil waits for a number of new requests, and
// Count and Alternating then judge the recorded frames.
class MonitoringThreadTest : public WorkflowTest {
protected:
    MonitoringThreadTest() : line(bus.AddPort("COM3")) {
        WriteSettings("0");
        line.AddSensor(SimulatedSensor(Number, 47));
    }

    // The sensor is reconfigured only after the search has ended and the thread has started, so
    // the search still meets it as the constructor made it. A failed ASSERT leaves this helper
    // only; the calling test runs on.
    void StartPollingIn(std::uint8_t config) {
        Start();
        RunAutomaticSearch(AnswerNo);
        ASSERT_TRUE(Workflow.main.InfoThread != nullptr && Workflow.main.InfoThread->Started());
        line.Update(Number, [config](sim::SimSensor& s) {
            // The upper four bits hold the threshold code and the lower four the mode, so 6 << 4 |
            // ModeThreshold means code 6 in threshold mode.
            s.Status.Config = config;
            s.Status.MWLevel = 31;
            s.Status.IRLevel = 20;
        });
    }
    std::size_t Count(std::uint8_t subCommand) const {
        std::size_t n = 0;
        for (const sim::FrameRecord& r : line.Record()) {
            // The comparison adds 1 or 0. The size is tested first, so bytes 1 and 4 are read only
            // from eight-byte requests.
            n += r.Direction == sim::FrameDirection::Request && r.Bytes.size() == 8 && r.Bytes[1] == 0x02 &&
                 r.Bytes[4] == subCommand;
        }
        return n;
    }
    // Each request answered by the sensor before the next one goes out.
    ::testing::AssertionResult Alternating() const {
        const auto record = line.Record();
        // ClearRecord can fall between a request and its reply, in which case the record opens
        // with a lone reply that has to be skipped.
        std::size_t i = !record.empty() && record[0].Direction == sim::FrameDirection::Reply ? 1 : 0;
        // A last request still waiting for its reply is not judged: with reply, request, reply,
        // request, the loop checks frames 1 and 2 and stops at 3. An empty record passes, so
        // callers first wait for requests to arrive.
        for (; i + 1 < record.size(); i += 2) {
            if (record[i].Direction != sim::FrameDirection::Request ||
                record[i + 1].Direction != sim::FrameDirection::Reply) {
                return ::testing::AssertionFailure() << "frame " << i << ": " << sim::FormatRecord(record[i]);
            }
        }
        return ::testing::AssertionSuccess();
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
    // The bar runs against the code: position = 15 - code. Code 6 shows as 9, and moving the bar
    // to 2 must give the sensor code 13.
    ASSERT_TRUE(PumpUntil([&] { return f.tbTreshold->Visible() && f.tbTreshold->Position() == 9; }));
    line.ClearRecord();
    ASSERT_TRUE(ui::UserMoveTrackBar(*f.tbTreshold, 2));
    ASSERT_TRUE(PumpUntil([&] { return Count(ReadStatus) >= 4; }));
    EXPECT_TRUE(Alternating());
    EXPECT_EQ(line.Sensor(Number)->Status.Config >> 4, 13);
    // The polls now find the code the track bar shows: no further write.
    const std::size_t writes = Count(WriteConfig);
    // Count covers everything since ClearRecord, so this waits for a total of eight status reads,
    // not eight more.
    ASSERT_TRUE(PumpUntil([&] { return Count(ReadStatus) >= 8; }));
    EXPECT_EQ(Count(WriteConfig), writes);
    EXPECT_EQ(f.tbTreshold->Position(), 2);
    EXPECT_EQ(Workflow.line.InfoSemaphore->Count(), 1);
}

struct QueuedMoves {
    const char* Name;
    std::vector<ThresholdMove> Moves;
    std::uint8_t Code; // the code the sensor and the bar keep
};

void PrintTo(const QueuedMoves& c, std::ostream* os) {
    *os << c.Name;
}

class QueuedDisplay : public MonitoringThreadTest, public ::testing::WithParamInterface<QueuedMoves> {};

// The installer moves the threshold while the running thread's display of an earlier poll waits in
// the queue: the display runs after the moves and neither the bar nor the sensor goes back.
TEST_P(QueuedDisplay, RunsAfterTheInstallersMovesAndKeepsTheirCode) {
    // Code 5 puts the bar at 10. No row moves to code 5, so a 5 seen in a later write can only be
    // the old code going back to the sensor.
    StartPollingIn(5 << 4 | ModeThreshold);
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(PumpUntil([&] { return f.tbTreshold->Visible() && f.tbTreshold->Position() == 10; }));
    ASSERT_TRUE(ui::WaitForQueued(std::chrono::seconds(5))); // a display of code 5 waits
    line.ClearRecord();
    ASSERT_TRUE(MakeMoves(f, GetParam().Moves));
    // The text is a marker that a display overwrites. Once it has changed, a display has run after
    // the moves, and the bar can be checked for having kept its place.
    f.edLetter->SetText("mark");
    ASSERT_TRUE(PumpUntil([&] { return f.edLetter->Text() != "mark"; }));
    const int code = GetParam().Code;
    EXPECT_EQ(f.tbTreshold->Position(), 15 - code);
    ASSERT_TRUE(PumpUntil([&] { return Count(ReadStatus) >= 3; }));
    EXPECT_EQ(line.Sensor(Number)->Status.Config >> 4, code);
    // Checked a second time because the first check follows one display only; by now at least
    // three status reads have gone out since the record was cleared.
    EXPECT_EQ(f.tbTreshold->Position(), 15 - code);
    for (const sim::FrameRecord& r : line.Record()) {
        // The same filter as Count(WriteConfig), written out here because the configuration in
        // byte 3 of each write is needed too.
        if (r.Direction == sim::FrameDirection::Request && r.Bytes.size() == 8 && r.Bytes[1] == 0x02 &&
            r.Bytes[4] == WriteConfig) {
            EXPECT_NE(r.Bytes[3] >> 4, 5) << sim::FormatRecord(r);
        }
    }
    EXPECT_TRUE(Alternating());
    EXPECT_EQ(Workflow.line.InfoSemaphore->Count(), 1);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// The last move decides the code that is kept: 8 leaves the bar at 7, and 8 followed by 3 leaves
// it at 12.
INSTANTIATE_TEST_SUITE_P(
    Moves, QueuedDisplay,
    ::testing::Values(QueuedMoves{"Bar", {{ThresholdMove::Bar, 8}}, 8},
                      QueuedMoves{"BarThenScale", {{ThresholdMove::Bar, 8}, {ThresholdMove::Scale, 3}}, 3}),
    [](const ::testing::TestParamInfo<QueuedMoves>& info) { return std::string(info.param.Name); });

} // namespace
