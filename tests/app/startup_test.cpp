// Program start, the single-instance guard, the window's close and resize.
#include "workflow_fixture.h"

#include "app/frm_new_addr.h"
#include "app/program_entry.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "layout/arrange_main_form.h"
#include "platform/services/instance_lock.h"
#include "texts/text_variables.h"
#include "ui/application.h"
#include "ui/user_input.h"

#include <cfenv>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct StartCase {
    const char* Name;
    std::optional<std::string> Settings; // the Language value; none: no Settings.ini
    std::optional<std::string> Version;  // brevant_ver.ini's Info section; none: no file
    int Language;
    int StartLanguage;
    bool Update;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.Name;
}

class StartTable : public WorkflowTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTable, SettingsAndVersionFile) {
    const StartCase& c = GetParam();
    ::setenv("LC_ALL", "C", 1); // a point as the user's decimal separator
    if (c.Settings) {
        WriteSettings(*c.Settings);
    }
    if (c.Version) {
        runDir.WriteFile("brevant_ver.ini", "[Info]\n" + *c.Version + "\n");
    }
    // A double made a float past the float's range is undefined; where it is done anyway the
    // processor flags an overflow.
    std::feclearexcept(FE_ALL_EXCEPT);
    Start();
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));
    EXPECT_EQ(Workflow.main.Language, c.Language);
    EXPECT_EQ(Workflow.main.StartLanguage, c.StartLanguage);
    EXPECT_EQ(Workflow.main.UpdateAvailable, c.Update);
    EXPECT_EQ(frmMain->pnSelect->Visible(), c.Settings.has_value());
    EXPECT_EQ(frmMain->lbLanguage->Visible(), !c.Settings.has_value());
    if (c.Settings) {
        EXPECT_EQ(frmMain->StatusBar1->Panels()[3].Text(),
                  c.Update ? texts::TxtNewVersion : texts::TxtLatestVersion);
        EXPECT_FALSE(frmMain->StatusBar1->Panels()[3].Text().empty());
    } else {
        // No texts yet at the first launch: the version panel stays empty.
        EXPECT_EQ(frmMain->StatusBar1->Panels()[3].Text(), "");
    }
    EXPECT_EQ(frmMain->StatusBar1->Cursor() == ui::crHandPoint, c.Update);
    ASSERT_NE(Workflow.line.Sensor, nullptr);
    EXPECT_EQ(Workflow.line.Sensor->Address, 1);
    EXPECT_EQ(&Workflow.line.Sensor->Port, &Workflow.line.LinePort);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Start, StartTable,
    ::testing::Values(StartCase{"German", "2", std::nullopt, 2, 2, false},
                      StartCase{"NotANumber", "abc", std::nullopt, 1, 0, false},
                      StartCase{"Hexadecimal", "0x3", std::nullopt, 3, 3, false},
                      StartCase{"EmptyValue", "", std::nullopt, 1, 0, false},
                      StartCase{"FirstLaunch", std::nullopt, std::nullopt, 0, 0, false},
                      StartCase{"SameVersion", "0", "Version=1.1", 0, 0, false},
                      StartCase{"NewerVersion", "0", "Version=1.2", 0, 0, true},
                      StartCase{"OtherSeparator", "0", "Version=1,2", 0, 0, false},
                      StartCase{"OlderVersion", "0", "Version=1.0", 0, 0, false},
                      StartCase{"NoVersionKey", "0", "Other=5", 0, 0, false},
                      StartCase{"FirstLaunchNewer", std::nullopt, "Version=2.5", 0, 0, true},
                      // Past the range of a float, either side.
                      StartCase{"HugeVersion", "0", "Version=1e39", 0, 0, true},
                      StartCase{"JustPastTheFloats", "0", "Version=3.5e38", 0, 0, true},
                      StartCase{"HugeNegativeVersion", "0", "Version=-1e39", 0, 0, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.Name); });

TEST_F(WorkflowTest, SettingsWithoutLanguageKeyGivesTheRussianSetting) {
    runDir.WriteFile("Settings.ini", "[General]\nOther=4\n");
    Start();
    EXPECT_EQ(Workflow.main.Language, 1);
    EXPECT_EQ(Workflow.main.StartLanguage, 0);
}

TEST_F(WorkflowTest, PipeAndDeviceInPlaceOfTheFilesReadAsNoFiles) {
    ASSERT_EQ(::mkfifo((runDir.Path() / "Settings.ini").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", runDir.Path() / "brevant_ver.ini");
    // A language write that was killed left its temporary; its process is gone.
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    const std::string stale = ".Settings.ini.tmp-" + std::to_string(ended) + "-0";
    runDir.WriteFile(stale, "[General]\n");

    ::alarm(60); // a start that waits on the pipe ends the test program instead of hanging it
    Start();
    ::alarm(0);
    EXPECT_TRUE(frmMain->lbLanguage->Visible());
    EXPECT_FALSE(frmMain->pnSelect->Visible());
    EXPECT_FALSE(Workflow.main.UpdateAvailable);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
    EXPECT_FALSE(std::filesystem::exists(runDir.Path() / stale));
}

// The prompt is the question over its answer for as long as it shows: the first show keeps the
// places the creation handler gave; a maximize and a restore lay the window out as any resize does.
TEST_F(WorkflowTest, FirstLaunchPromptKeepsItsPlacesUntilTheWindowIsResized) {
    ui::Application.Initialize();
    ui::Application.CreateForm(frmMain);
    TfrmMain& f = *frmMain;
    EXPECT_EQ(f.lbLanguage->Caption(), "It is the first launch of the program. Please choose the language");
    EXPECT_EQ(f.lbUst2->Caption(), "");
    EXPECT_EQ(f.StatusBar1->Panels()[4].Text(), "");
    EXPECT_EQ(f.lbAddr2->Width(), 121);
    // Centred on the outer window, the label over the combo.
    const auto expectCreationPlaces = [&f] {
        EXPECT_EQ(f.cbLanguage->Top(),
                  (f.Height() - f.cbLanguage->Height() - f.lbLanguage->Height() - 32) / 2);
        EXPECT_EQ(f.lbLanguage->Top(), f.cbLanguage->Top() - f.lbLanguage->Height() - 12);
        EXPECT_EQ(f.lbLanguage->Left(), (f.Width() - f.lbLanguage->Width()) / 2);
        EXPECT_EQ(f.cbLanguage->Left(), (f.Width() - f.cbLanguage->Width()) / 2);
    };
    expectCreationPlaces();
    f.lbAddress2->SetCaption("x");
    f.Show();
    expectCreationPlaces();
    EXPECT_LT(f.lbLanguage->Top() + f.lbLanguage->Height(), f.cbLanguage->Top());
    EXPECT_EQ(f.lbAddress2->Caption(), "x"); // no layout ran

    // The layout routine's rows for the prompt, maximized and restored.
    const auto expectLayoutPlaces = [&f] {
        EXPECT_EQ(f.cbLanguage->Top(),
                  (f.sPanel3->Height() - f.cbLanguage->Height() - f.lbLanguage->Height() - 6) / 2);
        EXPECT_EQ(f.lbLanguage->Top(), f.cbLanguage->Top() + f.lbLanguage->Height() + 12);
        EXPECT_EQ(f.lbLanguage->Left(), (f.Width() - f.lbLanguage->Width()) / 2);
        EXPECT_EQ(f.lbAddress2->Caption(), texts::TxtOneSensor);
    };
    ui::UserChangeWindowState(f, ui::wsMaximized, {-8, -8, 1408, 908});
    EXPECT_TRUE(layout::IsMaximized);
    expectLayoutPlaces();
    f.lbAddress2->SetCaption("x");
    ui::Application.RunHandler([&f] { f.SetWindowState(ui::wsNormal); });
    EXPECT_FALSE(layout::IsMaximized);
    expectLayoutPlaces();
}

class FirstShow : public WorkflowTest, public ::testing::WithParamInterface<int> {};

// The start screens are laid out with the panels as shown: the search choice and the manual
// screen are centred on the panel that reaches down to the status bar, from the first show on.
TEST_P(FirstShow, CentresTheStartScreensOnTheShownPanel) {
    WriteSettings(std::to_string(GetParam()));
    Start();
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(f.pnSelect->Showing());
    EXPECT_EQ(f.pnSelect->Height(), f.ClientHeight() - f.StatusBar1->Height());
    EXPECT_EQ(f.lbSelect->Top(), (f.pnSelect->Height() - f.lbSelect->Height() - 90 - f.rbAuto->Height() -
                                  f.rbManual->Height() - f.btSelectNext->Height()) /
                                     2);
    EXPECT_EQ(f.lbSelect->Left(), (f.pnSelect->Width() - f.lbSelect->Width()) / 2);

    // A failed manual try lays nothing out again: the button stays under the pointer.
    f.rbManual->SetChecked(true);
    ASSERT_TRUE(ui::UserClick(*f.btSelectNext));
    const ui::TRect button = f.btManualNext->BoundsRect();
    EXPECT_EQ(f.btManualNext->Top(), f.edNumber->Top() + f.edNumber->Height() + 45);
    EXPECT_EQ(f.lbManualCOM->Top(),
              (f.pnSelect->Height() - f.lbManualCOM->Height() - 10 - f.cbCOM->Height() - 15 -
               f.lbManualNumber->Height() - 10 - f.edNumber->Height() - 45 - f.btManualNext->Height()) /
                  2);
    RunManualTry("COM3", "4");
    EXPECT_TRUE(f.lbNotFound->Visible());
    EXPECT_EQ(f.btManualNext->BoundsRect(), button);
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstShow, ::testing::Values(0, 1, 2, 3, 7, 4));

TEST_F(WorkflowTest, MissingScalePictureEndsCreationBeforeTheVersionCheck) {
    WriteSettings("0");
    runDir.WriteFile("brevant_ver.ini", "[Info]\nVersion=9\n");
    runDir.RemoveFile("image/scale_pixel_black.png");
    Start();
    ASSERT_EQ(backend.ErrorBoxes().size(), 1u);
    EXPECT_FALSE(Workflow.main.UpdateAvailable);
    EXPECT_EQ(frmMain->StatusBar1->Panels()[3].Text(), "");
    EXPECT_NE(Workflow.line.Sensor, nullptr);
    EXPECT_TRUE(frmMain->pnSelect->Visible());
}

TEST_F(WorkflowTest, SecondInstanceShowsTheMessageAndEndsWithoutAWindow) {
    bus.AddPort("COM3").AddSensor(SimulatedSensor(1));
    WriteSettings("0");
    ::setenv("ORVALE_SERIAL_MAP", bus.SerialMap().c_str(), 1);
    auto first = platform::InstanceLock::TryAcquire(InstanceMutexName);
    ASSERT_TRUE(first.Owned());

    bool shownAtMessage = true;
    backend.OnMessageBox([&](const std::string&) { shownAtMessage = frmMain->Visible(); });
    bool loopRan = false;
    backend.PostStep([&] { loopRan = true; });
    EXPECT_EQ(ProgramEntry(), 0);

    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].Text, "У вас уже запущена одна копия приложения");
    EXPECT_FALSE(ui::Application.ShowMainForm());
    EXPECT_TRUE(ui::Application.Terminated());
    EXPECT_FALSE(shownAtMessage);
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(frmMain, nullptr); // the windows went with the end of the entry
    // The rest of the creation ran all the same, and nothing reached the line.
    EXPECT_EQ(Workflow.main.Language, 0);
    EXPECT_NE(Workflow.line.Sensor, nullptr);
    EXPECT_TRUE(Frames("COM3").empty());
    EXPECT_FALSE(bus.IsOpen("COM3"));
    // The first instance keeps its lock.
    EXPECT_TRUE(first.Owned());
}

TEST_F(WorkflowTest, FirstInstanceHoldsTheLockForItsLife) {
    WriteSettings("0");
    Start();
    EXPECT_TRUE(Workflow.main.InstanceMutex && Workflow.main.InstanceMutex->Owned());
    EXPECT_FALSE(platform::InstanceLock::TryAcquire(InstanceMutexName).Owned());
    EXPECT_TRUE(backend.MessageBoxes().empty());
}

TEST_F(WorkflowTest, CloseBeforeAnySearchSendsNothingAndStopsTheThread) {
    bus.AddPort("COM3").AddSensor(SimulatedSensor(1));
    WriteSettings("0");
    Start();
    ASSERT_NE(Workflow.main.InfoThread, nullptr);
    EXPECT_FALSE(Workflow.main.InfoThread->Started());
    ASSERT_TRUE(ui::UserCloseForm(*frmMain));
    EXPECT_EQ(Workflow.main.InfoThread, nullptr);
    EXPECT_TRUE(ui::Application.Terminated());
    EXPECT_TRUE(Frames("COM3").empty());
    EXPECT_EQ(Workflow.line.InfoSemaphore->Count(), 1);
}

TEST_F(WorkflowTest, ResizeRecordsTheMaximizedStateAndLaysOutAgain) {
    WriteSettings("0");
    Start();
    frmMain->lbAddress2->SetCaption("x");
    frmMain->SetWindowState(ui::wsMaximized);
    EXPECT_TRUE(layout::IsMaximized);
    EXPECT_EQ(frmMain->lbAddress2->Caption(), texts::TxtOneSensor);
    frmMain->SetWindowState(ui::wsNormal);
    EXPECT_FALSE(layout::IsMaximized);
    EXPECT_EQ(frmMain->lbAddress2->Caption(), texts::TxtOneSensor);
}

TEST_F(WorkflowTest, WindowManagerMaximizesAndRestoresButNoDragResizes) {
    WriteSettings("0");
    Start();
    TfrmMain& f = *frmMain;
    const ui::TRect design = f.BoundsRect();
    // The single border is not sizeable: a drag to another size is refused, nothing is laid out.
    f.lbAddress2->SetCaption("x");
    EXPECT_FALSE(ui::UserResizeForm(f, 1200, 700));
    EXPECT_EQ(f.BoundsRect(), design);
    EXPECT_EQ(f.lbAddress2->Caption(), "x");

    ui::UserChangeWindowState(f, ui::wsMaximized, {-8, -8, 1408, 908});
    EXPECT_TRUE(layout::IsMaximized);
    EXPECT_EQ(f.Width(), 1416);
    EXPECT_EQ(f.pnLeft->Width(), static_cast<int>((1416 - 2 * f.sPanel5->Width()) * 0.25));
    EXPECT_EQ(f.pnRight->Width(), f.pnLeft->Width());
    EXPECT_EQ(f.lbAddress2->Caption(), texts::TxtOneSensor);

    f.SetWindowState(ui::wsNormal);
    EXPECT_FALSE(layout::IsMaximized);
    EXPECT_EQ(f.BoundsRect(), design);
    EXPECT_EQ(f.pnLeft->Width(), 0);
}

// Where every control of the main window stands.
std::map<std::string, ui::TRect> Places(const TfrmMain& form) {
    std::map<std::string, ui::TRect> places;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        if (const auto* control = dynamic_cast<const ui::TControl*>(form.Components(i))) {
            places[control->Name()] = control->BoundsRect();
        }
    }
    return places;
}

// The controls whose places differ from the ones recorded before.
std::vector<std::string> MovedSince(const std::map<std::string, ui::TRect>& before, const TfrmMain& form) {
    std::vector<std::string> moved;
    for (const auto& [name, place] : Places(form)) {
        if (!(before.at(name) == place)) {
            moved.push_back(name);
        }
    }
    return moved;
}

// A test that starts the workflow again gets the window of a fresh program, not one laid out for
// the maximized window of the run before.
TEST_F(WorkflowTest, ResetForgetsTheMaximizedWindow) {
    WriteSettings("0");
    Start();
    const auto fresh = Places(*frmMain);
    ASSERT_FALSE(fresh.empty());
    ui::UserChangeWindowState(*frmMain, ui::wsMaximized, {-8, -8, 1408, 908});
    ASSERT_TRUE(layout::IsMaximized);

    ResetWorkflowState();
    ui::Application.ResetState();
    frmMain = nullptr;
    frmMasterSetting = nullptr;
    frmNewAddr = nullptr;
    EXPECT_FALSE(layout::IsMaximized);

    Start();
    EXPECT_EQ(frmMain->WindowState(), ui::wsNormal);
    EXPECT_THAT(MovedSince(fresh, *frmMain), ::testing::IsEmpty());
}

// A restore gives back the monitoring screen's layout from before the maximize, whether the window
// manager sends the normal size first (while the window still says maximized) or the state first.
TEST_F(WorkflowTest, RestoreGivesBackTheLayoutFromBeforeWhicheverComesFirst) {
    WriteSettings("0");
    bus.AddPort("COM3").AddSensor(SimulatedSensor(1));
    Start();
    RunAutomaticSearch(AnswerNo);
    TfrmMain& f = *frmMain;
    const ui::TRect design = f.BoundsRect();
    const auto before = Places(f);
    for (const bool sizeFirst : {true, false}) {
        ui::UserChangeWindowState(f, ui::wsMaximized, {-8, -8, 1408, 908});
        ASSERT_TRUE(layout::IsMaximized);
        if (sizeFirst) {
            EXPECT_TRUE(ui::UserResizeForm(f, design.Width(), design.Height()));
        }
        ui::Application.RunHandler([&f] { f.SetWindowState(ui::wsNormal); });
        if (!sizeFirst) {
            ui::UserResizeForm(f, design.Width(), design.Height());
        }
        const char* order = sizeFirst ? "size first" : "state first";
        EXPECT_FALSE(layout::IsMaximized) << order;
        EXPECT_EQ(f.BoundsRect(), design) << order;
        EXPECT_THAT(MovedSince(before, f), ::testing::IsEmpty()) << order;
    }
}

TEST_F(WorkflowTest, ProgramEntryRunsTheLoopAndReturnsZero) {
    WriteSettings("0");
    ::setenv("ORVALE_SERIAL_MAP", "", 1);
    bool shown = false;
    bool dialogMade = false;
    backend.PostStep([&] {
        shown = frmMain->Visible() && frmMain->pnSelect->Showing();
        // The dialog made at start is never shown.
        dialogMade = frmMasterSetting != nullptr && !frmMasterSetting->Visible() && frmNewAddr != nullptr;
    });
    backend.PostStep([&] { ui::UserCloseForm(*frmMain); });
    EXPECT_EQ(ProgramEntry(), 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogMade);
    EXPECT_EQ(Workflow.main.InfoThread, nullptr);
    EXPECT_EQ(frmMain, nullptr);
    EXPECT_EQ(ui::Application.ComponentCount(), 0);
}

} // namespace
