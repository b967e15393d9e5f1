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

#include <unistd.h>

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
    bool Switched;  // the line was at 9600 baud: the close broadcast is the last frame
    bool DutyWrite; // the last mode written was not duty: a duty write comes just before it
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
        } else if (where == Place::SensorChoicePause && Workflow.main.WizardStep == 1 && f->cbStepAddress->Showing()) {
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
        const auto modeWrite = [](const std::string& r) { return r.starts_with(StatusRequests) && SubCommand(r) == 1; };
        const auto duty = [](const std::string& r) { return (DataByte(r) & 3) == 0; };
        auto other = requests.end();
        for (auto r = requests.begin(); r != requests.end(); ++r) {
            if (modeWrite(*r) && !duty(*r)) {
                other = r;
            }
        }
        EXPECT_EQ(other != requests.end(), c.DutyWrite) << "a tool's mode write";
        const auto from = other == requests.end() ? requests.begin() : other;
        EXPECT_EQ(std::count_if(from, requests.end(), [&](const std::string& r) { return modeWrite(r) && duty(r); }),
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

} // namespace
