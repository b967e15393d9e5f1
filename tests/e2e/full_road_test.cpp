// The whole road of the program: its entry on the Qt front end (offscreen), the real serial code on
// a pseudo-terminal, the simulator program with two sensors; start, automatic search, "No", polls,
// close.
#include "e2e_support.h"

#include "app/frm_main.h"
#include "app/frm_master_setting.h"
#include "app/program_entry.h"
#include "platform/end_request.h"
#include "sim/sim_process.h"
#include "ui/application.h"
#include "ui/qt/front_end_main.h"
#include "ui/timer.h"
#include "ui/user_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>

namespace {

using e2e::CountLines;
using e2e::LoggedWithReply;

// How the program ends once it polls: the user closes the window, or the system asks it to end.
enum class End { Close, EndRequest };

class FullRoad : public ::testing::TestWithParam<End> {};

TEST_P(FullRoad, StartSearchNoPollAndEnd) {
    // A fresh program each time, as a new process would be.
    e2e::ProgramRun run;
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM,
                              {"--log", "--sensor", "4,model=25,mw=40,supply=100", "--sensor", "9,model=47"});
    ASSERT_TRUE(simulator.Start());
    e2e::ProgramRun::UseLine(simulator);

    enum class Step { Choose, Answer, Poll, Closed };
    Step step = Step::Choose;
    std::string stateText;
    int pollsAtAnswer = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);

    char name[] = "orvale-config";
    char* argv[] = {name, nullptr};
    const int exitCode = ui_qt::RunWithQtFrontEnd(1, argv, [&] {
        // The user: a timer of the program's own loop that acts on what the window shows.
        ui::TTimer user(nullptr);
        user.SetInterval(20);
        user.OnTimer = [&](ui::TObject*) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the road stopped at step " << static_cast<int>(step);
                ui::Application.Terminate();
                return;
            }
            switch (step) {
            case Step::Choose:
                if (frmMain != nullptr && frmMain->pnSelect->Showing()) {
                    ui::UserClick(*frmMain->rbAuto);
                    ui::UserClick(*frmMain->btSelectNext);
                    step = Step::Answer;
                }
                break;
            case Step::Answer:
                // The search reads the sensor once before it asks; the count waits for the log
                // to hold that read's reply, or a lagging log would leave it out.
                if (auto* dialog = dynamic_cast<TfrmMasterSetting*>(ui::Application.ModalForm());
                    dialog != nullptr && LoggedWithReply(simulator, "request 9600 8N1 04 02 23 00 00")) {
                    pollsAtAnswer = CountLines(simulator, "request 9600 8N1 04 02 23 00 00");
                    ui::UserClick(*dialog->sButton2);
                    step = Step::Poll;
                }
                break;
            case Step::Poll:
                if (CountLines(simulator, "request 9600 8N1 04 02 23 00 00") >= pollsAtAnswer + 5 &&
                    frmMain->shState->Brush().Color() == 0x8000) {
                    stateText = frmMain->lbState->Caption();
                    if (GetParam() == End::Close) {
                        ui::UserCloseForm(*frmMain);
                    } else {
                        LeaveLoopOnEndRequest();
                        ::raise(SIGTERM);
                    }
                    step = Step::Closed;
                }
                break;
            case Step::Closed:
                break;
            }
        };
        user.SetEnabled(true);
        const int result = ProgramEntry();
        user.SetEnabled(false);
        return result;
    });
    // The end's deadline is for the program's process, not for this test's checks.
    platform::CallOnEndRequest({});

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(step, Step::Closed);
    EXPECT_EQ(stateText, "Norm");
    // The log comes through a pipe of its own and may lag behind the line.
    EXPECT_FALSE(simulator.WaitForLine("request 9600 8N1 FF 00 01 00").empty());
    EXPECT_EQ(CountLines(simulator, "request 1200 8N1"), 33); // 32 identifies and the switch to 9600
    EXPECT_EQ(CountLines(simulator, "request 1200 8N1 FF 00 01 03"), 1);
    EXPECT_GE(CountLines(simulator, "request 9600 8N1 04 02 23 00 00"), 6);
    // Back to 1200 at the end, after the last poll.
    EXPECT_EQ(CountLines(simulator, "request 9600 8N1 FF 00 01 00"), 1);
    const auto lines = simulator.Lines();
    const auto last = std::find_if(lines.rbegin(), lines.rend(),
                                   [](const std::string& line) { return line.starts_with("request"); });
    ASSERT_NE(last, lines.rend());
    EXPECT_EQ(*last, "request 9600 8N1 FF 00 01 00 00 00 00 CB");
    EXPECT_EQ(CountLines(simulator, "request 9600 8N1 09"), 0);
    EXPECT_EQ(simulator.Stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, FullRoad, ::testing::Values(End::Close, End::EndRequest),
                         [](const ::testing::TestParamInfo<End>& info) {
                             return info.param == End::Close ? std::string("Close")
                                                             : std::string("EndRequest");
                         });

} // namespace
