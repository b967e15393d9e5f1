// The update link and its timed end, the manual and the web site, the caret and selection of the
// value fields.
#include "workflow_fixture.h"

#include "app/program_entry.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "link/port_discovery.h"
#include "platform/services/fake_shell_opener.h"
#include "ui/application.h"
#include "ui/user_input.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

using Call = platform::FakeShellOpener::Call;
using std::chrono::milliseconds;

// Walks from the control up through its parents and stops before frmMain, since a hidden or
// disabled parent would count against the control as much as its own state.
void ShowOnScreen(ui::TControl& control) {
    for (ui::TControl* c = &control; c != nullptr && c != frmMain; c = c->Parent()) {
        c->Show();
        c->SetEnabled(true);
    }
}

// Every test here runs with a fake shell opener in place of the real one, so no browser or viewer
// starts and the calls can be compared.
class LinksTest : public WorkflowTest {
protected:
    // SetShellOpener hands back the opener it replaces. That one is kept and put back by the
    // destructor, before the base fixture is torn down.
    LinksTest() : previousOpener(platform::SetShellOpener(opener)) {}
    ~LinksTest() override { platform::SetShellOpener(previousOpener); }

    // Both files have to be written before Start, because the start decides from them whether an
    // update is available. In these tests "1.0" and "1.1" offer none, while "1.2" and "2.0" do.
    void StartWithVersion(const char* version) {
        ::setenv("LC_ALL", "C", 1); // a point as the user's decimal separator
        WriteSettings("0");
        runDir.WriteFile("brevant_ver.ini", std::string("[Info]\nVersion=") + version + "\n");
        Start();
    }

    // Must stay declared before previousOpener: members are initialised in declaration order, and
    // the initialiser of previousOpener already passes this object to SetShellOpener.
    std::shared_ptr<platform::FakeShellOpener> opener = std::make_shared<platform::FakeShellOpener>();
    std::shared_ptr<platform::ShellOpener> previousOpener;
};

// The one call a click on the update link has to record, with verb, target and show command. The
// tests compare whole lists with it, so a surplus call fails them too.
const Call DownloadPage{"open", DownloadPageAddress, platform::ShowCommand::ShowNormal};

TEST_F(LinksTest, WithoutANewerVersionTheStatusBarDoesNothing) {
    StartWithVersion("1.1");
    ASSERT_FALSE(Workflow.main.UpdateAvailable);
    // The click has to be delivered, otherwise the empty call list below would prove nothing about
    // the handler.
    ASSERT_TRUE(ui::UserClick(*frmMain->StatusBar1));
    EXPECT_TRUE(opener->Calls().empty());
    EXPECT_FALSE(frmMain->TimerUpgrade->Enabled());
    // Ten seconds is well past the three-second end of the update link, so an end started by
    // mistake would show here.
    backend.Advance(milliseconds(10000));
    EXPECT_FALSE(ui::Application.Terminated());
}

// Runs the whole program entry instead of Start. The steps are posted beforehand and run inside
// its message loop, and what they see is kept in locals, because the window no longer exists when
// the entry returns.
TEST_F(LinksTest, UpdateLinkOpensThePageAndEndsThreeSecondsAfterTheFirstClick) {
    bus.AddPort("COM3").AddSensor(SimulatedSensor(1));
    ::setenv("LC_ALL", "C", 1);
    WriteSettings("0");
    runDir.WriteFile("brevant_ver.ini", "[Info]\nVersion=1.2\n");
    ::setenv("ORVALE_SERIAL_MAP", bus.SerialMap().c_str(), 1);

    // The starting values are failing ones: an ASSERT that fails in the step leaves just the
    // lambda, and the checks after ProgramEntry then fail as well.
    bool endedOnTime = false;
    bool windowStayed = false;
    std::size_t callsAfterFirst = 0;
    backend.PostStep([&] {
        // An open line whose sensors were switched, as after a find: this end too must put them
        // back for the next start's search.
        Workflow.line.LineSettings.PortNumber = 3;
        ComPortPath(3, Workflow.line.LineSettings.PortName);
        // The port takes its settings before it is opened. The name in them comes from
        // ComPortPath, which resolves number 3 to the simulated COM3.
        Workflow.line.LinePort.SetSettings(Workflow.line.LineSettings);
        Workflow.line.LinePort.Open();
        Workflow.main.SensorsSwitched = true;
        ASSERT_TRUE(Workflow.main.UpdateAvailable);
        ASSERT_TRUE(ui::UserClick(*frmMain->StatusBar1));
        callsAfterFirst = opener->Calls().size();
        backend.Advance(milliseconds(1000));
        ASSERT_TRUE(ui::UserClick(*frmMain->StatusBar1)); // the page again, the end unchanged
        // 1000 ms have passed before the second click, so this reaches 2999 ms after the first
        // one. The last millisecond below makes 3000. Had the second click restarted the timer,
        // the end would come only at 4000 ms.
        backend.Advance(milliseconds(1999));
        const bool early = ui::Application.Terminated();
        backend.Advance(milliseconds(1));
        endedOnTime = !early && ui::Application.Terminated();
        // The end leaves the window open: its close handler did not run.
        windowStayed = frmMain->Visible() && Workflow.main.InfoThread != nullptr;
    });
    bool loopGoesOn = false;
    // Posted behind the first step, so it would run next if the loop went on after the
    // termination. It must never be reached.
    backend.PostStep([&] { loopGoesOn = true; });

    EXPECT_EQ(ProgramEntry(), 0);
    EXPECT_EQ(callsAfterFirst, 1u);
    EXPECT_EQ(opener->Calls(), (std::vector<Call>{DownloadPage, DownloadPage}));
    EXPECT_TRUE(endedOnTime);
    EXPECT_TRUE(windowStayed);
    EXPECT_FALSE(loopGoesOn);
    // Not the close handler's doing: the program entry's, once the loop had ended.
    EXPECT_EQ(Starting(Frames("COM3"), "request"), std::vector<std::string>{BaudBroadcast(0, 1200)});
    EXPECT_TRUE(backend.ErrorBoxes().empty());
    // The entry has destroyed the window by now, which is why windowStayed had to be read inside
    // the step.
    EXPECT_EQ(frmMain, nullptr);
}

// The timed end does not depend on the shell's answer: a failed opening is not reported, and the
// program still ends three seconds after the click.
TEST_F(LinksTest, UpdateLinkEndsAlsoWhenTheShellFails) {
    StartWithVersion("2.0");
    opener->SetResult(false);
    ASSERT_TRUE(ui::UserClick(*frmMain->StatusBar1));
    EXPECT_EQ(opener->Calls(), std::vector<Call>{DownloadPage});
    EXPECT_TRUE(backend.MessageBoxes().empty());
    backend.Advance(milliseconds(3000));
    EXPECT_TRUE(ui::Application.Terminated());
}

TEST_F(LinksTest, ManualAndWebSiteOpenThroughTheShellAndReportNothing) {
    StartWithVersion("1.0");
    frmMain->sPanel1->Show();
    // Both shell results must give the same two calls and no message. The record is cleared in
    // each round, so the second cannot pass on the calls of the first.
    for (const bool shellResult : {true, false}) {
        opener->Clear();
        opener->SetResult(shellResult);
        ASSERT_TRUE(ui::UserClick(*frmMain->sSpeedButton1));
        ASSERT_TRUE(ui::UserClick(*frmMain->Image5));
        EXPECT_EQ(opener->Calls(),
                  (std::vector<Call>{{"", "ENG.pdf", platform::ShowCommand::Restore},
                                     {"open", WebSiteAddress, platform::ShowCommand::ShowNormal}}));
    }
    EXPECT_TRUE(backend.MessageBoxes().empty());
    EXPECT_TRUE(backend.ErrorBoxes().empty());
    // Unlike the update link, these two links must not start the timed end.
    EXPECT_FALSE(frmMain->TimerUpgrade->Enabled());
    EXPECT_FALSE(ui::Application.Terminated());
}

TEST(LinkAddresses, AreFixedWebAddresses) {
    for (const std::string address : {DownloadPageAddress, WebSiteAddress}) {
        // The slash that closes the prefix matters: without it, a longer host name beginning with
        // the same letters would pass too.
        EXPECT_TRUE(address.starts_with("https://orvale.example/")) << address;
    }
}

// --- caret and selection ---

struct CaretCase {
    const char* Name;
    // Pointers to members, because the table is built before any form exists. They are applied to
    // the live frmMain inside the test.
    ui::TsEdit* TfrmMainDesign::*Moved; // the edit the mouse moves over
    ui::TsEdit* TfrmMainDesign::*Field; // the edit the handler acts on
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const CaretCase& c, std::ostream* os) {
    *os << c.Name;
}

class CaretSteps : public LinksTest, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(CaretSteps, MouseMoveClearsTheSelectionAndHidesTheCaretOfItsField) {
    const CaretCase& c = GetParam();
    StartWithVersion("1.0");
    ui::TsEdit& moved = *((*frmMain).*c.Moved);
    // May be the same control as moved, as in the edRxPower row. In the edAddr row, the move over
    // one field acts on another.
    ui::TsEdit& field = *((*frmMain).*c.Field);
    ShowOnScreen(moved);
    ShowOnScreen(field);
    field.SetFocus();
    field.SelectAll();
    // Shows that the field had text to select and a caret to hide, so the zero and the hidden
    // caret afterwards are the move's doing.
    ASSERT_GT(field.SelLength(), 0);
    ASSERT_TRUE(field.CaretVisible());

    ASSERT_TRUE(ui::UserMouseMove(moved, {}, 2, 2));

    EXPECT_EQ(field.SelLength(), 0);
    EXPECT_FALSE(field.CaretVisible());
    // The caret goes but the focus stays: the handler must not hide the caret by moving the focus
    // elsewhere.
    EXPECT_TRUE(field.Focused());
}

// Fields fall into groups that share one target: the address and step fields beside the supply act
// on edRxPower, the two level values and edStepUstIK on edUst. The names become part of the test
// names, so they must be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Fields, CaretSteps,
    ::testing::Values(CaretCase{"edRxPower", &TfrmMainDesign::edRxPower, &TfrmMainDesign::edRxPower},
                      CaretCase{"edAddr", &TfrmMainDesign::edAddr, &TfrmMainDesign::edRxPower},
                      CaretCase{"edStepRxPower", &TfrmMainDesign::edStepRxPower, &TfrmMainDesign::edRxPower},
                      CaretCase{"edStepAddr", &TfrmMainDesign::edStepAddr, &TfrmMainDesign::edRxPower},
                      CaretCase{"edRLValue", &TfrmMainDesign::edRLValue, &TfrmMainDesign::edUst},
                      CaretCase{"edIKValue", &TfrmMainDesign::edIKValue, &TfrmMainDesign::edUst},
                      CaretCase{"edStepUstIK", &TfrmMainDesign::edStepUstIK, &TfrmMainDesign::edUst},
                      CaretCase{"edTres", &TfrmMainDesign::edTres, &TfrmMainDesign::edTres},
                      CaretCase{"edStepTres", &TfrmMainDesign::edStepTres, &TfrmMainDesign::edTres},
                      CaretCase{"edLetter", &TfrmMainDesign::edLetter, &TfrmMainDesign::edLetter},
                      CaretCase{"edStepLetter", &TfrmMainDesign::edStepLetter, &TfrmMainDesign::edLetter},
                      CaretCase{"edValue", &TfrmMainDesign::edValue, &TfrmMainDesign::edValue}),
    [](const ::testing::TestParamInfo<CaretCase>& info) { return std::string(info.param.Name); });

// The counterpart of the edAddr row above: with the focus on edAddr itself, the move clears the
// selection of edRxPower and leaves edAddr's own caret and selection alone.
TEST_F(LinksTest, MoveOverTheFocusedNumberFieldLeavesItsCaret) {
    StartWithVersion("1.0");
    ShowOnScreen(*frmMain->edAddr);
    ShowOnScreen(*frmMain->edRxPower);
    frmMain->edRxPower->SetText("12.5");
    frmMain->edRxPower->SelectAll();
    frmMain->edAddr->SetFocus();
    ASSERT_TRUE(frmMain->edAddr->CaretVisible());
    const int addrSelection = frmMain->edAddr->SelLength();

    ASSERT_TRUE(ui::UserMouseMove(*frmMain->edAddr, {}, 2, 2));

    EXPECT_TRUE(frmMain->edAddr->CaretVisible());
    EXPECT_EQ(frmMain->edAddr->SelLength(), addrSelection);
    EXPECT_EQ(frmMain->edRxPower->SelLength(), 0);
}

TEST_F(LinksTest, PaintPutsTheSelectionStartOfTheFourFieldsAtZero) {
    StartWithVersion("1.0");
    for (ui::TsEdit* edit :
         {frmMain->edRxPower, frmMain->edUst, frmMain->edTres, frmMain->edValue, frmMain->edLetter}) {
        edit->SetText("12,5");
        // Start 2 and length 1 select the comma of "12,5", so both values differ from the zeros
        // expected after the paint.
        edit->SetSelStart(2);
        edit->SetSelLength(1);
    }
    frmMain->Paint();
    for (ui::TsEdit* edit : {frmMain->edRxPower, frmMain->edUst, frmMain->edTres, frmMain->edValue}) {
        EXPECT_EQ(edit->SelStart(), 0) << edit->Name();
        EXPECT_EQ(edit->SelLength(), 0) << edit->Name();
    }
    // edLetter was prepared like the other four but is not among the fields the paint resets, so
    // its selection must survive.
    EXPECT_EQ(frmMain->edLetter->SelStart(), 2);
    EXPECT_EQ(frmMain->edLetter->SelLength(), 1);
}

// --- focus hand-over when a drop-down list closes ---

class ListCloseUp : public LinksTest,
                    public ::testing::WithParamInterface<ui::TsComboBox * TfrmMainDesign::*> {};

TEST_P(ListCloseUp, FocusGoesToTheSupplyFieldWithoutSelectionOrCaret) {
    StartWithVersion("1.0");
    ui::TsComboBox& combo = *((*frmMain).*GetParam());
    ShowOnScreen(combo);
    ShowOnScreen(*frmMain->edRxPower); // enabled, as the first good poll leaves it
    frmMain->edRxPower->SetText("24.0");
    combo.SetFocus();

    ASSERT_TRUE(ui::UserDropDownAndClose(combo));

    EXPECT_EQ(frmMain->ActiveControl(), frmMain->edRxPower);
    EXPECT_EQ(frmMain->edRxPower->SelLength(), 0);
    EXPECT_FALSE(frmMain->edRxPower->CaretVisible());
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

TEST_P(ListCloseUp, DisabledSupplyFieldOnlyTakesTheFocusFromTheList) {
    StartWithVersion("1.0");
    ui::TsComboBox& combo = *((*frmMain).*GetParam());
    ShowOnScreen(combo);
    // Only the panel is shown. ShowOnScreen would also enable edRxPower and so remove the very
    // condition this test is about.
    frmMain->sPanel7->Show();
    ASSERT_FALSE(frmMain->edRxPower->Enabled()); // as designed, before any poll
    combo.SetFocus();

    ASSERT_TRUE(ui::UserDropDownAndClose(combo));

    EXPECT_TRUE(backend.ErrorBoxes().empty());
    // The list gives up the focus even though edRxPower cannot take it, and the attempt must not
    // end in an error box.
    EXPECT_FALSE(combo.Focused());
    EXPECT_FALSE(frmMain->edRxPower->Focused());
}

INSTANTIATE_TEST_SUITE_P(Lists, ListCloseUp,
                         ::testing::Values(&TfrmMainDesign::cbAddress, &TfrmMainDesign::cbSpeed),
                         [](const ::testing::TestParamInfo<ui::TsComboBox * TfrmMainDesign::*>& info) {
                             // A pointer to member has no printable name, so the name comes from
                             // the index. Keep this in step with the order of the values above.
                             return std::string(info.index == 0 ? "cbAddress" : "cbSpeed");
                         });

} // namespace
