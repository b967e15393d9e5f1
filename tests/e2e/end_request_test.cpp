// The system's end requests (SIGTERM, SIGINT, SIGHUP) to the program on the Qt front end
// (offscreen), on the pseudo-terminal line of the simulator program, at the places where the
// program is busy or waits for the user: how soon the program ends, what the last frames on the
// line are, and what the sensor was left at.
#include "e2e_support.h"

#include "app/frm_main.h"
#include "app/frm_master_setting.h"
#include "app/program_entry.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "platform/end_request.h"
#include "platform/services/instance_lock.h"
#include "sim/sim_process.h"
#include "ui/application.h"
#include "ui/qt/front_end_main.h"
#include "ui/thread.h"
#include "ui/timer.h"
#include "ui/user_input.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Where the program is when the request comes.
enum class Place {
    SecondInstanceBox, // the box of the start that finds the program running
    Search,            // the automatic search, identify after identify at 1200 baud
    SetupQuestion,     // the modal question after the find, the line at 9600
    MessageBox,        // the monitoring screen's "number in use" box, polling beside it
    SensorChoicePause, // the wizard's pause after a sensor choice
    WizardAdjustment,  // wizard step 5, the adjustment tool's ticks
    WizardThreshold,   // wizard step 6, the threshold tool's ticks
    ShortAdjustment,   // the monitoring screen's short setup, adjustment, polling beside it
    ShortThreshold,    // the short setup's threshold
};

struct EndCase {
    const char* Name;
    Place Where;
    int Signal;
    bool Switched;         // the line was at 9600 baud: the close broadcast is the last frame
    bool DutyWrite;        // the last mode written was not duty: a duty write comes just before it
    int RepeatAfterMs = 0; // the same signal again this long after the first (0: once)
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.Name;
}

constexpr std::uint8_t SensorNumber = 4;
// Threshold 7, speed 0, duty: the adjustment and threshold modes are 0x72 and 0x73.
constexpr unsigned SensorConfig = 0x70;
const std::string StatusRequests = "request 9600 8N1 04 02 23";
const std::string CloseBroadcast = "request 9600 8N1 FF 00 01 00 00 00 00 CB";
// The request's data byte of a register request line "request 9600 8N1 04 02 23 DD SS CC".
unsigned DataByte(const std::string& line) {
    return static_cast<unsigned>(std::stoul(line.substr(StatusRequests.size() + 1, 2), nullptr, 16));
}
unsigned SubCommand(const std::string& line) {
    return static_cast<unsigned>(std::stoul(line.substr(StatusRequests.size() + 4, 2), nullptr, 16));
}

// Ends the program from the signal thread: the user's part runs on the program's own loop, the
// request comes from outside, as the system's would.
class EndRequests : public ::testing::TestWithParam<EndCase> {
protected:
    // Whether the program is where the request is to come.
    bool There(Place where) const {
        TfrmMain* f = frmMain;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        switch (where) {
        case Place::SecondInstanceBox:
        case Place::MessageBox:
            return box != nullptr && box->isVisible();
        case Place::SetupQuestion:
            return dynamic_cast<TfrmMasterSetting*>(ui::Application.ModalForm()) != nullptr;
        case Place::WizardAdjustment:
            return Workflow.main.WizardStep == 5 && f->Timer_Ust->Enabled();
        case Place::WizardThreshold:
            return Workflow.main.WizardStep == 6 && f->Timer_Tres->Enabled();
        case Place::ShortAdjustment:
            return f->btContinue->Showing();
        case Place::ShortThreshold:
            return f->btEndSetting->Showing();
        default:
            return false; // the search and the pause say so themselves
        }
    }

    // The user's next step towards the place.
    void StepTowards(Place where) {
        TfrmMain* f = frmMain;
        if (f == nullptr || posted) {
            return;
        }
        const bool polling = Workflow.main.InfoThread != nullptr && Workflow.main.InfoThread->Started();
        if (f->pnSelect->Showing()) {
            Act([this, f, where] {
                ui::UserClick(*(where == Place::Search ? f->rbAuto : f->rbManual));
                ui::UserClick(*f->btSelectNext);
                if (where == Place::Search) {
                    there = true; // the search runs from its timer, identify after identify
                }
            });
        } else if (f->pnManual->Showing()) {
            Act([f] {
                f->cbCOM->SetText("COM7");
                f->edNumber->SetText(std::to_string(SensorNumber));
                ui::UserClick(*f->btManualNext); // the setup question opens in here
            });
        } else if (auto* question = dynamic_cast<TfrmMasterSetting*>(ui::Application.ModalForm())) {
            const bool wizard = where == Place::SensorChoicePause || where == Place::WizardAdjustment ||
                                where == Place::WizardThreshold;
            Act([question, wizard] { ui::UserClick(*(wizard ? question->sButton1 : question->sButton2)); });
        } else if (where == Place::MessageBox && polling && f->btChangeAddr->Showing()) {
            Act([f] {
                ui::UserClick(*f->btChangeAddr);
                ui::UserType(*f->edAddr, std::to_string(SensorNumber));
                ui::UserClick(*f->btOk); // the box of a number in use opens in here
            });
        } else if (where == Place::SensorChoicePause && Workflow.main.WizardStep == 1 &&
                   f->cbStepAddress->Showing()) {
            Act([this, f] {
                there = true;
                ui::UserPickItem(*f->cbStepAddress, 0); // pauses in here
            });
        } else if ((where == Place::WizardAdjustment || where == Place::WizardThreshold) &&
                   f->btNextStep->Showing() && f->btNextStep->Enabled()) {
            Act([f] { ui::UserClick(*f->btNextStep); });
        } else if (where == Place::ShortThreshold && f->btContinue2->Showing()) {
            Act([f] { ui::UserClick(*f->btContinue2); });
        } else if (where == Place::ShortThreshold && f->btContinue->Showing()) {
            Act([f] { ui::UserClick(*f->btContinue); });
        } else if ((where == Place::ShortAdjustment || where == Place::ShortThreshold) && polling &&
                   f->sButton1->Showing()) {
            Act([f] { ui::UserClick(*f->sButton1); });
        }
    }

    // Run from the message loop, not inside the user timer's own handler: a modal loop that the
    // action opens would keep the timer from firing again.
    void Act(std::function<void()> action) {
        posted = true;
        ui::PostToMainThread([this, action = std::move(action)] {
            posted = false;
            action();
        });
    }

    // Runs the program on the Qt front end in this process until it ends, the user stepping
    // towards the place meanwhile; its exit code. Whatever waits for the user past the deadline is
    // closed, so that a program that does not end fails instead of hanging.
    int RunProgram(Place where, Clock::time_point deadline) {
        char name[] = "orvale-config";
        char* argv[] = {name, nullptr};
        return ui_qt::RunWithQtFrontEnd(1, argv, [&] {
            LeaveLoopOnEndRequest();
            ui::TTimer user(nullptr);
            user.SetInterval(20);
            user.OnTimer = [&](ui::TObject*) {
                if (there) {
                    return;
                }
                if (There(where)) {
                    there = true;
                } else {
                    StepTowards(where);
                }
            };
            user.SetEnabled(true);
            QTimer watchdog;
            QObject::connect(&watchdog, &QTimer::timeout, [&] {
                if (Clock::now() < deadline) {
                    return;
                }
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    modal->close();
                }
                ui::Application.Terminate();
            });
            watchdog.start(100);
            const int result = ProgramEntry();
            user.SetEnabled(false);
            return result;
        });
    }

    // What the end left on the line, from the simulator's log once it has stopped: at 9600 baud the
    // duty write (after a tool's mode) and the close broadcast last; the sensor at 1200 on duty.
    static void ExpectTheLineAsTheNextStartNeedsIt(const sim::SimProcess& simulator, const EndCase& c) {
        const auto lines = simulator.Lines();
        std::vector<std::string> requests;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(requests),
                     [](const std::string& line) { return line.starts_with("request"); });
        const std::string number = c.Where == Place::Search ? "20" : std::to_string(SensorNumber);
        const auto end = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with("sensor " + number);
        });
        ASSERT_NE(end, lines.end());
        EXPECT_EQ(*end, "sensor " + number + " baud 1200 config 70");
        if (!c.Switched) {
            // Never switched: nothing at 9600, and the search cut short.
            for (const std::string& request : requests) {
                EXPECT_TRUE(request.starts_with("request 1200")) << request;
            }
            EXPECT_LT(requests.size(), 20u);
            return;
        }
        ASSERT_GE(requests.size(), 2u);
        EXPECT_EQ(requests.back(), CloseBroadcast);
        EXPECT_EQ(std::count(requests.begin(), requests.end(), CloseBroadcast), 1);
        // The mode writes: a tool's adjustment or threshold, then one duty write, whether a normal
        // way out of the tool or the end writes it.
        const auto modeWrite = [](const std::string& r) {
            return r.starts_with(StatusRequests) && SubCommand(r) == 1;
        };
        const auto duty = [](const std::string& r) { return (DataByte(r) & 3) == 0; };
        auto other = requests.end();
        for (auto r = requests.begin(); r != requests.end(); ++r) {
            if (modeWrite(*r) && !duty(*r)) {
                other = r;
            }
        }
        EXPECT_EQ(other != requests.end(), c.DutyWrite) << "a tool's mode write";
        const auto from = other == requests.end() ? requests.begin() : other;
        EXPECT_EQ(std::count_if(from, requests.end(),
                                [&](const std::string& r) { return modeWrite(r) && duty(r); }),
                  1)
            << "duty writes after the last other mode";
        if (c.DutyWrite) {
            const std::string& before = requests[requests.size() - 2];
            EXPECT_TRUE(modeWrite(before) && DataByte(before) == SensorConfig) << before;
        }
    }

    // The sensor for the place: at 20 the search's silent numbers come first; elsewhere the manual
    // try finds sensor 4.
    static std::string SensorOption(Place where) {
        return (where == Place::Search ? std::string("20") : std::to_string(SensorNumber)) +
               ",model=25,mw=40,ir=20,config=" + std::to_string(SensorConfig);
    }

    bool posted = false;
    std::atomic<bool> there{false};
};

TEST_P(EndRequests, EndIsActedOnAtOnceAndLeavesTheSensorOnDutyAt1200) {
    const EndCase& c = GetParam();
    e2e::ProgramRun run;
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, {"--log", "--sensor", SensorOption(c.Where)});
    ASSERT_TRUE(simulator.Start());
    e2e::ProgramRun::UseLine(simulator);
    std::optional<platform::InstanceLock> running;
    if (c.Where == Place::SecondInstanceBox) {
        running.emplace(platform::InstanceLock::TryAcquire(InstanceMutexName));
        ASSERT_TRUE(running->Owned());
    }

    std::atomic<bool> ended{false};
    Clock::time_point askedAt{};
    // The system: once the program is there, the request at a moment the program is busy.
    std::thread system([&] {
        while (!there && !ended) {
            std::this_thread::sleep_for(milliseconds(5));
        }
        if (ended) {
            return;
        }
        if (c.Where == Place::Search) {
            while (e2e::CountLines(simulator, "request 1200 8N1") < 3 && !ended) {
                std::this_thread::sleep_for(milliseconds(5));
            }
        } else if (c.Where == Place::WizardAdjustment || c.Where == Place::WizardThreshold ||
                   c.Where == Place::ShortAdjustment || c.Where == Place::ShortThreshold) {
            // Right after a tick's request has gone out: the tick is under way.
            const int before = e2e::CountLines(simulator, StatusRequests);
            while (e2e::CountLines(simulator, StatusRequests) < before + 2 && !ended) {
                std::this_thread::sleep_for(milliseconds(1));
            }
        } else {
            std::this_thread::sleep_for(milliseconds(250)); // the box or the pause has begun
        }
        askedAt = Clock::now();
        ::kill(::getpid(), c.Signal);
        if (c.RepeatAfterMs > 0) {
            // Asked again while the first request's end runs, as a second Ctrl+C would.
            std::this_thread::sleep_for(milliseconds(c.RepeatAfterMs));
            ::kill(::getpid(), c.Signal);
        }
    });

    const int exitCode = RunProgram(c.Where, Clock::now() + std::chrono::seconds(20));
    const Clock::time_point endedAt = Clock::now();
    ended = true;
    // Every request has been sent before the signals get their usual effect back.
    system.join();
    platform::CallOnEndRequest({});

    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(there) << "the program never got there";
    ASSERT_NE(askedAt, Clock::time_point{}) << "no request was sent";
    const auto took = std::chrono::duration_cast<milliseconds>(endedAt - askedAt);
    RecordProperty("signal_to_end_ms", static_cast<int>(took.count()));
    EXPECT_LT(took, milliseconds(500)) << "from the signal to the end";

    ASSERT_EQ(simulator.Stop(), 0);
    ExpectTheLineAsTheNextStartNeedsIt(simulator, c);
}

INSTANTIATE_TEST_SUITE_P(
    Places, EndRequests,
    ::testing::Values(EndCase{"SecondInstanceBox", Place::SecondInstanceBox, SIGTERM, false, false},
                      EndCase{"Search", Place::Search, SIGINT, false, false},
                      EndCase{"SetupQuestion", Place::SetupQuestion, SIGHUP, true, false},
                      EndCase{"MessageBox", Place::MessageBox, SIGTERM, true, false},
                      EndCase{"SensorChoicePause", Place::SensorChoicePause, SIGTERM, true, false},
                      EndCase{"WizardAdjustment", Place::WizardAdjustment, SIGTERM, true, true},
                      EndCase{"WizardThreshold", Place::WizardThreshold, SIGINT, true, true},
                      EndCase{"ShortAdjustment", Place::ShortAdjustment, SIGHUP, true, true},
                      EndCase{"ShortThreshold", Place::ShortThreshold, SIGTERM, true, true}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

// The request twice in a row (Ctrl+C pressed twice, a session manager that asks again): the second
// comes while the end of the first writes the duty mode or the broadcast, and is the same end.
INSTANTIATE_TEST_SUITE_P(
    Twice, EndRequests,
    ::testing::Values(EndCase{"WizardAdjustment5ms", Place::WizardAdjustment, SIGTERM, true, true, 5},
                      EndCase{"WizardAdjustment10ms", Place::WizardAdjustment, SIGTERM, true, true, 10},
                      EndCase{"WizardAdjustment20ms", Place::WizardAdjustment, SIGTERM, true, true, 20},
                      EndCase{"WizardAdjustment40ms", Place::WizardAdjustment, SIGTERM, true, true, 40},
                      EndCase{"ShortThreshold5ms", Place::ShortThreshold, SIGINT, true, true, 5},
                      EndCase{"SetupQuestion10ms", Place::SetupQuestion, SIGTERM, true, false, 10}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

// An X server of the test's own: Xvfb on a display it chooses itself, so that no other server is
// taken over; ended with the test, or before to cut its clients off.
class PrivateXServer {
public:
    PrivateXServer() = default;
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    ~PrivateXServer() { Kill(); }

    // Whether the server runs and takes connections on Display().
    bool Start() {
        int ready[2];
        if (::pipe(ready) != 0) {
            return false;
        }
        ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        const std::string readyFd = std::to_string(ready[1]);
        std::vector<std::string> args{"Xvfb", "-displayfd",  readyFd,     "-screen",
                                      "0",    "1400x900x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = ::posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        if (spawned != 0) {
            pid = -1;
            ::close(ready[0]);
            return false;
        }
        // The display's number and a line end, once the server takes connections.
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (::poll(&wait, 1, 20000) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(ready[0]);
        if (c != '\n' || number.empty()) {
            Kill();
            return false;
        }
        display = ":" + number;
        return true;
    }
    const std::string& Display() const { return display; }

    // As a server that dies: every client's connection breaks at once.
    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

private:
    pid_t pid = -1;
    std::string display;
};

// The status of a child process that ends within the time, or nothing (the child then killed).
std::optional<int> WaitForChild(pid_t child, std::chrono::seconds timeout) {
    const int handle = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    pollfd ended{handle, POLLIN, 0};
    if (handle < 0 || ::poll(&ended, 1, static_cast<int>(timeout.count() * 1000)) != 1) {
        ::kill(child, SIGKILL);
    }
    if (handle >= 0) {
        ::close(handle);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return std::nullopt;
    }
    return status;
}

// The display goes while the program is in a tool (the X server dies, the session ends): the
// toolkit ends the process from inside its loop. The line's part of the end must not need the
// display: the duty write and the close broadcast last, and the process ends with a status, not
// by a signal in a teardown that reaches for the windows of a display that is gone. The program
// runs in a child process on an X server of its own, which the test ends under it.
class DisplayLoss : public EndRequests {};

TEST_P(DisplayLoss, LineIsLeftOnDutyAt1200AndTheProgramEndsWithAStatus) {
    const EndCase& c = GetParam();
    e2e::ProgramRun run;
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, {"--log", "--sensor", SensorOption(c.Where)});
    ASSERT_TRUE(simulator.Start());
    e2e::ProgramRun::UseLine(simulator);
    PrivateXServer server;
    ASSERT_TRUE(server.Start()) << "no Xvfb (scripts/deps.sh installs it)";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("DISPLAY", server.Display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        const int result = RunProgram(c.Where, Clock::now() + std::chrono::seconds(60));
        // Ended some other way than by the display's loss.
        std::_Exit(result == 0 ? 70 : 71);
    }
    // The tool's mode is written and its ticks run: two requests more under way.
    const std::string toolMode = StatusRequests + " 72 01";
    const bool inTool = !simulator.WaitForLine(toolMode, std::chrono::seconds(60)).empty();
    if (inTool) {
        const int before = e2e::CountLines(simulator, StatusRequests);
        const Clock::time_point until = Clock::now() + std::chrono::seconds(20);
        while (e2e::CountLines(simulator, StatusRequests) < before + 2 && Clock::now() < until) {
            std::this_thread::sleep_for(milliseconds(1));
        }
    }
    server.Kill();
    const std::optional<int> status = WaitForChild(child, std::chrono::seconds(30));
    ASSERT_TRUE(inTool) << "the program never came to the tool";
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    ASSERT_EQ(simulator.Stop(), 0);
    ExpectTheLineAsTheNextStartNeedsIt(simulator, c);
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    // The toolkit's status for a lost display.
    EXPECT_EQ(WEXITSTATUS(*status), 1);
}

// In the wizard's adjustment tool, and in the short setup's with the polling beside it.
INSTANTIATE_TEST_SUITE_P(
    Tools, DisplayLoss,
    ::testing::Values(EndCase{"WizardAdjustment", Place::WizardAdjustment, 0, true, true},
                      EndCase{"ShortAdjustment", Place::ShortAdjustment, 0, true, true}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

} // namespace
