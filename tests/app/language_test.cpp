// The language choice: the first-launch combo and the language panel under the flag button.
#include "workflow_fixture.h"

#include "app/program_entry.h"
#include "app/workflow_state.h"
#include "platform/services/file_system.h"
#include "platform/services/ini_file.h"
#include "texts/text_variables.h"
#include "ui/user_input.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads the raw bytes, so a test can compare the whole file and not just the parsed value. The
// bound is twice ReadLimit because the TooLarge case writes a file slightly longer than ReadLimit
// and still expects to get it back complete. The path is relative, so the working directory has to
// be the test's run folder.
std::string SettingsText() {
    std::string text;
    platform::ReadFileText("Settings.ini", text, 2 * platform::ReadLimit);
    return text;
}

// Goes through the ini parser, unlike SettingsText. The default of -1 is a number that no case
// expects, so a missing file or key can't pass for a stored 0.
std::int32_t StoredLanguage() {
    return platform::IniFile("Settings.ini").Read().ReadInteger("General", "Language", -1);
}

// Shows the control and every panel above it, as the screen that holds it would.
void ShowOnScreen(ui::TControl& control) {
    // Stops before frmMain, so the form's own visibility is left alone. The null check ends the
    // walk for a control whose parents don't lead to the form.
    for (ui::TControl* c = &control; c != nullptr && c != frmMain; c = c->Parent()) {
        c->Show();
    }
}

// A caption that each block writes in its own words (the Korean block leaves most others alone).
struct BlockMark {
    const char* AboutSensor; // sLabel1
    int SpeedCaptionRise;    // cbSpeed.Top - lbSpeed.Top of the language's layout block
};
// English and Korean share the rise of 8, so only the caption tells these two apart. The other
// pairs differ in both fields.
constexpr BlockMark English{"About sensor", 8};
constexpr BlockMark German{"Sensorangaben", 18};
constexpr BlockMark French{"À propos de la barrière", 0};
constexpr BlockMark Korean{"센서 정보", 8};

// Root may write a read-only file, so a test of the refusal runs as a user the permissions bind. As
// root, the test's body runs in a child that has given the folder to nobody and become nobody;
// the child prints its own failures and ends when this object goes (also after a failed ASSERT),
// and the parent fails on the child's exit status. Otherwise the body runs here.
class AsUnprivilegedUser {
public:
    // For root this constructor returns in two processes. The child returns straight after the
    // fork to run the test's body, while the parent stays in here until the child has ended and
    // returns with parent set. For any other user it returns at once with child at -1 and parent
    // false, and the body runs in the one process.
    explicit AsUnprivilegedUser(const std::filesystem::path& folder) {
        if (::geteuid() != 0) {
            return;
        }
        const passwd* nobody = ::getpwnam("nobody");
        // ADD_FAILURE records the failure but doesn't leave the function. Setting parent makes the
        // caller skip the body, which would otherwise run as root. The destructor does nothing
        // here because child is still -1.
        if (nobody == nullptr) {
            ADD_FAILURE() << "no user nobody to run as";
            parent = true;
            return;
        }
        // This has to happen while the process is still root, as the child gives up the right to
        // change owners. lchown changes a link itself and not its target. The iterator doesn't
        // yield the folder itself, so that gets its own call; its owner needs it to create and
        // replace files there.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            ::lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid);
        }
        ::lchown(folder.c_str(), nobody->pw_uid, nobody->pw_gid);
        // Output still buffered at the fork would be copied into the child and printed a second
        // time when the child flushes in the destructor.
        std::fflush(stdout);
        child = ::fork();
        if (child == 0) {
            // The groups go first and the user last: once setuid has dropped root, the process may
            // no longer change its groups. A failure leaves with status 2, so the parent can tell
            // it from a failed check, which gives 1.
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                ::setuid(nobody->pw_uid) != 0) {
                ::_exit(2);
            }
            return;
        }
        // Set before the wait, so the parent skips the body on each path out of here, including a
        // failed fork.
        parent = true;
        int status = 0;
        // Blocks until the child has run the whole body and left through the destructor. A
        // negative child means the fork failed and there is nobody to wait for.
        if (child < 0 || ::waitpid(child, &status, 0) != child) {
            ADD_FAILURE() << "no child to run as nobody";
            return;
        }
        // A child killed by a signal has no exit status. It fails this check too, and the message
        // then shows -1.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "as nobody: " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
            << " (1: a check failed, 2: the user could not be changed)";
    }
    ~AsUnprivilegedUser() {
        // Only the forked child holds 0 here. _exit doesn't flush stdio, so the failure messages
        // must be flushed first. It also skips the fixture's teardown and the remaining tests,
        // which would otherwise run a second time in the child. HasFailure turns the child's own
        // results into the status the parent checks.
        if (child == 0) {
            std::fflush(stdout);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
    }
    // The destructor of a copy would end the child process in the middle of the test.
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

    // Whether this is the process that only waited: the body is not its to run.
    bool Parent() const { return parent; }

private:
    // 0 in the child, the child's process id in the waiting parent, and -1 when there was no fork
    // or the fork failed.
    pid_t child = -1;
    bool parent = false;
};

class LanguageTest : public WorkflowTest {
protected:
    // A start with Settings.ini holding the value, on a screen with the top bar (after the setup
    // question).
    void StartWithTopBar(const std::string& languageValue) {
        // The file has to be there before Start, which takes the language from it.
        WriteSettings(languageValue);
        Start();
        frmMain->sPanel1->Show();
    }

    // The flag button toggles the panel, so call this only while the panel is closed; otherwise
    // the click closes it and the next check fails. A failed ASSERT returns from this helper only,
    // and the calling test goes on.
    void OpenPanel() {
        ASSERT_TRUE(ui::UserClick(*frmMain->sbtLang));
        ASSERT_TRUE(Workflow.main.LanguagePanelShown);
        ASSERT_TRUE(frmMain->sPanel13->Visible());
    }

    // Marks that only a new text and a new layout put right.
    void Spoil() {
        // ExpectBlock measures the distance between cbSpeed and lbSpeed. With lbSpeed at -100 and
        // cbSpeed where it was, the difference is far from 0, 8 or 18, so the check passes only if
        // the layout has been applied again.
        frmMain->lbSpeed->SetTop(-100);
        frmMain->lbAddress2->SetCaption("stale");
    }

    // The caption shows which text block was loaded and the distance shows which layout block was
    // applied. With German, for instance, cbSpeed's Top must be 18 more than lbSpeed's.
    void ExpectBlock(const BlockMark& mark) {
        EXPECT_EQ(frmMain->sLabel1->Caption(), mark.AboutSensor);
        EXPECT_EQ(frmMain->cbSpeed->Top() - frmMain->lbSpeed->Top(), mark.SpeedCaptionRise);
    }
};

struct ButtonCase {
    const char* Name;
    // A pointer to member, because the case table is built before any form exists. The test joins
    // it to the live frmMain when it clicks.
    ui::TsSpeedButton* TfrmMainDesign::*Button;
    // Differs from the expected Language in every row but the two Portugal ones, so a click
    // without effect would be noticed. It is text and not a number so that a row can use a form
    // such as 0x2.
    const char* StartValue; // Language in Settings.ini at start
    std::string Flag;
    std::int32_t Language;
    BlockMark Block;
};

// googletest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.Name;
}

class LanguageButtons : public LanguageTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LanguageButtons, FlagNumberTextsSettingAndLayout) {
    const ButtonCase& c = GetParam();
    StartWithTopBar(c.StartValue);
    OpenPanel();
    // Done after the panel is open, so that only the click on the language button can put the
    // marks right.
    Spoil();

    ASSERT_TRUE(ui::UserClick(*((*frmMain).*c.Button)));

    // The name is compared as the program spells it, with a backslash. The Empty check after it
    // shows that a picture was really loaded under that name.
    EXPECT_EQ(frmMain->sbtLang->Glyph().FileName(), c.Flag);
    EXPECT_FALSE(frmMain->sbtLang->Glyph().Empty());
    EXPECT_EQ(Workflow.main.Language, c.Language);
    EXPECT_FALSE(Workflow.main.LanguagePanelShown);
    EXPECT_FALSE(frmMain->sPanel13->Visible());
    ExpectBlock(c.Block);
    EXPECT_EQ(frmMain->lbAddress2->Caption(), texts::TxtOneSensor);
    // Written as a plain decimal number, also when it did not change.
    EXPECT_EQ(SettingsText(), "[General]\nLanguage=" + std::to_string(c.Language) + "\n");
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// Spain and China get their own flag, but the number 0 and the English block. Portugal changes the
// flag alone: a start value of 0x2 is read as 2, the German block stays, and the file then holds
// Language=2.
INSTANTIATE_TEST_SUITE_P(
    Panel, LanguageButtons,
    ::testing::Values(
        ButtonCase{"English", &TfrmMainDesign::sbtEnglish, "2", "image\\28flag_great_britain.bmp", 0,
                   English},
        ButtonCase{"Deutsch", &TfrmMainDesign::sbtDeuutsch, "0", "image\\28flag_germany.bmp", 2, German},
        ButtonCase{"France", &TfrmMainDesign::sbtFrance, "0", "image\\28flag_france.bmp", 3, French},
        ButtonCase{"Espania", &TfrmMainDesign::sbtEspania, "2", "image\\28flag_spain.bmp", 0, English},
        // Keeps the number it finds, and writes it again in its plain form.
        ButtonCase{"PortugalAfterGerman", &TfrmMainDesign::sbtPortugal, "0x2", "image\\28flag_portugal.bmp",
                   2, German},
        ButtonCase{"PortugalAfterKorean", &TfrmMainDesign::sbtPortugal, "7", "image\\28flag_portugal.bmp", 7,
                   Korean},
        ButtonCase{"China", &TfrmMainDesign::sbtChina, "3", "image\\28flag_china.bmp", 0, English},
        ButtonCase{"Korean", &TfrmMainDesign::sbtKorean, "0", "image\\28flag_south_korea.bmp", 7, Korean}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.Name); });

TEST_F(LanguageTest, RussianButtonStaysHiddenAndDoesNothing) {
    StartWithTopBar("0");
    OpenPanel();
    EXPECT_FALSE(frmMain->sbtRussian->Visible());
    // The handler is called directly because the button is hidden and a user couldn't click it.
    // The panel staying open shows that the steps shared by the other language buttons didn't run.
    frmMain->sbtRussianClick(frmMain->sbtRussian);
    EXPECT_EQ(Workflow.main.Language, 0);
    EXPECT_TRUE(Workflow.main.LanguagePanelShown);
}

TEST_F(LanguageTest, HintFollowsTheSensorCountInTheNewLanguage) {
    StartWithTopBar("0");
    for (const std::int32_t count : {0, 1, 2, 5}) {
        // The count is set before the click, since the click is what writes the hint. Counts 0 and
        // 1 give the text for one sensor, 2 and 5 the text for choosing one. Each choice closes
        // the panel, so OpenPanel can open it again in the next round; from the second round on,
        // German is chosen while already active.
        Workflow.main.SensorCount = count;
        OpenPanel();
        ASSERT_TRUE(ui::UserClick(*frmMain->sbtDeuutsch));
        EXPECT_EQ(frmMain->lbAddress2->Caption(), count > 1
                                                      ? "Wählen Sie einen notwendigen Sensor zum Einstellen"
                                                      : "Ein Sensor ist angeschlossen")
            << count;
    }
}

TEST_F(LanguageTest, MissingFlagPictureStopsTheChoiceBeforeAnythingChanges) {
    StartWithTopBar("0");
    // Removed only after the start, so the start itself still has all its pictures.
    runDir.RemoveFile("image/28flag_germany.bmp");
    const std::string settingsBefore = SettingsText();
    OpenPanel();
    Spoil();

    // The click itself still counts as delivered. The failure shows up as the one error box.
    ASSERT_TRUE(ui::UserClick(*frmMain->sbtDeuutsch));

    ASSERT_EQ(backend.ErrorBoxes().size(), 1u);
    EXPECT_EQ(Workflow.main.Language, 0);
    EXPECT_TRUE(Workflow.main.LanguagePanelShown);
    EXPECT_TRUE(frmMain->sPanel13->Visible());
    EXPECT_EQ(frmMain->sLabel1->Caption(), English.AboutSensor);
    // The two marks from Spoil must survive here, so neither the texts nor the layout may have
    // been touched. That is why ExpectBlock isn't used.
    EXPECT_EQ(frmMain->lbSpeed->Top(), -100);
    EXPECT_EQ(frmMain->lbAddress2->Caption(), "stale");
    EXPECT_EQ(SettingsText(), settingsBefore);
}

TEST_F(LanguageTest, SettingThatCannotBeWrittenStillChangesTheWindowAndIsReported) {
    StartWithTopBar("3");
    // A folder in the file's place: reading and replacing it both fail.
    runDir.RemoveFile("Settings.ini");
    // Put in place after the start, so the program has already read 3 and the change to 2 can be
    // seen.
    std::filesystem::create_directory(runDir.Path() / "Settings.ini");
    OpenPanel();
    Spoil();

    ASSERT_TRUE(ui::UserClick(*frmMain->sbtDeuutsch));

    ASSERT_EQ(backend.ErrorBoxes().size(), 1u);
    EXPECT_NE(backend.ErrorBoxes()[0].find("Settings.ini"), std::string::npos);
    EXPECT_EQ(Workflow.main.Language, 2);
    EXPECT_FALSE(Workflow.main.LanguagePanelShown);
    // The window changes although the number couldn't be stored, in contrast to a missing picture,
    // which stops the choice entirely.
    ExpectBlock(German);
    EXPECT_EQ(frmMain->lbAddress2->Caption(), "Ein Sensor ist angeschlossen");
    EXPECT_TRUE(std::filesystem::is_directory(runDir.Path() / "Settings.ini"));
}

TEST_F(LanguageTest, SpanishFlagLastsUntilTheNextConnection) {
    // The port has to exist for the manual try further down.
    bus.AddPort("COM3");
    WriteSettings("0");
    Start();
    frmMain->sPanel1->Show();
    OpenPanel();
    ASSERT_TRUE(ui::UserClick(*frmMain->sbtEspania));
    EXPECT_EQ(frmMain->sbtLang->Glyph().FileName(), "image\\28flag_spain.bmp");

    // The Spanish button stored the number 0, so when the connection attempt finishes the window,
    // the flag is the one that belongs to 0, the British one.
    RunManualTry("COM3", "5"); // no sensor there; the window is finished all the same
    EXPECT_TRUE(frmMain->lbNotFound->Visible());
    EXPECT_EQ(frmMain->sbtLang->Glyph().FileName(), "image\\28flag_great_britain.bmp");
}

// --- the language panel ---

TEST_F(LanguageTest, FlagButtonTogglesThePanel) {
    StartWithTopBar("0");
    EXPECT_FALSE(frmMain->sPanel13->Visible());
    ASSERT_TRUE(ui::UserClick(*frmMain->sbtLang));
    EXPECT_TRUE(frmMain->sPanel13->Visible());
    EXPECT_TRUE(Workflow.main.LanguagePanelShown);
    ASSERT_TRUE(ui::UserClick(*frmMain->sbtLang));
    EXPECT_FALSE(frmMain->sPanel13->Visible());
    EXPECT_FALSE(Workflow.main.LanguagePanelShown);
    // Opening the panel alone changes nothing else.
    EXPECT_EQ(Workflow.main.Language, 0);
    EXPECT_EQ(SettingsText(), "[General]\nLanguage=0\n");
}

struct CloserCase {
    const char* Name;
    // A plain function rather than a pointer to member, because the controls have different types
    // and the table needs one common type.
    ui::TControl& (*Control)(TfrmMainDesign& form);
    bool Closes;
};

// Makes one function per member, all with the same signature, each returning its control as the
// base type. The form's pointer is followed only when the test calls the function, so the form
// must exist by then.
template <auto Member> ui::TControl& Get(TfrmMainDesign& form) {
    return *(form.*Member);
}

void PrintTo(const CloserCase& c, std::ostream* os) {
    *os << c.Name;
}

class PanelClosers : public LanguageTest, public ::testing::WithParamInterface<CloserCase> {};

TEST_P(PanelClosers, ClickClosesTheOpenPanelOrLeavesIt) {
    const CloserCase& c = GetParam();
    StartWithTopBar("0");
    ui::TControl& control = c.Control(*frmMain);
    // A control may sit on a panel that is hidden after the start, and the click has to reach it.
    ShowOnScreen(control);
    // A closer with the panel already hidden does nothing.
    ASSERT_TRUE(ui::UserClick(control));
    EXPECT_FALSE(Workflow.main.LanguagePanelShown);
    EXPECT_FALSE(frmMain->sPanel13->Visible());

    OpenPanel();
    ASSERT_TRUE(ui::UserClick(control));
    // The flag in the state and the panel's visibility are checked separately, as they must always
    // agree. With Closes false both must still be true after the click.
    EXPECT_EQ(Workflow.main.LanguagePanelShown, !c.Closes);
    EXPECT_EQ(frmMain->sPanel13->Visible(), !c.Closes);
    EXPECT_EQ(Workflow.main.Language, 0);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// The rows with false make sure that the panel doesn't simply close on any click.
INSTANTIATE_TEST_SUITE_P(
    Panel, PanelClosers,
    ::testing::Values(CloserCase{"shState", &Get<&TfrmMainDesign::shState>, true},
                      CloserCase{"shStatus", &Get<&TfrmMainDesign::shStatus>, true},
                      CloserCase{"lbState", &Get<&TfrmMainDesign::lbState>, true},
                      CloserCase{"sPanel12", &Get<&TfrmMainDesign::sPanel12>, true},
                      CloserCase{"sLabel1", &Get<&TfrmMainDesign::sLabel1>, true},
                      CloserCase{"sPanel16", &Get<&TfrmMainDesign::sPanel16>, true},
                      CloserCase{"sPanel14", &Get<&TfrmMainDesign::sPanel14>, true},
                      CloserCase{"PanelNumberChange", &Get<&TfrmMainDesign::PanelNumberChange>, true},
                      CloserCase{"sPanel15", &Get<&TfrmMainDesign::sPanel15>, true},
                      CloserCase{"sLabel7", &Get<&TfrmMainDesign::sLabel7>, true},
                      // Bound to the empty handler: the panel stays open.
                      CloserCase{"lbStatus", &Get<&TfrmMainDesign::lbStatus>, false},
                      CloserCase{"sPanel6", &Get<&TfrmMainDesign::sPanel6>, false},
                      CloserCase{"lbAddress", &Get<&TfrmMainDesign::lbAddress>, false}),
    [](const ::testing::TestParamInfo<CloserCase>& info) { return std::string(info.param.Name); });

// --- the first launch ---

struct ComboCase {
    const char* Name;
    int Item; // -1: the field changed with no item chosen
    std::int32_t Language;
    BlockMark Block;
    const char* SearchChoice; // lbSelect
};

void PrintTo(const ComboCase& c, std::ostream* os) {
    *os << c.Name;
}

class FirstLaunchCombo : public LanguageTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(FirstLaunchCombo, ChoiceStoresTheNumberAndLeadsToTheSearchChoice) {
    const ComboCase& c = GetParam();
    // No settings are written first, which is what brings up the language combo.
    Start();
    ASSERT_TRUE(frmMain->cbLanguage->Visible());
    // The combo, unlike the flag buttons, must leave the picture on the flag button as it was; the
    // last checks compare against this name.
    const std::string glyphBefore = frmMain->sbtLang->Glyph().FileName();
    frmMain->lbAddress2->SetCaption("stale");

    if (c.Item >= 0) {
        ASSERT_TRUE(ui::UserPickItem(*frmMain->cbLanguage, c.Item));
    } else {
        // Raises the change event without selecting an item, the NoItem case, which must end up as
        // language 0.
        frmMain->cbLanguage->Change();
    }

    EXPECT_EQ(Workflow.main.Language, c.Language);
    // For the rows that expect 0 this also proves that something was written, because a missing
    // value would read as -1.
    EXPECT_EQ(StoredLanguage(), c.Language);
    EXPECT_FALSE(frmMain->lbLanguage->Visible());
    EXPECT_FALSE(frmMain->cbLanguage->Visible());
    EXPECT_TRUE(frmMain->pnSelect->Showing());
    EXPECT_EQ(frmMain->lbSelect->Caption(), c.SearchChoice);
    ExpectBlock(c.Block);
    // The search choice is laid out, centred on its panel.
    EXPECT_EQ(frmMain->btSelectNext->Left(),
              (frmMain->pnSelect->Width() - frmMain->btSelectNext->Width()) / 2);
    EXPECT_EQ(frmMain->lbAddress2->Caption(), texts::TxtOneSensor);
    EXPECT_EQ(frmMain->sbtLang->Glyph().FileName(), glyphBefore);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// The item's position isn't the language number: item 1 gives 2 and item 2 gives 3, while items 3
// to 5 fall back to 0 with the English block. The German and French rows expect an English
// sentence on lbSelect, worded differently from the one for language 0.
INSTANTIATE_TEST_SUITE_P(
    FirstLaunch, FirstLaunchCombo,
    ::testing::Values(ComboCase{"English", 0, 0, English, "Select a search method"},
                      ComboCase{"Deutsch", 1, 2, German, "Choose the method of searching the sensors"},
                      ComboCase{"Francais", 2, 3, French, "Choose the method of searching the sensors"},
                      ComboCase{"Espanol", 3, 0, English, "Select a search method"},
                      ComboCase{"Portugues", 4, 0, English, "Select a search method"},
                      ComboCase{"Chinese", 5, 0, English, "Select a search method"},
                      ComboCase{"NoItem", -1, 0, English, "Select a search method"}),
    [](const ::testing::TestParamInfo<ComboCase>& info) { return std::string(info.param.Name); });

TEST_F(LanguageTest, FirstChoiceCreatesTheFileSoTheNextStartAsksNoMore) {
    Start();
    ASSERT_FALSE(std::filesystem::exists(runDir.Path() / "Settings.ini"));
    ASSERT_TRUE(ui::UserPickItem(*frmMain->cbLanguage, 2));
    EXPECT_EQ(SettingsText(), "[General]\nLanguage=3\n");

    // Stands in for a new run of the program. With the workflow state, the application and the
    // texts cleared, the 3 checked below can only come from the file.
    ResetWorkflowState();
    ui::Application.ResetState();
    texts::ClearTextVariables();
    Start();
    EXPECT_FALSE(frmMain->cbLanguage->Visible());
    EXPECT_TRUE(frmMain->pnSelect->Visible());
    EXPECT_EQ(Workflow.main.Language, 3);
}

TEST_F(LanguageTest, FirstChoiceThatCannotBeStoredStillLeadsToTheSearchChoice) {
    // Made before the start this time, so no language can be read and the combo appears; storing
    // the choice then fails as well.
    std::filesystem::create_directory(runDir.Path() / "Settings.ini");
    Start();
    ASSERT_TRUE(frmMain->cbLanguage->Visible());

    ASSERT_TRUE(ui::UserPickItem(*frmMain->cbLanguage, 1));

    ASSERT_EQ(backend.ErrorBoxes().size(), 1u);
    EXPECT_EQ(Workflow.main.Language, 2);
    EXPECT_FALSE(frmMain->cbLanguage->Visible());
    EXPECT_TRUE(frmMain->pnSelect->Showing());
    ExpectBlock(German);
    EXPECT_EQ(frmMain->lbAddress2->Caption(), "Ein Sensor ist angeschlossen");
}

// --- odd Settings.ini files ---

// The choice made the way the start offers it: the combo when the file gave no language, the
// German flag otherwise.
void ChooseGerman() {
    // Works after any start, whether or not the file gave a language. In both branches the result
    // is language 2. A failed ASSERT returns only from this function, so the checks in the calling
    // test still run.
    if (frmMain->cbLanguage->Visible()) {
        ASSERT_TRUE(ui::UserPickItem(*frmMain->cbLanguage, 1));
        return;
    }
    // The flag button is on the top bar, which has to be shown before a click can reach it.
    frmMain->sPanel1->Show();
    ASSERT_TRUE(ui::UserClick(*frmMain->sbtLang));
    ASSERT_TRUE(ui::UserClick(*frmMain->sbtDeuutsch));
}

struct UnreadCase {
    const char* Name;
    std::string Bytes;
    const char* Reason; // the box's words after the file's name
};

void PrintTo(const UnreadCase& c, std::ostream* os) {
    *os << c.Name;
}

class UnreadSettings : public LanguageTest, public ::testing::WithParamInterface<UnreadCase> {};

// What cannot be edited safely stays byte for byte, the box says why, and the choice holds for
// this run.
TEST_P(UnreadSettings, StayByteForByteAndTheChoiceHoldsForTheRun) {
    runDir.WriteFile("Settings.ini", GetParam().Bytes);
    Start();

    ChooseGerman();

    ASSERT_EQ(backend.ErrorBoxes().size(), 1u);
    EXPECT_TRUE(backend.ErrorBoxes()[0].starts_with("Unable to write to ")) << backend.ErrorBoxes()[0];
    // Only the beginning and the end of the message are compared, because the path between them
    // depends on the run folder.
    EXPECT_TRUE(backend.ErrorBoxes()[0].ends_with(std::string("/Settings.ini: ") + GetParam().Reason))
        << backend.ErrorBoxes()[0];
    EXPECT_EQ(SettingsText(), GetParam().Bytes);
    // The running program uses German even though the file still holds its old bytes.
    EXPECT_EQ(Workflow.main.Language, 2);
    ExpectBlock(German);
}

using namespace std::string_literals;
// The s suffix keeps the bytes after a NUL, where a plain literal would be cut at the first one.
// In the UTF-16 row the digit 3 is written as \x33 because \03 would be read as a single octal
// escape. TooLarge is 22 bytes over ReadLimit. TooLargeOnceWritten is 13 + ReadLimit - 20, so 7
// bytes under it, and the new heading and language line need more than that.
INSTANTIATE_TEST_SUITE_P(
    Settings, UnreadSettings,
    ::testing::Values(
        UnreadCase{"NulByte", "[General]\nLanguage=3\n\0\n[Other]\nKept=1\n"s, "it holds a NUL byte"},
        UnreadCase{"Utf16", "\xFF\xFE[\0G\0e\0n\0e\0r\0a\0l\0]\0\n\0L\0a\0n\0g\0u\0a\0g\0e\0=\0\x33\0\n\0"s,
                   "it is written in UTF-16"},
        // Read as no file at all: the first-launch prompt asks.
        UnreadCase{"TooLarge", "[General]\nLanguage=3\n;" + std::string(platform::ReadLimit, ' '),
                   "File too large"},
        // Fits as it is, but not with the new section.
        UnreadCase{"TooLargeOnceWritten", "[Other]\nKept=" + std::string(platform::ReadLimit - 20, 'x'),
                   "File too large"}),
    [](const ::testing::TestParamInfo<UnreadCase>& info) { return std::string(info.param.Name); });

struct EditedCase {
    const char* Name;
    std::string Before;
    std::string After; // German chosen
};

void PrintTo(const EditedCase& c, std::ostream* os) {
    *os << c.Name;
}

class HandEditedSettings : public LanguageTest, public ::testing::WithParamInterface<EditedCase> {};

// A file edited by hand keeps every byte but the language's value, and the choice is stored.
TEST_P(HandEditedSettings, ChoiceChangesOnlyTheValue) {
    runDir.WriteFile("Settings.ini", GetParam().Before);
    Start();
    // Each file has to be understood as language 3 at the start, despite its odd form. Only then
    // does the 2 afterwards show a change.
    EXPECT_EQ(Workflow.main.Language, 3);

    ChooseGerman();

    EXPECT_TRUE(backend.ErrorBoxes().empty());
    EXPECT_EQ(SettingsText(), GetParam().After);
    EXPECT_EQ(StoredLanguage(), 2);
}

// The bytes before the heading, the CRLF line ends and the spaces around the equals sign all stay.
// In the last row Language appears twice: the first one counts when reading and is the one
// changed, from 3 to 2, while the 7 stays.
INSTANTIATE_TEST_SUITE_P(
    Settings, HandEditedSettings,
    ::testing::Values(
        EditedCase{"WindowsLineEnds", "\xEF\xBB\xBF[General]\r\nLanguage=3\r\n\r\n[Other]\r\nKept=1\r\n",
                   "\xEF\xBB\xBF[General]\r\nLanguage=2\r\n\r\n[Other]\r\nKept=1\r\n"},
        EditedCase{"CommentAsTheLastLine", "[General]\nLanguage=3\n; changed on site 2026-05-01",
                   "[General]\nLanguage=2\n; changed on site 2026-05-01"},
        EditedCase{"LineWithoutEquals", "[General]\nLanguage = 3\nkeep me\n",
                   "[General]\nLanguage = 2\nkeep me\n"},
        EditedCase{"TextAfterTheHeading", "[General] ; set by the installer\nLanguage=3\nLanguage=7\n",
                   "[General] ; set by the installer\nLanguage=2\nLanguage=7\n"}),
    [](const ::testing::TestParamInfo<EditedCase>& info) { return std::string(info.param.Name); });

TEST_F(LanguageTest, ReadOnlySettingIsRefusedAndTheChoiceHoldsForTheRun) {
    // Must come first, so that the settings file is created by the unprivileged user, and must be
    // a named object: a temporary would be destroyed at once and end the child before the body
    // ran.
    const AsUnprivilegedUser unprivileged(runDir.Path());
    if (unprivileged.Parent()) {
        return;
    }
    WriteSettings("3");
    const std::filesystem::path file = runDir.Path() / "Settings.ini";
    // Set only after WriteSettings has written the file, since from here on its owner may no
    // longer write to it.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    Start();

    ChooseGerman();

    ASSERT_EQ(backend.ErrorBoxes().size(), 1u);
    // Replacing a file by renaming needs rights on the folder only, not on the file. Unchanged
    // bytes and permissions show that the program didn't get around the read-only mark in that
    // way.
    EXPECT_EQ(SettingsText(), "[General]\nLanguage=3\n");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read);
    EXPECT_EQ(Workflow.main.Language, 2);
}

TEST_F(LanguageTest, SettingBehindALinkIsWrittenThroughIt) {
    runDir.WriteFile("shared/Settings.ini", "[General]\nLanguage=3\n[Other]\nKept=1\n");
    // A relative target is resolved from the folder that holds the link, so this points to
    // shared/Settings.ini inside the run folder.
    std::filesystem::create_symlink("shared/Settings.ini", runDir.Path() / "Settings.ini");
    Start();
    EXPECT_EQ(Workflow.main.Language, 3);

    ChooseGerman();

    EXPECT_TRUE(backend.ErrorBoxes().empty());
    // Renaming a new file over the link's name would have left a plain file here and the shared
    // one unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(runDir.Path() / "Settings.ini"));
    // Reads the target by its own path, so the values can't come from a file that took the link's
    // place. Kept shows that the other section survived the write.
    const platform::IniValues target =
        platform::IniFile((runDir.Path() / "shared/Settings.ini").string()).Read();
    EXPECT_EQ(target.ReadInteger("General", "Language", -1), 2);
    EXPECT_EQ(target.ReadInteger("Other", "Kept", -1), 1);
}

} // namespace
