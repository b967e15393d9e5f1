// The monitoring screen's number change and the number dialog, with the polling thread running.
#include "workflow_fixture.h"

#include "setup_test_support.h"

#include "app/frm_new_addr.h"
#include "app/number_change.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "texts/text_variables.h"
#include "ui/application.h"
#include "ui/user_input.h"

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds the line in the text form that Frames records, so that the two can be compared as
// strings. ParameterRequest(3, 0, 12) is the request that gives sensor 3 the number 12.
std::string ParameterRequest(std::uint8_t address, std::uint8_t parameter, std::uint8_t value) {
    return RequestLine(9600, {address, 0x00, parameter, value, 0, 0, 0});
}

// Sensors 3 and 7 on the line; the search takes 3, the answer No starts the polls.
class NumberChangeTest : public WorkflowTest {
protected:
    NumberChangeTest() : line(bus.AddPort("COM3")) {
        line.AddSensor(SimulatedSensor(3, 26));
        line.AddSensor(SimulatedSensor(7, 26));
    }
    // The settings must be written before Start, which is when the language is read. The two
    // assertions at the end fix what the tests build on: the polls are running and sensor 3 is the
    // current one.
    void StartMonitoring(const std::string& language = "0") {
        WriteSettings(language);
        Start();
        RunAutomaticSearch(AnswerNo);
        ASSERT_TRUE(Workflow.main.InfoThread->Started());
        ASSERT_EQ(CurrentAddress(), 3);
    }
    std::vector<std::string> Messages() const { return MessageTexts(backend); }
    // The parameter writes on the line (polls and other requests left out).
    std::vector<std::string> ParameterWrites() const {
        std::vector<std::string> writes;
        for (const std::string& request : Starting(Frames("COM3"), "request 9600")) {
            // The address takes two characters and a separator after the prefix, so the offset of
            // 3 lands on the second byte. That byte is 00 in a parameter write, as
            // ParameterRequest builds it.
            if (request.substr(std::string("request 9600 8N1 ").size() + 3, 2) == "00") {
                writes.push_back(request);
            }
        }
        return writes;
    }

    sim::SensorLine& line;
};

TEST_F(NumberChangeTest, EditingLookKeyFilterAndAbandon) {
    StartMonitoring();
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(ui::UserClick(*f.btChangeAddr));
    EXPECT_TRUE(f.btOk->Visible() && f.btCancel->Visible());
    EXPECT_FALSE(f.btChangeAddr->Visible());
    EXPECT_FALSE(f.btOk->Enabled());
    EXPECT_EQ(f.lbAddr2->Caption(), texts::TxtCurrentNumberIs + "3" + texts::TxtEnterNewNumber);
    EXPECT_EQ(f.lbAddr2->Font().Size(), 10);
    EXPECT_EQ(f.lbAddr2->Width(), 150);
    EXPECT_EQ(f.lbAddr2->Left(), 18);
    EXPECT_TRUE(f.edAddr->Enabled());
    EXPECT_EQ(f.edAddr->Text(), "");
    EXPECT_EQ(f.ActiveControl(), f.edAddr);

    // 4 is accepted as it stands, but the 5 would make 45, which is above the highest number, so
    // the edit shows 31 instead.
    ASSERT_TRUE(ui::UserType(*f.edAddr, "4"));
    EXPECT_TRUE(f.btOk->Enabled());
    ASSERT_TRUE(ui::UserType(*f.edAddr, "5"));
    EXPECT_EQ(f.edAddr->Text(), "31");
    // Letters, signs and spaces are dropped at the key press, before they can reach the text.
    ASSERT_TRUE(ui::UserType(*f.edAddr, "a-+ "));
    EXPECT_EQ(f.edAddr->Text(), "31");
    // Key 8 is backspace. It must pass the key filter, and it leaves 3 for the digits that follow.
    ASSERT_TRUE(ui::UserKeyPress(*f.edAddr, 8));
    ASSERT_TRUE(ui::UserType(*f.edAddr, "05"));
    EXPECT_EQ(f.edAddr->Text(), "31"); // 3, 30, then 305 is above 31
    f.edAddr->SetText("05");           // leading zeros are kept
    EXPECT_EQ(f.edAddr->Text(), "05");
    f.edAddr->SetText("");
    EXPECT_FALSE(f.btOk->Enabled());

    // Cancel has to undo both halves of the editing state: the label's font, width, position and
    // caption, and the edit's text, which returns to the sensor's number without a parameter
    // write.
    ASSERT_TRUE(ui::UserClick(*f.btCancel));
    EXPECT_FALSE(f.btOk->Visible() || f.btCancel->Visible());
    EXPECT_TRUE(f.btChangeAddr->Visible());
    EXPECT_EQ(f.lbAddr2->Font().Height(), 18);
    EXPECT_EQ(f.lbAddr2->Width(), 121);
    EXPECT_EQ(f.lbAddr2->Left(), 44);
    EXPECT_EQ(f.lbAddr2->Caption(), texts::TxtCurrentNumber);
    EXPECT_FALSE(f.edAddr->Enabled());
    EXPECT_EQ(f.edAddr->Text(), "3");
    EXPECT_THAT(ParameterWrites(), IsEmpty());
}

// The first fields set up the case; those from Message on describe the state expected after the
// confirmation. Written says that the request went out, not that the sensor took the number:
// SilentSensor has Written true and still ends with address 3.
struct ConfirmCase {
    const char* Name;
    const char* Entered; // set as pasted text would be
    bool Silent;
    const std::string* Message; // nullptr: none
    std::vector<std::string> Items;
    int Selected;
    std::uint16_t Address;
    const char* Shown;
    bool Written;
    std::uint16_t StatusNumber; // in status panel 2 afterwards
};

void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << c.Name;
}

class Confirmations : public NumberChangeTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(Confirmations, CheckWriteAndCombo) {
    const ConfirmCase& c = GetParam();
    StartMonitoring();
    TfrmMain& f = *frmMain;
    // The sensor falls silent only after the search has found it and the polls have started, so
    // the number change is what meets the silence.
    if (c.Silent) {
        line.Script(3, sim::Fault::Silence());
    }
    ASSERT_EQ(f.StatusBar1->Panels()[2].Text(), texts::TxtUniqueNumber + "3");
    ASSERT_TRUE(ui::UserClick(*f.btChangeAddr));
    f.edAddr->SetText(c.Entered);
    // The handler is called directly because the Empty row leaves btOk disabled, and that row must
    // reach the handler's own check as well.
    ui::Application.RunHandler([&] { f.btOkClick(f.btOk); });

    if (c.Message != nullptr) {
        EXPECT_THAT(Messages(), ElementsAre(*c.Message));
    } else {
        EXPECT_THAT(Messages(), IsEmpty());
    }
    EXPECT_EQ(Items(*f.cbAddress), c.Items);
    EXPECT_EQ(f.cbAddress->ItemIndex(), c.Selected);
    EXPECT_EQ(CurrentAddress(), c.Address);
    EXPECT_EQ(f.edAddr->Text(), c.Shown);
    EXPECT_EQ(ParameterWrites().size(), c.Written ? 1u : 0u);
    if (c.Written) {
        // The value can be fixed at 12 because each row that writes enters 12 or 012.
        EXPECT_EQ(ParameterWrites()[0], ParameterRequest(3, 0, 12));
    }
    EXPECT_EQ(f.StatusBar1->Panels()[2].Text(), texts::TxtUniqueNumber + std::to_string(c.StatusNumber));
    // Every outcome ends idle.
    EXPECT_TRUE(f.btChangeAddr->Visible());
    EXPECT_FALSE(f.btOk->Visible() || f.btCancel->Visible() || f.edAddr->Enabled());
    EXPECT_EQ(f.lbAddr2->Caption(), texts::TxtCurrentNumber);
    // The combo of the wizard is not this panel's.
    EXPECT_THAT(Items(*f.cbStepAddress), ElementsAre("  3", "  7"));
    // What the search found is left alone by a renumbering: 3 stays marked and the count stays 2
    // even in the rows that end with address 12.
    EXPECT_EQ(Workflow.main.AddressFound[3], 1);
    EXPECT_EQ(Workflow.main.SensorCount, 2);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// The item order shows how far a confirmation got. Empty text and a number in use leave the list
// as it was, with index 0 selected. In the other rows the current item leaves its place and an
// item is added at the end, so even the refused 0 turns 3, 7 into 7, 3 with index 1 selected. Only
// the Empty row leaves the edit blank; the others show the number that the sensor ends up with.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Confirmations,
    ::testing::Values(
        ConfirmCase{"Empty", "", false, &texts::TxtEmptyValue, {"  3", "  7"}, 0, 3, "", false, 3},
        ConfirmCase{
            "OtherSensorsNumber", "7", false, &texts::TxtAddressInUse, {"  3", "  7"}, 0, 3, "3", false, 3},
        ConfirmCase{"OwnNumber", "3", false, &texts::TxtAddressInUse, {"  3", "  7"}, 0, 3, "3", false, 3},
        ConfirmCase{"Zero", "0", false, &texts::TxtEnterNonZero, {"  7", "  3"}, 1, 3, "3", false, 3},
        ConfirmCase{"LeadingZeros", "012", false, nullptr, {"  7", "  12"}, 1, 12, "12", true, 12},
        ConfirmCase{"FreeNumber", "12", false, nullptr, {"  7", "  12"}, 1, 12, "12", true, 12},
        ConfirmCase{"SilentSensor", "12", true, nullptr, {"  7", "  3"}, 1, 3, "3", true, 3},
        // Only pasting gets a sign into the edit; such a number is never sent.
        ConfirmCase{
            "PastedNegative", "-12", false, &texts::TxtEnterNonZero, {"  7", "  3"}, 1, 3, "3", false, 3}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.Name); });

TEST_F(NumberChangeTest, PollsFollowTheNewNumber) {
    StartMonitoring();
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(ui::UserClick(*f.btChangeAddr));
    ASSERT_TRUE(ui::UserType(*f.edAddr, "12"));
    ASSERT_TRUE(ui::UserClick(*f.btOk));
    ASSERT_EQ(CurrentAddress(), 12);
    // Marks the end of the record so far, so the wait below accepts only a status request sent
    // after this point. The offset stays valid because the test never clears the record.
    const std::size_t mark = Frames("COM3").size();
    ASSERT_TRUE(PumpUntil([&] {
        const auto frames = Frames("COM3");
        return std::find(frames.begin() + static_cast<std::ptrdiff_t>(mark), frames.end(),
                         StatusRequest(12)) != frames.end();
    }));
    // Once the new number has been written no poll goes to the old one.
    const auto frames = Frames("COM3");
    const auto write = std::find(frames.begin(), frames.end(), ParameterRequest(3, 0, 12));
    // Without this stop a missing write would make the next check pass on an empty range.
    ASSERT_NE(write, frames.end());
    // The search starts at the write because polls to 3 before it are expected.
    EXPECT_EQ(std::find(write, frames.end(), StatusRequest(3)), frames.end());
    EXPECT_EQ(f.StatusBar1->Panels()[2].Text(), texts::TxtUniqueNumber + "12");
    // A pasted text that is no number goes to the standard error box.
    ASSERT_TRUE(ui::UserClick(*f.btChangeAddr));
    // RunHandler stands in for the application's event handling: the conversion error raised by
    // the change of text ends up in the error box instead of leaving the test.
    ui::Application.RunHandler([&] { f.edAddr->SetText("1x"); });
    ASSERT_EQ(backend.ErrorBoxes().size(), 1u);
    EXPECT_EQ(backend.ErrorBoxes()[0], "'1x' is not a valid integer value");
}

TEST_F(NumberChangeTest, PastedNumberPast32BitsIsThirtyOneAndARefusalShowsTheSelectedItem) {
    StartMonitoring();
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(ui::UserClick(*f.btChangeAddr));
    // 99999999999 does not fit in 32 bits, yet it is treated like any other number above 31 and
    // not as a conversion error, hence the empty error box list below.
    ui::Application.RunHandler([&] { f.edAddr->SetText("99999999999"); });
    EXPECT_EQ(f.edAddr->Text(), "31");
    ASSERT_TRUE(ui::UserClick(*f.btOk));
    EXPECT_EQ(CurrentAddress(), 31);
    EXPECT_THAT(ParameterWrites(), ElementsAre(ParameterRequest(3, 0, 31)));
    EXPECT_EQ(f.edAddr->Text(), "31");
    EXPECT_TRUE(backend.ErrorBoxes().empty());

    // The combo's text typed over: a number in use brings back the selected item's number.
    f.cbAddress->SetText("  9");
    ASSERT_TRUE(ui::UserClick(*f.btChangeAddr));
    ASSERT_TRUE(ui::UserType(*f.edAddr, "7"));
    ASSERT_TRUE(ui::UserClick(*f.btOk));
    EXPECT_THAT(Messages(), ElementsAre(texts::TxtAddressInUse));
    EXPECT_EQ(f.edAddr->Text(), "31");
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// Letters pasted into the edit: the conversion error goes to the standard error box while the
// text is typed and again at the confirmation, and the idle panel then shows the sensor's number.
TEST_F(NumberChangeTest, PastedLettersAreRefusedAndTheIdlePanelShowsTheCurrentNumber) {
    StartMonitoring();
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(ui::UserClick(*f.btChangeAddr));
    ui::Application.RunHandler([&] { f.edAddr->SetText("12abc"); });
    ASSERT_EQ(backend.ErrorBoxes().size(), 1u);
    EXPECT_EQ(f.edAddr->Text(), "12abc"); // still editing: the installer can mend it
    EXPECT_TRUE(f.btOk->Enabled());

    // The button is still enabled because the text is not empty, so the confirmation runs and
    // meets the same conversion error a second time.
    ASSERT_TRUE(ui::UserClick(*f.btOk));
    ASSERT_EQ(backend.ErrorBoxes().size(), 2u);
    EXPECT_EQ(backend.ErrorBoxes()[1], "'12abc' is not a valid integer value");
    EXPECT_EQ(f.edAddr->Text(), "3");
    EXPECT_FALSE(f.edAddr->Enabled());
    EXPECT_TRUE(f.btChangeAddr->Visible());
    EXPECT_FALSE(f.btOk->Visible() || f.btCancel->Visible());
    EXPECT_EQ(f.lbAddr2->Caption(), texts::TxtCurrentNumber);
    EXPECT_EQ(CurrentAddress(), 3);
    // The order is unchanged, unlike after a refused 0: the conversion fails before the list is
    // touched.
    EXPECT_THAT(Items(*f.cbAddress), ElementsAre("  3", "  7"));
    EXPECT_THAT(ParameterWrites(), IsEmpty());
    EXPECT_THAT(Messages(), IsEmpty());
}

struct PromptCase {
    const char* Settings;
    const char* Prompt;
};

void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << "Language " << c.Settings;
}

class NumberDialogPrompt : public NumberChangeTest, public ::testing::WithParamInterface<PromptCase> {};

// Neither a search nor polling is needed, so this calls Start directly instead of StartMonitoring.
// The dialog already exists after Start but stays hidden, and its caption can be read without
// opening it.
TEST_P(NumberDialogPrompt, FollowsTheLanguageReadAtStart) {
    WriteSettings(GetParam().Settings);
    Start();
    ASSERT_NE(frmNewAddr, nullptr);
    EXPECT_EQ(frmNewAddr->lbNewAddr->Caption(), GetParam().Prompt);
    EXPECT_FALSE(frmNewAddr->Visible());
}

// 2 and 3 share one prompt, and a setting that is not a number gives the same prompt as 0.
INSTANTIATE_TEST_SUITE_P(Languages, NumberDialogPrompt,
                         ::testing::Values(PromptCase{"0", "Введите логический номер"},
                                           PromptCase{"1", "Enter a new address"},
                                           PromptCase{"2", "Geben Sie die Einheitsadresse"},
                                           PromptCase{"3", "Geben Sie die Einheitsadresse"},
                                           PromptCase{"7", "Enter a new addressр"},
                                           PromptCase{"abc", "Введите логический номер"}));

TEST_F(NumberChangeTest, NumberDialogRenumbersOnlyWhenTheSensorConfirms) {
    StartMonitoring();
    TfrmNewAddr& dialog = *frmNewAddr;
    // The key is passed by reference, and the handler refuses it by setting it to 0. A digit comes
    // back unchanged.
    char16_t key = u'a';
    dialog.edNewAddrKeyPress(dialog.edNewAddr, key);
    EXPECT_EQ(key, 0);
    key = u'7';
    dialog.edNewAddrKeyPress(dialog.edNewAddr, key);
    EXPECT_EQ(key, u'7');
    dialog.edNewAddr->SetText("45");
    EXPECT_EQ(dialog.edNewAddr->Text(), "31");
    // Clearing the edit also runs through the change of text; an empty text must not count as a
    // conversion error.
    dialog.edNewAddr->SetText("");
    EXPECT_TRUE(backend.ErrorBoxes().empty());

    dialog.edNewAddr->SetText("12");
    ui::Application.RunHandler([&] { dialog.bitbtOKClick(dialog.bitbtOK); });
    EXPECT_EQ(CurrentAddress(), 12);
    // The list changes as it does on the monitoring screen: 3 is taken out and 12 is added at the
    // end and selected.
    EXPECT_THAT(Items(*frmMain->cbAddress), ElementsAre("  7", "  12"));
    EXPECT_EQ(frmMain->cbAddress->ItemIndex(), 1);

    // 0 goes out as parameter 3; a sensor that does not confirm keeps its number.
    line.Script(12, sim::Fault::Silence());
    dialog.edNewAddr->SetText("0");
    ui::Application.RunHandler([&] { dialog.bitbtOKClick(dialog.bitbtOK); });
    EXPECT_EQ(CurrentAddress(), 12);
    EXPECT_THAT(Items(*frmMain->cbAddress), ElementsAre("  7", "  12"));
    // The second request is addressed to 12, since the first renumbering succeeded. It carries
    // parameter 3 with value 0, where an ordinary number goes out as parameter 0. It was sent, but
    // without an answer neither the address nor the list changed.
    EXPECT_THAT(ParameterWrites(), ElementsAre(ParameterRequest(3, 0, 12), ParameterRequest(12, 3, 0)));
    EXPECT_TRUE(backend.ErrorBoxes().empty());

    // Pasted text: past 32 bits is 31 too, and a negative number is never sent (-1 would be 255,
    // every sensor at once).
    ui::Application.RunHandler([&] { dialog.edNewAddr->SetText("99999999999"); });
    EXPECT_EQ(dialog.edNewAddr->Text(), "31");
    dialog.edNewAddr->SetText("-1");
    ui::Application.RunHandler([&] { dialog.bitbtOKClick(dialog.bitbtOK); });
    EXPECT_EQ(CurrentAddress(), 12);
    EXPECT_THAT(Items(*frmMain->cbAddress), ElementsAre("  7", "  12"));
    // Still the two writes from before: entering the oversized number sends nothing by itself, and
    // confirming -1 is refused before a request is built.
    EXPECT_EQ(ParameterWrites().size(), 2u);
    EXPECT_TRUE(backend.ErrorBoxes().empty());

    // Closing takes effect in two steps: frmNewAddr is expected to be null only once the queue has
    // been pumped. The reference dialog must not be used after that.
    dialog.Close();
    backend.PumpQueued();
    EXPECT_EQ(frmNewAddr, nullptr);
}

} // namespace
