// A whole road of the workflow on the headless back end over a pseudo-terminal, through the real
// serial code, with the simulator program as the line: the automatic search, the wizard to its
// end, monitoring, a number change, the close. With ORVALE_ROAD_LOG set, the simulator's frame
// lines are written to that file, and the same lines with each run of a repeated exchange (the
// polls between two steps) kept once to the file with ".steps" appended: what a change of the
// program's inside must leave as it is.
#include "tests/app/workflow_fixture.h"

#include "app/frm_new_addr.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "sim/sim_process.h"
#include "texts/text_variables.h"
#include "ui/application.h"
#include "ui/user_input.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

bool IsFrame(const std::string& line) {
    return line.starts_with("request") || line.starts_with("reply");
}

// Each request with what followed it up to the next request, as one exchange; a run of the same
// exchange, or of the same pair (a poll and the display's read of the other channel), is kept once.
std::vector<std::string> Steps(const std::vector<std::string>& lines) {
    std::vector<std::string> exchanges;
    for (const std::string& line : lines) {
        if (!IsFrame(line)) {
            continue;
        }
        if (line.starts_with("request") || exchanges.empty()) {
            exchanges.push_back(line);
        } else {
            exchanges.back() += " | " + line;
        }
    }
    for (std::size_t period = 1; period <= 2; ++period) {
        std::vector<std::string> kept;
        for (const std::string& exchange : exchanges) {
            kept.push_back(exchange);
            const auto end = kept.end();
            const auto half = static_cast<std::ptrdiff_t>(period);
            if (kept.size() >= 2 * period && std::equal(end - half, end, end - 2 * half)) {
                kept.erase(end - half, end);
            }
        }
        exchanges = std::move(kept);
    }
    return exchanges;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) {
        out << line << '\n';
    }
}

class RoadOverTerminal : public ::testing::Test {
protected:
    RoadOverTerminal() {
        BeginFreshWorkflow(backend);
        runDir.WriteFile("Settings.ini", "[General]\nLanguage=0\n");
        ::setenv("ORVALE_SERIAL_MAP", ("COM7=" + link).c_str(), 1);
    }
    ~RoadOverTerminal() override { EndWorkflow(); }

    bool Pump(const std::function<bool()>& done) {
        return PumpQueuedUntil(backend, done, std::chrono::seconds(30));
    }
    std::size_t Count(const std::string& line) const {
        const auto lines = simulator.Lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    ScopedRunDir runDir;
    ui::THeadlessBackend backend;
    const std::string link = (runDir.Path() / "line").string();
    sim::SimProcess simulator{
        ORVALE_SIM_PROGRAM,
        {"--log", "--link", link, "--sensor", "4,model=26,config=4,mw=40,ir=20,supply=100"}};
};

TEST_F(RoadOverTerminal, SearchWizardMonitoringNumberChangeClose) {
    ASSERT_TRUE(simulator.Start());
    ui::Application.Initialize();
    ui::Application.CreateForm(frmMain);
    ui::Application.CreateForm(frmNewAddr);
    ui::Application.CreateForm(frmMasterSetting);
    frmMain->Show();
    TfrmMain& f = *frmMain;

    // The search, and Yes: the wizard.
    backend.AnswerModal([](ui::TCustomForm& form) {
        ASSERT_TRUE(ui::UserClick(*dynamic_cast<TfrmMasterSetting&>(form).sButton1));
    });
    f.rbAuto->SetChecked(true);
    ASSERT_TRUE(ui::UserClick(*f.btSelectNext));
    backend.Advance(std::chrono::milliseconds(50));
    backend.PumpQueued();
    ASSERT_EQ(Workflow.main.WizardStep, 1);

    // Through the six steps; the last one writes duty and starts the polls.
    for (int step = 1; step <= 6; ++step) {
        ASSERT_TRUE(ui::UserClick(*f.btNextStep)) << step;
    }
    ASSERT_EQ(Workflow.main.WizardStep, 7);
    ASSERT_FALSE(backend.MessageBoxes().empty());
    EXPECT_EQ(backend.MessageBoxes().back().Text, texts::TxtConfigDone);
    const std::string poll4 = StatusRequest(4);
    ASSERT_TRUE(Pump([&] { return Count(poll4) >= 3 && f.shState->Brush().Color() == 0x8000; }));
    EXPECT_EQ(f.lbState->Caption(), texts::TxtNorm);

    // The number change; the polls follow the new number.
    ASSERT_TRUE(ui::UserClick(*f.btChangeAddr));
    ASSERT_TRUE(ui::UserType(*f.edAddr, "12"));
    ASSERT_TRUE(ui::UserClick(*f.btOk));
    const std::string poll12 = StatusRequest(12);
    ASSERT_TRUE(Pump([&] { return Count(poll12) >= 3; }));

    // The short setup: both adjustment screens and the threshold, each with polls, back to duty.
    for (ui::TControl* button :
         std::vector<ui::TControl*>{f.sButton1, f.btContinue, f.btContinue2, f.btEndSetting}) {
        ASSERT_TRUE(ui::UserClick(*button)) << button->Name();
        const std::size_t polls = Count(poll12);
        ASSERT_TRUE(Pump([&] { return Count(poll12) >= polls + 3; })) << button->Name();
    }
    EXPECT_EQ(f.lbState->Caption(), texts::TxtNorm);

    // The close: the broadcast back to 1200 baud is the last request.
    ASSERT_TRUE(ui::UserCloseForm(f));
    const std::string closeBroadcast = BaudBroadcast(0, 9600);
    ASSERT_FALSE(simulator.WaitForLine(closeBroadcast).empty());
    const auto lines = simulator.Lines();
    const auto last = std::find_if(lines.rbegin(), lines.rend(),
                                   [](const std::string& line) { return line.starts_with("request"); });
    ASSERT_NE(last, lines.rend());
    EXPECT_EQ(*last, closeBroadcast);
    EXPECT_EQ(simulator.Stop(), 0);
    EXPECT_TRUE(backend.ErrorBoxes().empty());

    if (const char* path = std::getenv("ORVALE_ROAD_LOG"); path != nullptr && *path != '\0') {
        const auto all = simulator.Lines();
        WriteLines(path, all);
        WriteLines(std::string(path) + ".steps", Steps(all));
    }
}

} // namespace
