// A whole road of the workflow on the headless back end over a pseudo-terminal, through the real
// serial code, with the simulator program as the line: the automatic search, the wizard to its
// end, monitoring, a number change, the close. Its frames, with each run of a repeated exchange
// (the polls between two steps) kept once, are the wire record: what a change of the program's
// inside must leave as it is. The record is kept in road_record.txt beside this file and each run
// is compared with it; ORVALE_ROAD_RECORD_WRITE=1 writes this run's record there instead, for a
// change of the bytes that is meant. ORVALE_ROAD_LOG names a file for every line of the simulator.
#include "tests/app/workflow_fixture.h"

#include "app/frm_new_addr.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "sim/sim_process.h"
#include "texts/text_variables.h"
#include "ui/application.h"
#include "ui/user_input.h"

#include <algorithm>
#include <cstdio>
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
// The sensors' state at the simulator's end follows, a line each.
std::vector<std::string> Steps(const std::vector<std::string>& lines) {
    std::vector<std::string> exchanges;
    std::vector<std::string> sensorsAtEnd;
    for (const std::string& line : lines) {
        if (line.starts_with("sensor ")) {
            sensorsAtEnd.push_back(line);
        }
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
    exchanges.insert(exchanges.end(), sensorsAtEnd.begin(), sensorsAtEnd.end());
    return exchanges;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) {
        out << line << '\n';
    }
    return static_cast<bool>(out.flush());
}

// The first line where a run's record leaves the kept one, as a message; empty when they are equal.
std::string FirstDifference(const std::vector<std::string>& kept, const std::vector<std::string>& run) {
    const auto [keptAt, runAt] = std::mismatch(kept.begin(), kept.end(), run.begin(), run.end());
    if (keptAt == kept.end() && runAt == run.end()) {
        return {};
    }
    return "line " + std::to_string(keptAt - kept.begin() + 1) +
           " of the record\n  kept: " + (keptAt == kept.end() ? "(the record ends)" : *keptAt) +
           "\n  this run: " + (runAt == run.end() ? "(the run ends)" : *runAt);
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

    const auto all = simulator.Lines();
    if (const char* path = std::getenv("ORVALE_ROAD_LOG"); path != nullptr && *path != '\0') {
        WriteLines(path, all);
    }
    const std::vector<std::string> record = Steps(all);
    if (const char* write = std::getenv("ORVALE_ROAD_RECORD_WRITE"); write != nullptr && *write != '\0') {
        ASSERT_TRUE(WriteLines(ORVALE_ROAD_RECORD, record)) << ORVALE_ROAD_RECORD;
        std::printf("wrote the wire record %s (%zu lines)\n", ORVALE_ROAD_RECORD, record.size());
        return;
    }
    // This run's record beside the build, to compare with the kept one by hand.
    WriteLines(ORVALE_ROAD_RECORD_RUN, record);
    const std::string difference = FirstDifference(ReadLines(ORVALE_ROAD_RECORD), record);
    if (!difference.empty()) {
        ADD_FAILURE()
            << "the wire record changed at " << difference
            << "\nthis run's record: " << ORVALE_ROAD_RECORD_RUN
            << "\nwhen the change of the bytes is meant: ORVALE_ROAD_RECORD_WRITE=1 ctest --test-dir "
               "<build> -R RoadOverTerminal";
    }
}

} // namespace
