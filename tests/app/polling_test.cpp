// The polling thread beside the main thread's exchanges, faults on the line, the close broadcast.
#include "workflow_fixture.h"

#include "app/program_entry.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "platform/serial_system.h"
#include "platform/tick_count.h"
#include "sim/frame_record.h"
#include "sim/sim_process.h"
#include "texts/text_variables.h"
#include "ui/application.h"
#include "ui/thread.h"
#include "ui/user_input.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>

namespace {

constexpr std::uint8_t SensorNumber = 5;

// Reply code of each request kind.
std::uint8_t ReplyCodeOf(std::uint8_t function) {
    switch (function) {
    case 0x05:
        return 0x46;
    case 0x02:
        return 0x42;
    default:
        return 0x40;
    }
}

// Every request followed by its own reply and nothing else: no exchange cut into another.
::testing::AssertionResult StrictlyAlternating(const std::vector<sim::FrameRecord>& records) {
    std::size_t i = 0;
    if (!records.empty() && records[0].Direction == sim::FrameDirection::Reply) {
        i = 1; // the record was cleared between a request and its reply
    }
    for (; i + 1 < records.size(); i += 2) {
        const sim::FrameRecord& request = records[i];
        const sim::FrameRecord& reply = records[i + 1];
        if (request.Direction != sim::FrameDirection::Request ||
            reply.Direction != sim::FrameDirection::Reply || reply.Bytes.size() < 2 ||
            reply.Bytes[1] != ReplyCodeOf(request.Bytes.at(1))) {
            return ::testing::AssertionFailure() << "frame " << i << ": " << sim::FormatRecord(request)
                                                 << " / " << sim::FormatRecord(reply);
        }
    }
    return ::testing::AssertionSuccess();
}

std::size_t CountRequests(const std::vector<sim::FrameRecord>& records, std::uint8_t function) {
    std::size_t n = 0;
    for (const sim::FrameRecord& r : records) {
        n += r.Direction == sim::FrameDirection::Request && r.Bytes.size() > 1 && r.Bytes[1] == function;
    }
    return n;
}

class PollingTest : public WorkflowTest {
protected:
    PollingTest() : line(bus.AddPort("COM3")) {
        WriteSettings("0");
        line.AddSensor(SimulatedSensor(SensorNumber, 26));
    }

    void StartPolling() {
        Start();
        RunAutomaticSearch(AnswerNo);
        ASSERT_TRUE(Workflow.main.InfoThread != nullptr && Workflow.main.InfoThread->Started());
    }

    bool Green() const {
        return frmMain->shState->Brush().Color() == 0x8000 && frmMain->lbState->Caption() == texts::TxtNorm;
    }
    bool Grey() const {
        return frmMain->shState->Brush().Color() == 0xC0C0C0 &&
               frmMain->lbState->Caption() == texts::TxtCommError &&
               frmMain->shStatus->Brush().Color() == 0x808080 && frmMain->cZone1->ForeColor() == 0x808080;
    }
    std::size_t Polls() const { return CountRequests(line.Record(), 0x02); }
    std::size_t Count(const std::string& frame) const {
        const auto frames = Frames("COM3");
        return static_cast<std::size_t>(std::count(frames.begin(), frames.end(), frame));
    }
    // Moves the polling thread's clock on, then waits for a few failed polls that saw it.
    void JumpAndFail(std::uint32_t ms) {
        tickOffset += ms;
        platform::SetTickCountOffset(tickOffset);
        const auto seen = Workflow.main.NoReplyCount;
        ASSERT_TRUE(PumpUntil([&] { return Workflow.main.NoReplyCount >= seen + 3; }));
    }

    sim::SensorLine& line;
    std::uint32_t tickOffset = 0;
};

// The restart's switch broadcast of the connection.
const std::string SwitchBroadcast = BaudBroadcast(3, 1200);

TEST_F(PollingTest, NoShowsTheMonitoringScreenAndPollsBesideTheKeepAlive) {
    StartPolling();
    TfrmMain& f = *frmMain;
    for (ui::TControl* shown : {static_cast<ui::TControl*>(f.sPanel1), static_cast<ui::TControl*>(f.sPanel3),
                                static_cast<ui::TControl*>(f.sPanel4), static_cast<ui::TControl*>(f.sPanel5),
                                static_cast<ui::TControl*>(f.sPanel2)}) {
        EXPECT_TRUE(shown->Visible()) << shown->Name();
    }
    EXPECT_FALSE(f.sPanel9->Visible());
    EXPECT_FALSE(f.sPanel10->Visible());
    EXPECT_FALSE(f.lbSearch->Visible());

    line.ClearRecord();
    // The keep-alive fires from the main thread while the thread polls.
    auto lastFire = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] {
        if (std::chrono::steady_clock::now() - lastFire > std::chrono::milliseconds(15)) {
            backend.FireTimer(*f.Timer_ReqID);
            lastFire = std::chrono::steady_clock::now();
        }
        const auto record = line.Record();
        return CountRequests(record, 0x02) >= 12 && CountRequests(record, 0x05) >= 6;
    }));
    const auto record = line.Record();
    EXPECT_TRUE(StrictlyAlternating(record));
    for (const sim::FrameRecord& r : record) {
        EXPECT_EQ(r.Format.BaudRate, 9600u);
        if (r.Direction == sim::FrameDirection::Request && r.Bytes[1] == 0x02) {
            EXPECT_EQ(sim::FormatRecord(r), StatusRequest(SensorNumber));
        }
    }
    EXPECT_TRUE(Green());
    EXPECT_EQ(f.lbStatus->Caption(), texts::TxtNoiseNormal);
    EXPECT_EQ(f.edLetter->Text(), "1");
    EXPECT_EQ(Workflow.line.InfoSemaphore->Count(), 1);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// A silent sensor and a spoilt reply are no reason to touch the port: each close and open drops and
// raises the adapter's control lines.
TEST_F(PollingTest, SilentPollsAndShortRepliesLeaveThePortOpen) {
    StartPolling();
    ASSERT_TRUE(PumpUntil([&] { return Green(); }));
    const auto opens = bus.OpenAttempts("COM3");
    line.Script(SensorNumber, sim::Fault::Silence(), 8);
    line.Script(SensorNumber, sim::Fault::Short(5), 4);
    ASSERT_TRUE(PumpUntil([&] { return Workflow.main.NoReplyCount >= 12; }));
    ASSERT_TRUE(PumpUntil([&] { return Green(); }));
    EXPECT_EQ(bus.OpenAttempts("COM3"), opens);
    EXPECT_TRUE(bus.IsOpen("COM3"));
}

// The polling thread's clock moves only when the test says so.
class PollingOnAClock : public PollingTest {
protected:
    PollingOnAClock() { platform::HoldTickCount(true); }
    ~PollingOnAClock() override {
        ResetWorkflowState(); // the thread first, then its clock back
        platform::SetTickCountOffset(0);
        platform::HoldTickCount(false);
    }
};

// A pulled-out adapter is looked for again once a second, not at every poll, and polled as soon as
// an open finds it back.
TEST_F(PollingOnAClock, GoneDeviceIsOpenedAgainOnceASecond) {
    StartPolling();
    ASSERT_TRUE(PumpUntil([&] { return Green(); }));
    const auto opens = bus.OpenAttempts("COM3");
    bus.Unplug("COM3");
    ASSERT_TRUE(PumpUntil([&] { return Grey() && Workflow.main.NoReplyCount >= 6; }));
    EXPECT_EQ(bus.OpenAttempts("COM3"), opens + 1);
    JumpAndFail(400);
    EXPECT_EQ(bus.OpenAttempts("COM3"), opens + 1);
    JumpAndFail(600);
    EXPECT_EQ(bus.OpenAttempts("COM3"), opens + 2);
    bus.Plug("COM3");
    EXPECT_EQ(bus.OpenAttempts("COM3"), opens + 2);
    tickOffset += 1000;
    platform::SetTickCountOffset(tickOffset);
    ASSERT_TRUE(PumpUntil([&] { return Green(); }));
    EXPECT_EQ(bus.OpenAttempts("COM3"), opens + 3);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// A sensor that lost power is back at 1200 baud: after three seconds of failed polls it is told the
// line's speed again, at most every five seconds while it stays lost, on the open port.
TEST_F(PollingOnAClock, RestartedSensorIsSwitchedBackAfterThreeSecondsOfSilence) {
    line.AddSensor(SimulatedSensor(7, 47));
    StartPolling();
    ASSERT_TRUE(PumpUntil([&] { return Green(); }));
    const auto opens = bus.OpenAttempts("COM3");
    line.ClearRecord();
    line.Update(SensorNumber, [](sim::SimSensor& s) { s.BaudRate = 1200; });
    ASSERT_TRUE(PumpUntil([&] { return Grey(); })); // the silence counts from here
    JumpAndFail(2900);
    EXPECT_EQ(Count(SwitchBroadcast), 0u);
    tickOffset += 100;
    platform::SetTickCountOffset(tickOffset);
    ASSERT_TRUE(PumpUntil([&] { return Green(); }));
    EXPECT_EQ(Count(SwitchBroadcast), 1u);
    EXPECT_EQ(line.Sensor(SensorNumber)->BaudRate, 9600u);
    EXPECT_EQ(line.Sensor(7)->BaudRate, 9600u);
    EXPECT_EQ(bus.State("COM3").BaudRate, 9600u);
    EXPECT_EQ(bus.Timeouts("COM3").ReadTotalTimeoutConstant, 150u);
    EXPECT_EQ(bus.OpenAttempts("COM3"), opens);
    // One hold for all of it: the broadcast and its reply stand between two polls.
    const auto frames = Frames("COM3");
    const auto at = std::find(frames.begin(), frames.end(), SwitchBroadcast);
    ASSERT_NE(at, frames.end());
    ASSERT_LT(at + 2, frames.end());
    EXPECT_TRUE((at + 1)->starts_with("reply 1200"));
    EXPECT_EQ(*(at + 2), StatusRequest(SensorNumber));

    // Lost for good: again after three seconds, then not before five more.
    line.Script(SensorNumber, sim::Fault::Silence());
    ASSERT_TRUE(PumpUntil([&] { return Grey(); }));
    JumpAndFail(3000);
    EXPECT_EQ(Count(SwitchBroadcast), 2u);
    JumpAndFail(4000);
    EXPECT_EQ(Count(SwitchBroadcast), 2u);
    JumpAndFail(1000);
    EXPECT_EQ(Count(SwitchBroadcast), 3u);
    EXPECT_EQ(bus.OpenAttempts("COM3"), opens);
}

TEST_F(PollingTest, PollsArePacedByTheirPause) {
    StartPolling();
    PumpUntil([&] { return Polls() >= 3; });
    const auto first = Polls();
    const auto start = std::chrono::steady_clock::now();
    PumpUntil([&] { return Polls() >= first + 10; });
    // Ten cycles take at least the ten 50 ms pauses.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(9 * 50));
}

struct LineFault {
    const char* Name;
    sim::Fault What;
};

void PrintTo(const LineFault& fault, std::ostream* os) {
    *os << fault.Name;
}

class PollingFaults : public PollingTest, public ::testing::WithParamInterface<LineFault> {};

TEST_P(PollingFaults, FailedPollGreysTheStateAndTheNextGoodOneRestoresIt) {
    StartPolling();
    ASSERT_TRUE(PumpUntil([&] { return Green(); }));
    line.Script(SensorNumber, GetParam().What, 1);
    ASSERT_TRUE(PumpUntil([&] { return Grey(); }));
    EXPECT_EQ(Workflow.main.NoReplyCount, 1);
    EXPECT_FALSE(frmMain->edValue->Enabled());
    EXPECT_TRUE(frmMain->Timer1->Enabled());
    ASSERT_TRUE(PumpUntil([&] { return Green(); }));
    EXPECT_EQ(Workflow.main.NoReplyCount, 0);
    EXPECT_FALSE(frmMain->Timer1->Enabled());

    // A lasting fault keeps the screen grey without hanging; the sensor's return brings it back.
    line.Script(SensorNumber, GetParam().What, 6);
    ASSERT_TRUE(PumpUntil([&] { return Grey() && Workflow.main.NoReplyCount >= 3; }));
    ASSERT_TRUE(PumpUntil([&] { return Green(); }));
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, PollingFaults,
                         ::testing::Values(LineFault{"NoReply", sim::Fault::Silence()},
                                           LineFault{"BadCrc", sim::Fault::CorruptCrc()},
                                           LineFault{"WrongReplyCode", sim::Fault::WrongReplyCode()},
                                           LineFault{"Noise", sim::Fault::NoiseFirst({0x11, 0x22, 0x33})},
                                           LineFault{"ShortReply", sim::Fault::Short(5)}),
                         [](const ::testing::TestParamInfo<LineFault>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(PollingTest, DisplayErrorIsShownOnceAndPollingGoesOn) {
    Start();
    runDir.RemoveFile("image/scale_pixel_black.png"); // the monitoring screen loads it again
    RunAutomaticSearch(AnswerNo);
    ASSERT_TRUE(PumpUntil([&] { return !backend.ErrorBoxes().empty(); }));
    const auto polls = Polls();
    ASSERT_TRUE(PumpUntil([&] { return Polls() >= polls + 5; }));
    EXPECT_EQ(backend.ErrorBoxes().size(), 1u);
    EXPECT_FALSE(Workflow.main.InfoThread->Finished());

    runDir.CopyRunFile("image/scale_pixel_black.png");
    ASSERT_TRUE(PumpUntil([&] { return Workflow.line.Sensor->DisplayedMode == 0; }));
    EXPECT_EQ(backend.ErrorBoxes().size(), 1u);
}

TEST_F(PollingTest, CloseStopsThePollsThenSendsTheBroadcastAsTheLastFrame) {
    StartPolling();
    line.ClearRecord();
    ASSERT_TRUE(PumpUntil([&] { return Polls() >= 3; }));
    ASSERT_TRUE(ui::UserCloseForm(*frmMain));
    EXPECT_EQ(Workflow.main.InfoThread, nullptr);
    EXPECT_TRUE(ui::Application.Terminated());

    const auto record = line.Record();
    EXPECT_TRUE(StrictlyAlternating(record));
    const std::string broadcast = BaudBroadcast(0, 9600);
    std::size_t at = record.size();
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (sim::FormatRecord(record[i]) == broadcast) {
            at = i;
        }
    }
    // The last request on the line, followed by nothing but its reply.
    ASSERT_LT(at, record.size());
    for (std::size_t i = at + 1; i < record.size(); ++i) {
        EXPECT_EQ(record[i].Direction, sim::FrameDirection::Reply) << sim::FormatRecord(record[i]);
    }
    EXPECT_EQ(Count(broadcast), 1u);
    EXPECT_EQ(line.Sensor(SensorNumber)->BaudRate, 1200u);

    const auto frames = line.Record().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(line.Record().size(), frames);
}

TEST_F(PollingTest, ProgramEndWithoutCloseStopsThePollsQuietly) {
    StartPolling();
    ASSERT_TRUE(PumpUntil([&] { return Polls() >= 2; }));
    ui::Application.Terminate(); // an end that leaves the window open: no close, no broadcast
    Workflow.main.InfoThread->StopQuietly();
    for (const sim::FrameRecord& r : line.Record()) {
        EXPECT_NE(sim::FormatRecord(r), BaudBroadcast(0, 9600));
    }
    EXPECT_TRUE(Workflow.main.InfoThread->Finished());
}

TEST_F(PollingTest, ChoosingAnotherSensorMovesThePollsThere) {
    line.AddSensor(SimulatedSensor(7, 47));
    StartPolling();
    ASSERT_TRUE(PumpUntil([&] { return Polls() >= 2; }));
    ASSERT_TRUE(ui::UserPickItem(*frmMain->cbAddress, 1));
    EXPECT_EQ(frmMain->edAddr->Text(), "7");
    line.ClearRecord();
    ASSERT_TRUE(PumpUntil([&] { return Polls() >= 4; }));
    const auto record = line.Record();
    EXPECT_TRUE(StrictlyAlternating(record));
    for (const sim::FrameRecord& r : record) {
        if (r.Direction == sim::FrameDirection::Request) {
            EXPECT_EQ(r.Bytes.at(0), 7) << sim::FormatRecord(r);
        }
    }
}

TEST_F(PollingTest, EntryEndWithoutCloseWhilePollingStopsThePollsThenSendsTheBroadcast) {
    ::setenv("ORVALE_SERIAL_MAP", bus.SerialMap().c_str(), 1);
    backend.AnswerModal([](ui::TCustomForm& form) { AnswerNo(dynamic_cast<TfrmMasterSetting&>(form)); });
    backend.PostStep([] { ui::UserClick(*frmMain->btSelectNext); });
    backend.PostStep([this] { backend.Advance(std::chrono::milliseconds(50)); });
    backend.PostStep([this] {
        // An end that leaves the window open (the update link, a failed wizard read).
        PumpUntil([&] { return Polls() >= 3; });
        ui::Application.Terminate();
    });
    EXPECT_EQ(ProgramEntry(), 0);
    EXPECT_EQ(Workflow.main.InfoThread, nullptr); // ended, and gone with the window
    EXPECT_GE(Polls(), 3u);
    // The sensors back at 1200 baud all the same: the broadcast once, and the last request.
    const auto requests = Starting(Frames("COM3"), "request");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), BaudBroadcast(0, 9600));
    EXPECT_EQ(std::count(requests.begin(), requests.end(), BaudBroadcast(0, 9600)), 1);
    EXPECT_EQ(line.Sensor(SensorNumber)->BaudRate, 1200u);
    const auto frames = line.Record().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(line.Record().size(), frames);
}

// The line behind a pseudo-terminal, through the real serial code, with the simulator program as
// the sensors: its log shows every frame and every open of the terminal.
class PollingOverTerminal : public ::testing::Test {
protected:
    PollingOverTerminal() {
        BeginFreshWorkflow(backend);
        runDir.WriteFile("Settings.ini", "[General]\nLanguage=0\n");
        ::setenv("ORVALE_SERIAL_MAP", ("COM7=" + link).c_str(), 1);
    }
    ~PollingOverTerminal() override {
        EndWorkflow();
        platform::SetSerialOpener(previousOpener);
    }

    std::unique_ptr<sim::SimProcess> StartSimulator(std::vector<std::string> args) {
        args.insert(args.begin(), {"--log", "--opens", "--link", link});
        auto simulator = std::make_unique<sim::SimProcess>(ORVALE_SIM_PROGRAM, args);
        EXPECT_TRUE(simulator->Start());
        return simulator;
    }

    // The manual try of sensor 4 on COM7, answered No: the monitoring screen, polled. One probe
    // instead of the search's 32 read time-outs on the real line.
    void Connect() {
        ui::Application.CreateForm(frmMain);
        ui::Application.CreateForm(frmMasterSetting);
        frmMain->Show();
        TryManually(backend, "COM7", "4", [](TfrmMasterSetting& dialog) { ui::UserClick(*dialog.sButton2); });
        ASSERT_TRUE(Workflow.main.InfoThread != nullptr && Workflow.main.InfoThread->Started());
    }

    bool Pump(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(20)) {
        return PumpQueuedUntil(backend, done, timeout);
    }
    static bool Green() { return frmMain->shState->Brush().Color() == 0x8000; }
    static bool Grey() { return frmMain->shState->Brush().Color() == 0xC0C0C0; }

    // Counts the program's tries to open a port, found or not.
    void CountOpenTries() {
        previousOpener = platform::SetSerialOpener([this](const std::string& path) {
            ++openTries;
            return platform::OpenSystemSerialDevice(path);
        });
    }

    static std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    ScopedRunDir runDir;
    ui::THeadlessBackend backend;
    const std::string link = (runDir.Path() / "line").string();
    std::atomic<int> openTries{0};
    platform::SerialOpener previousOpener;
};

const std::string StatusPoll4 = StatusRequest(4);

// The terminal is opened twice, by the try at 1200 baud and at the switch to 9600; no silence and
// no short reply opens it again.
TEST_F(PollingOverTerminal, SilentPollsAndShortRepliesDoNotReopenTheTerminal) {
    // The try's identify, the switch, the selection's read and mode write, and two polls go clean.
    auto simulator = StartSimulator({"--sensor", "4,model=25", "--fault", "4,clean,times=6", "--fault",
                                     "4,silent,times=5", "--fault", "4,short=5,times=3"});
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(Pump(Grey));
    ASSERT_TRUE(Pump(Green)); // every fault has passed
    // The log comes through a pipe of its own and may lag behind the replies.
    EXPECT_GE(simulator->WaitForLines(StatusPoll4, 2 + 5 + 3 + 1), 2u + 5u + 3u + 1u);
    const auto lines = simulator->Lines();
    EXPECT_EQ(Count(lines, "open"), 2u);
    // The two opens came before the first poll.
    const auto firstPoll = std::find(lines.begin(), lines.end(), StatusPoll4);
    EXPECT_EQ(std::count(lines.begin(), firstPoll, "open"), 2);
}

// The simulator stopped and started again on the same path, as an adapter pulled out and put back:
// looked for about once a second while gone, polled again once it is back, with one open.
TEST_F(PollingOverTerminal, DeviceRemovedAndBackOnTheSamePathIsPolledAgain) {
    auto simulator = StartSimulator({"--sensor", "4,model=25"});
    CountOpenTries();
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(Pump(Green));

    // The sensors were told 9600 baud; the new simulator's sensor is set up at that speed.
    const int triesBefore = openTries;
    EXPECT_EQ(simulator->Stop(), 0);
    simulator.reset();
    const auto gone = std::chrono::steady_clock::now();
    ASSERT_TRUE(Pump(Grey));
    ASSERT_TRUE(Pump([&] { return Workflow.main.NoReplyCount >= 10; }));
    auto second = StartSimulator({"--sensor", "4,model=25,baud=9600"});
    EXPECT_TRUE(Pump(Green));
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - gone);
    // Never more than one try a second (and the first at once).
    EXPECT_LE(openTries - triesBefore, seconds.count() + 2);
    EXPECT_EQ(second->WaitForLines("open", 1), 1u);
}

// The manual try of number 3, whose sensor answers half a second late, then at once the try of
// number 4: sensor 3's reply comes while the port waits for number 4's, and names number 3. No
// sensor is found at 4 (the question is not asked).
TEST_F(PollingOverTerminal, LateReplyOfTheLastTryFindsNoSensorAtTheNextNumber) {
    auto simulator = StartSimulator({"--sensor", "3,model=25", "--fault", "3,delay=500"});
    ui::Application.CreateForm(frmMain);
    ui::Application.CreateForm(frmMasterSetting);
    frmMain->Show();
    bool asked = false;
    const auto answer = [&asked](TfrmMasterSetting& dialog) {
        asked = true;
        ui::UserClick(*dialog.sButton2);
    };
    TryManually(backend, "COM7", "3", answer);
    ASSERT_TRUE(frmMain->lbNotFound->Visible());
    TryManually(backend, "COM7", "4", answer);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(Workflow.main.SensorFound);
    EXPECT_TRUE(frmMain->cbAddress->Items().Items().empty());
    EXPECT_EQ(Workflow.main.AddressFound[4], 0);
    EXPECT_FALSE(simulator->WaitForLine("reply 1200 8N1 03 46").empty()); // it did answer, late
}

// The same pull-out and put-back before the polling thread runs, at the setup question and at the
// supply step: the screen's own read shows the loss and finds the new terminal, as the polls do.
struct ReplugCase {
    const char* Name;
    bool AtSupplyStep;
};

void PrintTo(const ReplugCase& c, std::ostream* os) {
    *os << c.Name;
}

class ReplugBeforeThePolls : public PollingOverTerminal, public ::testing::WithParamInterface<ReplugCase> {
protected:
    static bool Lost() {
        return Grey() && frmMain->lbState->Caption() == texts::TxtCommError &&
               frmMain->lbStatus->Caption() == texts::TxtCommError;
    }
    // Stops the line, reads once, starts a new one on the same path and reads on until it answers.
    void Replug(ui::TTimer& read) {
        EXPECT_EQ(simulator->Stop(), 0);
        simulator.reset();
        ASSERT_TRUE(backend.FireTimer(read));
        EXPECT_TRUE(Lost());
        second = StartSimulator({"--sensor", "4,model=25,baud=9600"});
        const auto answered = [this] {
            const auto lines = second->Lines();
            return std::any_of(lines.begin(), lines.end(),
                               [](const std::string& line) { return line.starts_with("reply 9600 8N1 04"); });
        };
        // Reads as the timer would, a little faster; the reopen keeps its own pace of one a second.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answered() && std::chrono::steady_clock::now() < deadline) {
            ASSERT_TRUE(backend.FireTimer(read));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(answered());
        ASSERT_TRUE(backend.FireTimer(read));
        EXPECT_TRUE(Green());
    }

    std::unique_ptr<sim::SimProcess> simulator;
    std::unique_ptr<sim::SimProcess> second;
};

TEST_P(ReplugBeforeThePolls, NewTerminalIsReadAgain) {
    simulator = StartSimulator({"--sensor", "4,model=25"});
    ui::Application.CreateForm(frmMain);
    ui::Application.CreateForm(frmMasterSetting);
    frmMain->Show();
    const bool atSupply = GetParam().AtSupplyStep;
    TryManually(backend, "COM7", "4", [this, atSupply](TfrmMasterSetting& dialog) {
        if (!atSupply) {
            Replug(*frmMain->Timer_ReqID);
        }
        ui::UserClick(*dialog.sButton1);
    });
    ASSERT_EQ(Workflow.main.WizardStep, 1);
    if (atSupply) {
        ASSERT_TRUE(ui::UserClick(*frmMain->btNextStep));
        ASSERT_EQ(Workflow.main.WizardStep, 2);
        Replug(*frmMain->Timer_RxPower);
        EXPECT_EQ(frmMain->edStepRxPower->Text(), "25");
    }
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->WaitForLines("open", 1), 1u);
    EXPECT_FALSE(Workflow.main.InfoThread->Started());
}

INSTANTIATE_TEST_SUITE_P(Screens, ReplugBeforeThePolls,
                         ::testing::Values(ReplugCase{"SetupQuestion", false},
                                           ReplugCase{"SupplyStep", true}),
                         [](const ::testing::TestParamInfo<ReplugCase>& info) {
                             return std::string(info.param.Name);
                         });

// A sensor that lost power is back at 1200 baud; after three seconds of silence the switch goes out
// at 1200 on the open terminal and the sensor is polled again. Closing the window then sends the
// close broadcast as the last frame.
TEST_F(PollingOverTerminal, PowerCycledSensorComesBackAndTheCloseBroadcastIsLast) {
    auto simulator = StartSimulator({"--sensor", "4,model=25"});
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(Pump(Green));
    ASSERT_EQ(::kill(simulator->Pid(), SIGUSR1), 0);
    ASSERT_FALSE(simulator->WaitForLine("power cycle").empty());
    ASSERT_TRUE(Pump(Grey));
    ASSERT_TRUE(Pump(Green));
    const std::string switchBroadcast = BaudBroadcast(3, 1200);
    ASSERT_GE(simulator->WaitForLines(switchBroadcast, 2), 2u); // the connection's, then the restart's
    auto lines = simulator->Lines();
    const auto cycled = std::find(lines.begin(), lines.end(), "power cycle");
    EXPECT_GE(std::count(cycled, lines.end(), switchBroadcast), 1);
    EXPECT_EQ(Count(lines, "open"), 2u);

    ASSERT_TRUE(ui::UserCloseForm(*frmMain));
    const std::string closeBroadcast = BaudBroadcast(0, 9600);
    ASSERT_FALSE(simulator->WaitForLine(closeBroadcast).empty());
    lines = simulator->Lines();
    const auto close = std::find(lines.begin(), lines.end(), closeBroadcast);
    for (auto after = close + 1; after != lines.end(); ++after) {
        EXPECT_FALSE(after->starts_with("request")) << *after;
    }
    EXPECT_EQ(Count(lines, closeBroadcast), 1u);
}

// The close comes right after a display, with the polling thread in its pause; the broadcast finds
// no answer and waits out its read time-out, longer than the pause. A poll the thread was not
// stopped from would follow the broadcast on the line.
TEST_F(PollingOverTerminal, CloseDuringThePollPauseLeavesTheBroadcastLast) {
    auto simulator = StartSimulator({"--sensor", "4,model=25", "--broadcast", "none"});
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(Pump(Green));
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(ui::WaitForQueued(std::chrono::seconds(5)));
        if (ui::DispatchQueued()) {
            break; // a display ran: its thread went on into the pause
        }
    }
    ASSERT_TRUE(ui::UserCloseForm(*frmMain));
    EXPECT_EQ(Workflow.main.InfoThread, nullptr);

    const std::string closeBroadcast = BaudBroadcast(0, 9600);
    ASSERT_FALSE(simulator->WaitForLine(closeBroadcast).empty());
    // Anything sent after the broadcast would be logged within its time-out.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto lines = simulator->Lines();
    const auto close = std::find(lines.begin(), lines.end(), closeBroadcast);
    for (auto after = close + 1; after != lines.end(); ++after) {
        EXPECT_FALSE(after->starts_with("request")) << *after;
    }
    EXPECT_EQ(Count(lines, closeBroadcast), 1u);
}

} // namespace
