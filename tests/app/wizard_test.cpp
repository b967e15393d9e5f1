// The setup wizard and the short setup sequence on the simulated line.
#include "workflow_fixture.h"

#include "setup_test_support.h"

#include "app/line_exchange.h"
#include "app/number_change.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "layout/arrange_main_form.h"
#include "link/sensor_status.h"
#include "platform/tick_count.h"
#include "sim/frame_record.h"
#include "texts/text_variables.h"
#include "ui/application.h"
#include "ui/user_input.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The renumbering request as the record shows it: sent at 9600 baud to the number the sensor still
// has, with the new number as the fourth byte. Moving sensor 0 to 12 is therefore
// WriteNumberRequest(0, 12), not a request to 12.
std::string WriteNumberRequest(std::uint8_t address, std::uint8_t number) {
    return RequestLine(9600, {address, 0x00, 0, number, 0, 0, 0});
}

// The last argument 1 makes the status request store its data byte in the sensor;
// StatusRequest(address) alone only reads. The byte is threshold << 4 | speed << 2 | mode, so a
// write that changes the mode has to carry the other two along. For example 0x74 is threshold 7,
// speed 1, mode 0 (duty).
std::string ConfigRequest(std::uint8_t address, std::uint8_t config) {
    return StatusRequest(address, config, 1);
}

// The supply-voltage code whose whole volts are the given ones.
std::uint8_t SupplyCodeOf(int volts) {
    // The table is filled by the program's own routine, so the tests name volts and the code that
    // stands for them follows from the table.
    VoltageTable table{};
    FillSupplyVoltageTable(table);
    for (std::size_t code = 0; code < table.size(); ++code) {
        // Entries are tenths of a volt and the division drops the tenth: an entry of 254 counts as
        // 25 V. Several codes can share their whole volts; the first one is returned.
        if (table[code] / 10 == volts) {
            return static_cast<std::uint8_t>(code);
        }
    }
    // A voltage without a code throws, so that a mistyped case cannot go on to test some other
    // voltage.
    throw std::runtime_error("no code for " + std::to_string(volts) + " V");
}

// Base of the wizard tests. The line on COM3 exists from construction, but it has no sensors: a
// test adds them before it calls StartWizard, because the automatic search in there is what finds
// them.
class SetupTest : public WorkflowTest {
protected:
    SetupTest() : line(bus.AddPort("COM3")) {}

    // The settings are written first because the start reads the language from them. Answering Yes
    // to the setup question leads to step 1 of the wizard. A failed ASSERT ends only this helper,
    // and the calling test goes on.
    void StartWizard(const std::string& language = "0") {
        WriteSettings(language);
        Start();
        RunAutomaticSearch(AnswerYes);
        ASSERT_EQ(Workflow.main.WizardStep, 1);
    }

    // The requests sent while action ran.
    std::vector<std::string> RequestsDuring(const std::function<void()>& action) {
        // Remembering the length of the record, rather than clearing it, leaves the earlier frames
        // for checks over the whole run. The slice from that index on holds replies as well; the
        // "request" prefix leaves them out.
        const std::size_t before = Frames("COM3").size();
        action();
        const std::vector<std::string> frames = Frames("COM3");
        return Starting(
            std::vector<std::string>(frames.begin() + static_cast<std::ptrdiff_t>(before), frames.end()),
            "request");
    }
    // ASSERT returns without a value, so it can't stand directly in a function that returns a
    // vector; inside the void lambda it can.
    std::vector<std::string> Next() {
        return RequestsDuring([] { ASSERT_TRUE(ui::UserClick(*frmMain->btNextStep)); });
    }
    std::vector<std::string> Back() {
        return RequestsDuring([] { ASSERT_TRUE(ui::UserClick(*frmMain->btBack)); });
    }

    // Which of the keep-alive and the three step timers run.
    std::vector<bool> Timers() const {
        // The order is fixed and the expected rows rely on it: keep-alive, supply (step 2),
        // adjustment (step 5), threshold (step 6). In the wizard one of the four runs at a time,
        // the keep-alive at steps 1, 3 and 4; after Done all are off.
        const TfrmMain& f = *frmMain;
        return {backend.TimerRunning(*f.Timer_ReqID), backend.TimerRunning(*f.Timer_RxPower),
                backend.TimerRunning(*f.Timer_Ust), backend.TimerRunning(*f.Timer_Tres)};
    }
    // Wizard titles carry the step number. The short setup shows the bare title, so its tests
    // compare with the text itself.
    std::string Title(int step, const std::string& title) const {
        return texts::TxtStep + std::to_string(step) + ": " + title;
    }
    std::vector<std::string> Messages() const { return MessageTexts(backend); }
    // Demands that all of its controls show, as ThresholdControlsHidden demands that all of its
    // own are hidden; a screen switched over halfway fails both. The two don't look at the same
    // labels (Label5 and Label8 here, Label6 and Label7 there), so neither is the negation of the
    // other.
    bool ThresholdControlsShown() const {
        const TfrmMain& f = *frmMain;
        return f.StepPaintBox1->Visible() && f.cStepZone1->Visible() && f.tbTreshold->Visible() &&
               f.lbTreshold_RL->Visible() && f.Image4->Visible() && f.Label5->Visible() &&
               f.Label8->Visible() && f.edStepTres->Visible();
    }
    bool ThresholdControlsHidden() const {
        const TfrmMain& f = *frmMain;
        return !f.StepPaintBox1->Visible() && !f.cStepZone1->Visible() && !f.tbTreshold->Visible() &&
               !f.lbTreshold_RL->Visible() && !f.Image4->Visible() && !f.Label6->Visible() &&
               !f.Label7->Visible() && !f.edStepTres->Visible();
    }
    // Calls the OK handler directly, because the button is disabled while the field is empty and a
    // click could not bring an empty value to the handler. RunHandler sends an exception from the
    // handler to the error box, as for a real event.
    static void Confirm() {
        ui::Application.RunHandler([] { frmMain->btStepOkClick(frmMain->btStepOk); });
    }

    // The bus keeps the line; this is only a reference to it.
    sim::SensorLine& line;
};

constexpr bool On = true;
constexpr bool Off = false;

// Walks sensor 7 through the wizard and back, checking at each step the exact requests, the panel,
// the title and the running timer. Its configuration byte goes 0x0C at the start, 0x08 after the
// speed pick, 0x0A in adjustment, 0x0B at the threshold and 0x0A again on the way back.
TEST_F(SetupTest, SensorChoiceThroughTheSixStepsAndBack) {
    line.AddSensor(SimulatedSensor(4, 26));
    sim::SimSensor seven = SimulatedSensor(7, 47);
    // 3 << 2 is 0x0C, with threshold 0 and mode 0. Codes 2 and 1 have the items 0 and 1, so code 3
    // is the one to show an empty choice at step 4.
    seven.Status.Config = 0x0C; // speed code 3: no item
    line.AddSensor(seven);
    StartWizard("2"); // the German column of the title sizes
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(f.PanelAddress->Visible());
    EXPECT_EQ(Timers(), (std::vector<bool>{On, Off, Off, Off}));

    // Step 1: the second sensor.
    auto requests = RequestsDuring([&] { ASSERT_TRUE(ui::UserPickItem(*f.cbStepAddress, 1)); });
    // The choice asks the new sensor to identify itself, and the model and number panels are
    // filled from the answer. The main window's combo and number field must follow as well, since
    // the rest of the program uses the same current sensor.
    EXPECT_THAT(requests, ElementsAre(IdentifyRequest(7, 9600)));
    EXPECT_EQ(CurrentAddress(), 7);
    EXPECT_EQ(f.StatusBar1->Panels()[0].Text(), texts::TxtModel200);
    EXPECT_EQ(f.StatusBar1->Panels()[2].Text(), texts::TxtUniqueNumber + "7");
    EXPECT_EQ(f.cbAddress->ItemIndex(), 1);
    EXPECT_EQ(f.edAddr->Text(), "7");

    // Step 2: supply voltage.
    EXPECT_THAT(Next(), ElementsAre(IdentifyRequest(7, 9600)));
    EXPECT_EQ(Workflow.main.WizardStep, 2);
    EXPECT_FALSE(f.PanelAddress->Visible());
    EXPECT_TRUE(f.PanelRxPower->Visible());
    EXPECT_EQ(f.lbStep->Caption(), Title(2, texts::TxtStepSupply));
    EXPECT_EQ(f.lbStep->Left(), (f.PanelStep->Width() - f.lbStep->Width()) / 2);
    // Title sizes depend on both the step and the language: step 2 is 16 here in German and 18 in
    // the renumbering test, which runs with language 0.
    EXPECT_EQ(f.lbStep->Font().Size(), 16);
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintSupply);
    EXPECT_EQ(f.lbHint->Font().Size(), 12);
    EXPECT_TRUE(f.btBack->Enabled());
    EXPECT_EQ(Timers(), (std::vector<bool>{Off, On, Off, Off}));
    // The voltage appears only with the timer's tick, which reads the status; entering the step
    // has sent just the identify request.
    ASSERT_TRUE(backend.FireTimer(*f.Timer_RxPower));
    EXPECT_EQ(f.edStepRxPower->Text(), "25");
    EXPECT_EQ(f.lbStatus->Caption(), texts::TxtSupplyNormal);

    // Step 3: the letter, read afresh.
    EXPECT_THAT(Next(), ElementsAre(IdentifyRequest(7, 9600), StatusRequest(7)));
    // Entering step 3 going forward sends a status read after the identify request, so a letter
    // changed since the search would show. The way back to this step below sends no such read.
    EXPECT_EQ(Workflow.main.WizardStep, 3);
    EXPECT_TRUE(f.PanelLetter->Visible());
    EXPECT_FALSE(f.PanelRxPower->Visible());
    EXPECT_EQ(f.lbStep->Caption(), Title(3, texts::TxtStepLetter));
    EXPECT_EQ(f.lbStep->Font().Size(), 13);
    EXPECT_EQ(f.edStepLetter->Text(), "1");
    EXPECT_EQ(f.shStatus->Brush().Color(), 0x8000);
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintLetter2);
    EXPECT_EQ(f.lbStatus->Caption(), "");
    EXPECT_EQ(Timers(), (std::vector<bool>{On, Off, Off, Off}));

    // Step 4: the speed; code 3 selects nothing, a pick writes the configuration.
    EXPECT_THAT(Next(), ElementsAre(IdentifyRequest(7, 9600)));
    EXPECT_TRUE(f.PanelSpeed->Visible());
    EXPECT_EQ(f.lbStep->Caption(), Title(4, texts::TxtStepSpeed));
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintSpeed);
    EXPECT_EQ(f.cbStepSpeed->ItemIndex(), -1);
    EXPECT_EQ(Timers(), (std::vector<bool>{On, Off, Off, Off}));
    requests = RequestsDuring([&] { ASSERT_TRUE(ui::UserPickItem(*f.cbStepSpeed, 0)); });
    // Item 0 stands for speed code 2, and 2 << 2 is 0x08. The pick is written at once, without
    // waiting for Next.
    EXPECT_THAT(requests, ElementsAre(ConfigRequest(7, 0x08))); // speed 2, duty
    EXPECT_EQ(line.Sensor(7)->Status.Config, 0x08);

    // Step 5: adjustment mode written.
    EXPECT_THAT(Next(), ElementsAre(IdentifyRequest(7, 9600), ConfigRequest(7, 0x0A)));
    // 0x0A is the speed just picked (0x08) with mode 2. Were the step to build its byte from the
    // configuration read earlier, the write would be 0x0E and the pick would be lost.
    EXPECT_EQ(Workflow.main.WizardStep, 5);
    EXPECT_TRUE(f.PanelUst->Visible());
    EXPECT_FALSE(f.PanelSpeed->Visible());
    EXPECT_EQ(f.lbStep->Caption(), Title(5, texts::TxtStepAdjust));
    EXPECT_EQ(f.lbStep->Font().Size(), 16);
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintAdjust);
    EXPECT_EQ(Timers(), (std::vector<bool>{Off, Off, On, Off}));

    // Step 6: threshold mode written, Next becomes Done.
    EXPECT_THAT(Next(), ElementsAre(IdentifyRequest(7, 9600), ConfigRequest(7, 0x0B)));
    // The threshold mode is 3, so the byte becomes 0x0B with the speed kept once more.
    EXPECT_EQ(Workflow.main.WizardStep, 6);
    EXPECT_FALSE(f.PanelUst->Visible());
    EXPECT_TRUE(ThresholdControlsShown());
    EXPECT_EQ(f.lbStep->Caption(), Title(6, texts::TxtStepMWThreshold));
    EXPECT_EQ(f.lbStep->Font().Size(), 12);
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintMWThreshold + texts::TxtClickBackDone);
    EXPECT_EQ(f.btNextStep->Caption(), texts::TxtDone);
    EXPECT_EQ(Timers(), (std::vector<bool>{Off, Off, Off, On}));

    // Back to 5: a read with data byte 2, then adjustment again.
    EXPECT_THAT(Back(), ElementsAre(IdentifyRequest(7, 9600), StatusRequest(7, 2), ConfigRequest(7, 0x0A)));
    EXPECT_EQ(Workflow.main.WizardStep, 5);
    EXPECT_TRUE(f.PanelUst->Visible());
    EXPECT_TRUE(ThresholdControlsHidden());
    // Coming back from the threshold gives the adjustment step the title TxtStepAdjustIR; on the
    // way forward it was TxtStepAdjust, on the same panel and timer.
    EXPECT_EQ(f.lbStep->Caption(), Title(5, texts::TxtStepAdjustIR));
    EXPECT_EQ(f.lbStep->Font().Size(), 16);
    EXPECT_EQ(f.btNextStep->Caption(), texts::TxtNext);
    EXPECT_EQ(Timers(), (std::vector<bool>{Off, Off, On, Off}));

    // Back to 4: nothing written, the sensor stays in adjustment.
    EXPECT_THAT(Back(), ElementsAre(IdentifyRequest(7, 9600)));
    EXPECT_TRUE(f.PanelSpeed->Visible());
    EXPECT_EQ(f.lbStep->Font().Size(), 12);
    EXPECT_EQ(f.lbStatus->Caption(), "");
    // The combo was empty on the way forward because of code 3; now it shows the item picked then.
    EXPECT_EQ(f.cbStepSpeed->ItemIndex(), 0);
    // The low two bits hold the mode, and the mask leaves out the speed: 0x0A & 3 is 2.
    EXPECT_EQ(line.Sensor(7)->Status.Config & 3, ModeAdjust);
    EXPECT_EQ(Timers(), (std::vector<bool>{On, Off, Off, Off}));

    // Back to 3: the stored letter, no read.
    EXPECT_THAT(Back(), ElementsAre(IdentifyRequest(7, 9600)));
    EXPECT_TRUE(f.PanelLetter->Visible());
    EXPECT_EQ(f.lbStep->Caption(), Title(3, texts::TxtStepLetter));
    EXPECT_EQ(f.lbStep->Font().Size(), 13);
    EXPECT_EQ(f.edStepLetter->Text(), "1");
    EXPECT_EQ(Timers(), (std::vector<bool>{On, Off, Off, Off}));

    EXPECT_THAT(Back(), ElementsAre(IdentifyRequest(7, 9600)));
    EXPECT_TRUE(f.PanelRxPower->Visible());
    EXPECT_EQ(f.lbStep->Font().Size(), 16);
    EXPECT_EQ(Timers(), (std::vector<bool>{Off, On, Off, Off}));

    EXPECT_THAT(Back(), ElementsAre(IdentifyRequest(7, 9600)));
    EXPECT_EQ(Workflow.main.WizardStep, 1);
    EXPECT_TRUE(f.PanelAddress->Visible());
    EXPECT_FALSE(f.PanelRxPower->Visible());
    EXPECT_FALSE(f.btBack->Enabled());
    EXPECT_EQ(f.lbStep->Caption(), Title(1, texts::TxtStepChooseSensor));
    EXPECT_EQ(f.lbStep->Font().Size(), 14);
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintChooseSensor + texts::TxtClickNext);
    EXPECT_EQ(Timers(), (std::vector<bool>{On, Off, Off, Off}));
    // The sensor chosen at the start is still the current one after the whole round trip.
    EXPECT_EQ(f.StatusBar1->Panels()[2].Text(), texts::TxtUniqueNumber + "7");
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_TRUE(backend.ErrorBoxes().empty());
    // The polling thread stays off for the whole wizard, where the step timers do the reading; it
    // starts with Done.
    EXPECT_FALSE(Workflow.main.InfoThread->Started());
}

// Measures the pause between a click and its first request. Only lower bounds are checked, because
// a slow machine can lengthen a pause but not shorten it.
TEST_F(SetupTest, StepsWaitThreeHundredMillisecondsAndASensorChoiceOneSecondBeforeTheirRequests) {
    line.AddSensor(SimulatedSensor(4, 26));
    line.AddSensor(SimulatedSensor(7, 26));
    StartWizard();
    TfrmMain& f = *frmMain;
    // How long after the click its first request went out, on the line's clock (the pauses are
    // real ones: a loaded machine only makes them longer).
    const auto delayOfFirstRequest = [&](const std::function<void()>& click) {
        // The length of the record before the click is the index of the first frame the click
        // causes. The start time comes from the bus clock, the one that stamps the frames, so the
        // two can be subtracted.
        const std::size_t before = line.Record().size();
        const auto start = bus.Clock().Now();
        click();
        const std::vector<sim::FrameRecord> record = line.Record();
        // EXPECT is used because the lambda returns a value; the condition in the return then
        // keeps the index in range when no request went out.
        EXPECT_GT(record.size(), before);
        return record.size() > before ? record[before].Time - start : std::chrono::microseconds(0);
    };
    using std::chrono::milliseconds;
    const auto choice = delayOfFirstRequest([&] { ASSERT_TRUE(ui::UserPickItem(*f.cbStepAddress, 1)); });
    EXPECT_GE(choice, milliseconds(1000));
    EXPECT_EQ(CurrentAddress(), 7);
    const auto next = delayOfFirstRequest([&] { ASSERT_TRUE(ui::UserClick(*f.btNextStep)); });
    EXPECT_GE(next, milliseconds(300));
    EXPECT_EQ(Workflow.main.WizardStep, 2);
    const auto back = delayOfFirstRequest([&] { ASSERT_TRUE(ui::UserClick(*f.btBack)); });
    EXPECT_GE(back, milliseconds(300));
    EXPECT_EQ(Workflow.main.WizardStep, 1);
}

// A sensor at number 0 makes step 1 show the renumbering panel in place of the sensor choice. The
// test edits and abandons, goes through the refusals, then renumbers 0 to 12 and checks that the
// later requests use the new number.
TEST_F(SetupTest, RenumberingTheSensorAtZero) {
    line.AddSensor(SimulatedSensor(0, 26));
    line.AddSensor(SimulatedSensor(4, 26));
    StartWizard();
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(f.PanelNumberChange->Visible());
    // The places before any editing. Opening the editor lifts the prompt by 10 and the field by 5,
    // and every way out of it has to end at these two values.
    const int promptTop = f.lbStepAddr2->Top();
    const int numberTop = f.edStepAddr->Top();

    // Editing and abandoning, twice: the places come back each time.
    for (int round = 0; round < 2; ++round) {
        // The second round shows that the shifts do not add up: with a cancel that left the prompt
        // where it was, this round would find it 20 above promptTop instead of 10.
        ASSERT_TRUE(ui::UserClick(*f.btStepChangeAddr));
        EXPECT_TRUE(f.btStepOk->Visible() && f.btStepCancel->Visible());
        EXPECT_FALSE(f.btStepChangeAddr->Visible());
        EXPECT_FALSE(f.btStepOk->Enabled());
        EXPECT_EQ(f.lbStepAddr2->Caption(), texts::TxtCurrentNumberIs + "0" + texts::TxtEnterNewNumber);
        EXPECT_EQ(f.lbStepAddr2->Font().Size(), 10);
        EXPECT_EQ(f.lbStepAddr2->Width(), 150);
        EXPECT_EQ(f.lbStepAddr2->Left(), 30);
        EXPECT_EQ(f.lbStepAddr2->Top(), promptTop - 10);
        EXPECT_EQ(f.edStepAddr->Top(), numberTop - 5);
        EXPECT_TRUE(f.edStepAddr->Enabled());
        EXPECT_EQ(f.edStepAddr->Text(), "");
        EXPECT_NE(f.ActiveControl(), f.edStepAddr);

        // The x is dropped by the key handling, and the 45 that remains is above the highest
        // number and becomes 31.
        ASSERT_TRUE(ui::UserType(*f.edStepAddr, "4x5"));
        EXPECT_EQ(f.edStepAddr->Text(), "31");
        EXPECT_TRUE(f.btStepOk->Enabled());
        // Key 8 is the backspace. Two of them remove both digits of 31, and the emptied field
        // disables OK again.
        ASSERT_TRUE(ui::UserKeyPress(*f.edStepAddr, 8));
        ASSERT_TRUE(ui::UserKeyPress(*f.edStepAddr, 8));
        EXPECT_EQ(f.edStepAddr->Text(), "");
        EXPECT_FALSE(f.btStepOk->Enabled());

        ASSERT_TRUE(ui::UserClick(*f.btStepCancel));
        EXPECT_FALSE(f.btStepOk->Visible() || f.btStepCancel->Visible());
        EXPECT_TRUE(f.btStepChangeAddr->Visible());
        EXPECT_EQ(f.lbStepAddr2->Caption(), texts::TxtCurrentNumber);
        EXPECT_EQ(f.lbStepAddr2->Font().Height(), 18);
        EXPECT_EQ(f.lbStepAddr2->Width(), 121);
        EXPECT_EQ(f.lbStepAddr2->Left(), 44);
        EXPECT_EQ(f.lbStepAddr2->Top(), promptTop);
        EXPECT_EQ(f.edStepAddr->Top(), numberTop);
        EXPECT_FALSE(f.edStepAddr->Enabled());
        EXPECT_EQ(f.edStepAddr->Text(), "0");
    }

    // Refusals: empty, a number an item holds (4, and 0 while its own item is there).
    struct Refusal {
        // Message points at the text variable instead of holding a copy, so the comparison uses
        // the text the program has at that moment.
        const char* Typed;
        const std::string* Message;
    };
    for (const Refusal& refusal : {Refusal{"", &texts::TxtEmptyValue}, Refusal{"4", &texts::TxtAddressInUse},
                                   Refusal{"0", &texts::TxtAddressInUse}}) {
        // The message boxes add up over the test; clearing them lets each round expect exactly its
        // own message.
        backend.ClearRecords();
        ASSERT_TRUE(ui::UserClick(*f.btStepChangeAddr));
        // The result is not asserted, because the empty case types nothing.
        ui::UserType(*f.edStepAddr, refusal.Typed);
        // A refused number must be stopped before the line: no request goes out, the field returns
        // to 0 and both the places and the combo items stay as they were.
        EXPECT_THAT(RequestsDuring(Confirm), IsEmpty()) << refusal.Typed;
        EXPECT_THAT(Messages(), ElementsAre(*refusal.Message)) << refusal.Typed;
        EXPECT_EQ(f.edStepAddr->Text(), "0");
        EXPECT_EQ(f.lbStepAddr2->Top(), promptTop);
        EXPECT_THAT(Items(*f.cbStepAddress), ElementsAre("  0", "  4"));
    }

    // 12: sent to 0, and from now on the sensor is number 12 in both combos.
    backend.ClearRecords();
    // After the confirmed write the old item is taken out and the new number is added at the end
    // and selected: "  0", "  4" becomes "  4", "  12" with index 1 in both combos.
    ASSERT_TRUE(ui::UserClick(*f.btStepChangeAddr));
    ASSERT_TRUE(ui::UserType(*f.edStepAddr, "12"));
    EXPECT_THAT(RequestsDuring([&] { ASSERT_TRUE(ui::UserClick(*f.btStepOk)); }),
                ElementsAre(WriteNumberRequest(0, 12)));
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(CurrentAddress(), 12);
    // Asks the simulated sensor itself, so that the check does not rest on what the window shows.
    EXPECT_TRUE(line.Sensor(12).has_value());
    EXPECT_THAT(Items(*f.cbAddress), ElementsAre("  4", "  12"));
    EXPECT_THAT(Items(*f.cbStepAddress), ElementsAre("  4", "  12"));
    EXPECT_EQ(f.cbAddress->ItemIndex(), 1);
    EXPECT_EQ(f.cbStepAddress->ItemIndex(), 1);
    EXPECT_EQ(f.edStepAddr->Text(), "12");
    EXPECT_EQ(f.edAddr->Text(), "12");
    EXPECT_EQ(f.lbStepAddr2->Top(), promptTop);
    EXPECT_EQ(f.edStepAddr->Top(), numberTop);

    // The request already goes to 12. One sent to 0 would find no sensor there any more.
    EXPECT_THAT(Next(), ElementsAre(IdentifyRequest(12, 9600)));
    EXPECT_FALSE(f.PanelNumberChange->Visible());
    EXPECT_EQ(f.lbStep->Font().Size(), 18);
    // Back to the renumbering panel with an empty status text.
    f.lbStatus->SetCaption("x");
    Back();
    // Step 1 returns to the renumbering panel although the sensor is number 12 by now, so the
    // panel can't be picked by testing the current number for 0.
    EXPECT_TRUE(f.PanelNumberChange->Visible());
    EXPECT_EQ(f.lbStep->Caption(), Title(1, texts::TxtStepSetNumber));
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintSetNumber);
    EXPECT_EQ(f.lbStatus->Caption(), "");
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// The number in the status bar has to follow the renumbering. It is checked after the next step
// and after the way back, each of which sends a request to the sensor under its new number.
TEST_F(SetupTest, StatusPanelShowsTheNewNumberAfterARenumbering) {
    line.AddSensor(SimulatedSensor(0, 26));
    StartWizard();
    TfrmMain& f = *frmMain;
    ASSERT_EQ(f.StatusBar1->Panels()[2].Text(), texts::TxtUniqueNumber + "0");
    ASSERT_TRUE(ui::UserClick(*f.btStepChangeAddr));
    ASSERT_TRUE(ui::UserType(*f.edStepAddr, "12"));
    ASSERT_TRUE(ui::UserClick(*f.btStepOk));
    ASSERT_EQ(CurrentAddress(), 12);
    Next();
    EXPECT_EQ(f.StatusBar1->Panels()[2].Text(), texts::TxtUniqueNumber + "12");
    Back();
    EXPECT_EQ(f.StatusBar1->Panels()[2].Text(), texts::TxtUniqueNumber + "12");
}

// A layout that runs while the number is being edited puts the controls at their normal places.
// Leaving the editor by adding back the 10 and the 5 would then set them too low, so the end has
// to restore the places of the layout itself.
TEST_F(SetupTest, RenumberingEndsWithItsControlsWhereTheLayoutPutsThem) {
    line.AddSensor(SimulatedSensor(0, 26));
    line.AddSensor(SimulatedSensor(4, 26));
    StartWizard();
    TfrmMain& f = *frmMain;
    const int promptTop = f.lbStepAddr2->Top();
    const int numberTop = f.edStepAddr->Top();

    // A language change while the number is edited lays the window out again.
    ASSERT_TRUE(ui::UserClick(*f.btStepChangeAddr));
    // Opens the language panel and picks German with the editor still open; the cancel that
    // follows must not move the prompt below promptTop.
    ASSERT_TRUE(ui::UserClick(*f.sbtLang));
    ASSERT_TRUE(ui::UserClick(*f.sbtDeuutsch));
    ASSERT_TRUE(ui::UserClick(*f.btStepCancel));
    EXPECT_EQ(f.lbStepAddr2->Top(), promptTop);
    EXPECT_EQ(f.edStepAddr->Top(), numberTop);

    // So does a maximize, to other places; a pasted number past 32 bits is 31 meanwhile.
    ASSERT_TRUE(ui::UserClick(*f.btStepChangeAddr));
    ui::UserChangeWindowState(f, ui::wsMaximized, {-8, -8, f.Width() + 300, f.Height() + 200});
    ui::Application.RunHandler([&] { f.edStepAddr->SetText("99999999999"); });
    EXPECT_EQ(f.edStepAddr->Text(), "31");
    // The empty text makes Confirm refuse, which is another way out of the editor than the cancel
    // above.
    f.edStepAddr->SetText("");
    Confirm();
    EXPECT_THAT(Messages(), ElementsAre(texts::TxtEmptyValue));
    const int resizedPromptTop = f.lbStepAddr2->Top();
    const int resizedNumberTop = f.edStepAddr->Top();
    // Running the layout once more gives the reference: if the refusal left the controls where the
    // layout wants them, nothing moves.
    layout::ArrangeMainForm(f, Workflow.main.Language);
    EXPECT_EQ(f.lbStepAddr2->Top(), resizedPromptTop);
    EXPECT_EQ(f.edStepAddr->Top(), resizedNumberTop);
    // Shows that the maximize did move the field; otherwise the two checks above would pass with
    // the old places too.
    EXPECT_NE(resizedNumberTop, numberTop);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// First renumbers 0 to 9, so that no item holds 0 any more. A typed 0 then passes the check for
// numbers in use, which caught it in the earlier test, and reaches the one that asks for a number
// other than zero.
TEST_F(SetupTest, RenumberingRefusesZeroAndNegativeAndKeepsTheNumberOnASilentSensor) {
    line.AddSensor(SimulatedSensor(0, 26));
    line.AddSensor(SimulatedSensor(4, 26));
    StartWizard();
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(ui::UserClick(*f.btStepChangeAddr));
    ASSERT_TRUE(ui::UserType(*f.edStepAddr, "9"));
    ASSERT_TRUE(ui::UserClick(*f.btStepOk));
    ASSERT_EQ(CurrentAddress(), 9);
    // Both selections are moved off the current sensor by code, which leaves the current number at
    // 9. An index of 1 after the refusal is then the refusal's own work.
    f.cbAddress->SetItemIndex(0);
    f.cbStepAddress->SetItemIndex(0);

    // No item holds 0 now; a negative number can only be pasted. Neither is sent, and the current
    // number goes back to the end of both combos, selected.
    for (const char* text : {"0", "-3"}) {
        backend.ClearRecords();
        // The refusal of the round before has selected the last item again, so the combo is moved
        // away once more.
        f.cbStepAddress->SetItemIndex(0);
        ASSERT_TRUE(ui::UserClick(*f.btStepChangeAddr));
        f.edStepAddr->SetText(text);
        EXPECT_THAT(RequestsDuring(Confirm), IsEmpty()) << text;
        EXPECT_THAT(Messages(), ElementsAre(texts::TxtEnterNonZero)) << text;
        EXPECT_EQ(CurrentAddress(), 9);
        EXPECT_THAT(Items(*f.cbAddress), ElementsAre("  4", "  9"));
        EXPECT_THAT(Items(*f.cbStepAddress), ElementsAre("  4", "  9"));
        EXPECT_EQ(f.cbStepAddress->ItemIndex(), 1);
        EXPECT_EQ(f.edStepAddr->Text(), "9");
    }

    // A sensor that does not confirm keeps its number, without a message.
    backend.ClearRecords();
    // Silence without a count lasts until the faults are cleared. The write still goes out, once,
    // but nothing confirms it, so the number, the items and the main window's field stay at 9.
    line.Script(9, sim::Fault::Silence());
    ASSERT_TRUE(ui::UserClick(*f.btStepChangeAddr));
    ASSERT_TRUE(ui::UserType(*f.edStepAddr, "15"));
    EXPECT_THAT(RequestsDuring([&] { ASSERT_TRUE(ui::UserClick(*f.btStepOk)); }),
                ElementsAre(WriteNumberRequest(9, 15)));
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(CurrentAddress(), 9);
    EXPECT_THAT(Items(*f.cbStepAddress), ElementsAre("  4", "  9"));
    EXPECT_EQ(f.edAddr->Text(), "9");

    // Pasted text that is no number goes to the standard error box.
    ASSERT_TRUE(ui::UserClick(*f.btStepChangeAddr));
    // The text is set inside RunHandler because the change handler converts it to a number at
    // once; the exception from "x1" then ends in the error box and not in the test.
    ui::Application.RunHandler([&] { f.edStepAddr->SetText("x1"); });
    ASSERT_EQ(backend.ErrorBoxes().size(), 1u);
    EXPECT_EQ(backend.ErrorBoxes()[0], "'x1' is not a valid integer value");
}

// Separates what a sensor choice takes from the answer (the two status panels) from what it takes
// from the choice itself (the current number, the main combo and edAddr).
TEST_F(SetupTest, SensorChoiceOfAnotherModelAndOfNoNumber) {
    line.AddSensor(SimulatedSensor(4, 26));
    line.AddSensor(SimulatedSensor(7, 26));
    StartWizard();
    TfrmMain& f = *frmMain;
    // The model changes after the search, so only the identify request of the choice can see the
    // 30. The answer counts, since the number panel turns to 7, but this model leaves the model
    // panel alone.
    line.Update(7, [](sim::SimSensor& s) { s.Model = 30; });
    ASSERT_TRUE(ui::UserPickItem(*f.cbStepAddress, 1));
    EXPECT_EQ(f.StatusBar1->Panels()[0].Text(), texts::TxtModel100); // left as it was
    EXPECT_EQ(f.StatusBar1->Panels()[2].Text(), texts::TxtUniqueNumber + "7");

    // A silent sensor leaves both panels; the combos and edAddr follow the choice all the same.
    line.Script(4, sim::Fault::Silence());
    ASSERT_TRUE(ui::UserPickItem(*f.cbStepAddress, 0));
    EXPECT_EQ(CurrentAddress(), 4);
    // The panel still names 7 while the current sensor is 4: without an answer it is not written.
    EXPECT_EQ(f.StatusBar1->Panels()[2].Text(), texts::TxtUniqueNumber + "7");
    EXPECT_EQ(f.cbAddress->ItemIndex(), 0);
    EXPECT_EQ(f.edAddr->Text(), "4");

    f.cbStepAddress->SetText("  x");
    // The handler is called directly after the text was set. The leading blanks of an item are
    // trimmed before the conversion, so the message quotes 'x', and the failed choice leaves 4 as
    // the current number.
    ui::Application.RunHandler([&] { f.cbStepAddressChange(f.cbStepAddress); });
    ASSERT_EQ(backend.ErrorBoxes().size(), 1u);
    EXPECT_EQ(backend.ErrorBoxes()[0], "'x' is not a valid integer value");
    EXPECT_EQ(CurrentAddress(), 4);
}

// The normal range is 9 to 30 V with both ends included, so the cases stand on each side of both
// limits. After that come a code the table does not have and a tick without an answer.
TEST_F(SetupTest, SupplyVoltageLimitsAndASilentSensor) {
    line.AddSensor(SimulatedSensor(4, 26));
    StartWizard();
    TfrmMain& f = *frmMain;
    Next();
    // Text is a pointer so that the comparison reads the text variable itself.
    struct Case {
        int Volts;
        ui::TColor Colour;
        const std::string* Text;
    };
    for (const Case& c :
         {Case{8, 0xFFFF, &texts::TxtSupplyAbnormal}, Case{9, 0x8000, &texts::TxtSupplyNormal},
          Case{30, 0x8000, &texts::TxtSupplyNormal}, Case{31, 0xFFFF, &texts::TxtSupplyAbnormal}}) {
        line.Update(4, [&](sim::SimSensor& s) { s.Status.SupplyCode = SupplyCodeOf(c.Volts); });
        ASSERT_TRUE(backend.FireTimer(*f.Timer_RxPower));
        EXPECT_EQ(f.edStepRxPower->Text(), std::to_string(c.Volts));
        EXPECT_EQ(f.shStatus->Brush().Color(), c.Colour) << c.Volts;
        EXPECT_EQ(f.lbStatus->Caption(), *c.Text) << c.Volts;
        EXPECT_EQ(f.lbStatus->Left(), (f.shStatus->Width() - f.lbStatus->Width()) / 2);
    }
    // A code past the table shows no voltage, not the last good one.
    line.Update(4, [&](sim::SimSensor& s) { s.Status.SupplyCode = 200; });
    ASSERT_TRUE(backend.FireTimer(*f.Timer_RxPower));
    EXPECT_EQ(f.edStepRxPower->Text(), "");
    EXPECT_EQ(f.shStatus->Brush().Color(), 0xFFFF);
    EXPECT_EQ(f.lbStatus->Caption(), texts::TxtSupplyAbnormal);
    // Puts a voltage back in the field, 31, so that the silent tick has something to clear.
    line.Update(4, [&](sim::SimSensor& s) { s.Status.SupplyCode = SupplyCodeOf(31); });
    ASSERT_TRUE(backend.FireTimer(*f.Timer_RxPower));
    // A silent sensor: the communication error, and no voltage rather than the last one.
    line.Script(4, sim::Fault::Silence(), 1);
    line.Update(4, [&](sim::SimSensor& s) { s.Status.SupplyCode = SupplyCodeOf(20); });
    ASSERT_TRUE(backend.FireTimer(*f.Timer_RxPower));
    EXPECT_EQ(f.edStepRxPower->Text(), "");
    EXPECT_EQ(f.shStatus->Brush().Color(), 0x808080);
    EXPECT_EQ(f.lbStatus->Caption(), texts::TxtCommError);
    EXPECT_EQ(f.lbStatus->Left(), (f.shStatus->Width() - f.lbStatus->Width()) / 2);
    ASSERT_TRUE(backend.FireTimer(*f.Timer_RxPower));
    EXPECT_EQ(f.edStepRxPower->Text(), "20");
    EXPECT_EQ(f.shStatus->Brush().Color(), 0x8000);
    EXPECT_EQ(f.lbStatus->Caption(), texts::TxtSupplyNormal);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// The line lost at the setup question or at steps 1 to 4, before the polling thread runs: the
// screen's own read (the keep-alive; at step 2 the supply read) shows the loss as the tools' ticks
// do, opens a device that went away again once a second, and after three seconds of silence tells
// a sensor that restarted at 1200 baud the line's speed.
struct LostLineCase {
    // One screen on which the line is lost. Name also becomes the last part of the test's name, so
    // it holds letters and digits only.
    const char* Name;
    int Step; // 0: the setup question
    // A pointer to the form's member, because the table is built before any form exists; ReadAt
    // applies it to frmMain.
    ui::TTimer* TfrmMainDesign::*Timer;
    // The letter the sensor reports. 0 is a wrong one and changes the status colour that counts as
    // recovered, see Back.
    std::uint8_t Letter;
    // A pointer, because the program fills its texts while it starts, after this table was made.
    const std::string* BackStatus; // lbStatus once the line is back
};

// GoogleTest finds this function by the type of the parameter and prints the name; without it a
// failure would show the bytes of the struct.
void PrintTo(const LostLineCase& c, std::ostream* os) {
    *os << c.Name;
}

// Gives BackStatus something to point at on the screens that show no status text.
const std::string NoText;

class LostLine : public SetupTest, public ::testing::WithParamInterface<LostLineCase> {
protected:
    // With the tick count held, time moves only when ReadAt sets the offset, so the one-second and
    // three-second limits are tested exactly and without waiting.
    LostLine() { platform::HoldTickCount(true); }
    ~LostLine() override {
        // The tick count is shared by the whole test program; left held or shifted, it would reach
        // into the tests that run after this one.
        platform::SetTickCountOffset(0);
        platform::HoldTickCount(false);
    }

    // Runs check on the case's screen: inside the question's modal loop, or at a wizard step.
    void OnTheScreen(const std::function<void()>& check) {
        // The letter is set before the search, so the sensor reports it from the first read on.
        sim::SimSensor sensor = SimulatedSensor(4, 26);
        sensor.Status.Letter = GetParam().Letter;
        line.AddSensor(sensor);
        WriteSettings("0");
        Start();
        if (GetParam().Step == 0) {
            // For the setup question the check runs inside the dialog's callback, while the
            // question is open. The answer comes afterwards, because it ends the dialog and lets
            // the search return.
            RunAutomaticSearch([&](TfrmMasterSetting& dialog) {
                check();
                AnswerYes(dialog);
            });
            return;
        }
        RunAutomaticSearch(AnswerYes);
        // The wizard opens at step 1, so step 3, for example, takes two clicks.
        for (int step = 1; step < GetParam().Step; ++step) {
            Next();
        }
        ASSERT_EQ(Workflow.main.WizardStep, GetParam().Step);
        check();
    }
    void ReadAt(std::uint32_t ms) {
        // The offset is absolute, not added to the one before: ReadAt(500) followed by
        // ReadAt(1000) are half a second apart. Each call makes one tick of the screen's own
        // timer.
        platform::SetTickCountOffset(ms);
        ASSERT_TRUE(backend.FireTimer(*(frmMain->*GetParam().Timer)));
    }
    // Both displays have to report the loss, the sensor state (shState, lbState) and the status
    // line of the step (shStatus, lbStatus), each in its own grey.
    static bool Lost() {
        const TfrmMain& f = *frmMain;
        return f.shState->Brush().Color() == 0xC0C0C0 && f.lbState->Caption() == texts::TxtCommError &&
               f.shStatus->Brush().Color() == 0x808080 && f.lbStatus->Caption() == texts::TxtCommError;
    }
    // Recovered means the screen's own display is back, not just that the error is gone: with
    // letter 0 the status is again the colour and text of a wrong letter.
    static bool Back() {
        const TfrmMain& f = *frmMain;
        const ui::TColor status = GetParam().Letter == 0 ? 0xFF : 0x8000;
        return f.shState->Brush().Color() == 0x8000 && f.lbState->Caption().empty() &&
               f.shStatus->Brush().Color() == status && f.lbStatus->Caption() == *GetParam().BackStatus;
    }
    // Counts the broadcasts sent at 1200 baud that take the sensors to 9600. The search sends one,
    // so a second one is the recovery's.
    std::size_t Switches() const {
        const auto frames = Frames("COM3");
        return static_cast<std::size_t>(std::count(frames.begin(), frames.end(), BaudBroadcast(3, 1200)));
    }
};

// Loses the line in two ways on one time scale. A port that went away is opened again, at most
// once a second; a restarted sensor leaves the port open and is won back by the speed broadcast
// alone.
TEST_P(LostLine, IsShownAndWonBack) {
    OnTheScreen([this] {
        TfrmMain& f = *frmMain;
        ReadAt(0);
        ASSERT_FALSE(Lost());
        // Taken after a good read, so the attempts of the search are not counted as the
        // recovery's.
        const auto opens = bus.OpenAttempts("COM3");

        // Pulled out and put back.
        bus.Unplug("COM3");
        // The read that finds the port gone tries to open it at once, at time 0. The next attempt
        // is therefore due at 1000, and the read at 500 must not make one although the device is
        // back.
        ReadAt(0);
        EXPECT_TRUE(Lost());
        EXPECT_EQ(bus.OpenAttempts("COM3"), opens + 1);
        if (GetParam().Step == 2) {
            EXPECT_EQ(f.edStepRxPower->Text(), ""); // not the last voltage
        }
        bus.Plug("COM3");
        ReadAt(500);
        EXPECT_EQ(bus.OpenAttempts("COM3"), opens + 1);
        ReadAt(1000);
        EXPECT_EQ(bus.OpenAttempts("COM3"), opens + 2);
        // The read at 1000 spends itself on opening the port; this one gets the sensor's answer
        // and clears the error.
        ReadAt(1100);
        EXPECT_TRUE(Back());
        EXPECT_EQ(bus.State("COM3").BaudRate, 9600u);
        if (GetParam().Step == 2) {
            EXPECT_EQ(f.edStepRxPower->Text(), "25");
        }

        // Restarted: back at 1200 baud.
        line.PowerCycle();
        // The first read without an answer starts the three seconds. They run from here and not
        // from the last good read at 1100: at 4900 only 2900 ms have passed and nothing is sent,
        // at 5000 the broadcast goes out.
        ReadAt(2000);
        EXPECT_TRUE(Lost());
        ReadAt(4900);
        EXPECT_EQ(Switches(), 1u); // the search's only
        ReadAt(5000);
        EXPECT_EQ(Switches(), 2u);
        EXPECT_EQ(line.Sensor(4)->BaudRate, 9600u);
        ReadAt(5100);
        EXPECT_TRUE(Back());
        // No new attempt since the replug: the restart was handled on the open port.
        EXPECT_EQ(bus.OpenAttempts("COM3"), opens + 2);
        EXPECT_TRUE(backend.ErrorBoxes().empty());
    });
    // The whole recovery was the work of the screens' timers.
    EXPECT_EQ(Workflow.main.InfoThread->Started(), false);
}

// Step 2 uses the supply timer and the others the keep-alive. The Letter case reports letter 0, so
// that its recovered screen has a status text to be checked.
INSTANTIATE_TEST_SUITE_P(
    Screens, LostLine,
    ::testing::Values(LostLineCase{"SetupQuestion", 0, &TfrmMainDesign::Timer_ReqID, 1, &NoText},
                      LostLineCase{"SensorChoice", 1, &TfrmMainDesign::Timer_ReqID, 1, &NoText},
                      LostLineCase{"Supply", 2, &TfrmMainDesign::Timer_RxPower, 1, &texts::TxtSupplyNormal},
                      LostLineCase{"Letter", 3, &TfrmMainDesign::Timer_ReqID, 0, &texts::TxtLetterWrong},
                      LostLineCase{"Speed", 4, &TfrmMainDesign::Timer_ReqID, 1, &NoText}),
    [](const ::testing::TestParamInfo<LostLineCase>& info) { return std::string(info.param.Name); });

TEST_F(SetupTest, LetterStepWithASilentSensorKeepsTheStoredLetter) {
    sim::SimSensor sensor = SimulatedSensor(4, 26);
    sensor.Status.Letter = 0;
    line.AddSensor(sensor);
    StartWizard();
    TfrmMain& f = *frmMain;
    Next();
    // The silence starts before the click, so neither the identify request nor the letter read of
    // step 3 is answered. The wizard moves on all the same and judges the letter it already has,
    // 0, shown as "?".
    line.Script(4, sim::Fault::Silence());
    Next();
    EXPECT_EQ(Workflow.main.WizardStep, 3);
    EXPECT_EQ(f.edStepLetter->Text(), "?");
    EXPECT_EQ(f.shStatus->Brush().Color(), 0xFF);
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintLetter);
    EXPECT_EQ(f.lbStatus->Caption(), texts::TxtLetterWrong);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// The language change sets the caption of the Next button anew, so at step 6 it no longer reads
// Done. Whether the click finishes the setup must follow from the step and not from that caption.
TEST_F(SetupTest, NextAtTheThresholdStepAfterALanguageChangeFinishesInThatLanguage) {
    line.AddSensor(SimulatedSensor(4, 26));
    StartWizard();
    TfrmMain& f = *frmMain;
    for (int step = 1; step < 6; ++step) {
        Next();
    }
    ASSERT_EQ(f.btNextStep->Caption(), texts::TxtDone);
    ASSERT_TRUE(ui::UserClick(*f.sbtLang));
    ASSERT_TRUE(ui::UserClick(*f.sbtDeuutsch));
    ASSERT_EQ(Workflow.main.Language, 2);
    const std::string caption = f.btNextStep->Caption();
    ASSERT_NE(caption, texts::TxtDone);

    const auto requests = Next();
    // At least two, not exactly two: the polling thread starts within this click and its first
    // polls may already be in the record.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[1], ConfigRequest(4, 0x00)); // back on duty
    EXPECT_THAT(Messages(), ElementsAre(texts::TxtConfigDone));
    EXPECT_EQ(Workflow.main.WizardStep, 7);
    EXPECT_FALSE(f.PanelStep->Visible() || f.PanelSetup->Visible());
    EXPECT_TRUE(f.sPanel3->Visible());
    EXPECT_TRUE(Workflow.main.InfoThread->Started());
    EXPECT_EQ(f.btNextStep->Caption(), caption); // the language's own caption stays
}

// Finishing has to write duty, show the message, stop the wizard's timers, reset the monitoring
// screen and start the polling thread. The sensor's speed code 1 shows that the last write keeps
// the rest of the byte.
TEST_F(SetupTest, DoneWritesDutyShowsTheMonitoringScreenAndStartsPolling) {
    sim::SimSensor sensor = SimulatedSensor(4, 26);
    sensor.Status.Config = 0x04; // speed code 1
    line.AddSensor(sensor);
    StartWizard();
    TfrmMain& f = *frmMain;
    for (int step = 1; step < 6; ++step) {
        Next();
    }
    // Speed code 1 is item 1, read from the sensor, as nothing was picked at step 4.
    EXPECT_EQ(f.cbStepSpeed->ItemIndex(), 1);
    bool keepAliveDuringMessage = false;
    // The callback runs while the message is open. The keep-alive has to be running then, because
    // the installer may leave the message standing and the polling thread does not serve the line
    // yet.
    backend.OnMessageBox(
        [&](const std::string&) { keepAliveDuringMessage = backend.TimerRunning(*f.Timer_ReqID); });
    // Spoils a few displays on purpose, so that the normal values found below must have been set
    // by the click.
    f.lbState->SetCaption("x");
    f.cZone1->SetForeColor(0xFF);
    f.cZone2->SetProgress(f.cZone2->MaxValue());

    const auto requests = Next();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0], IdentifyRequest(4, 9600));
    // 0x04 is speed 1 << 2 with mode 0; step 6 had left the sensor at 0x07.
    EXPECT_EQ(requests[1], ConfigRequest(4, 0x04)); // duty, speed and threshold kept
    EXPECT_THAT(Messages(), ElementsAre(texts::TxtConfigDone));
    EXPECT_TRUE(keepAliveDuringMessage);
    // From here on the polling thread reads the sensor, and a timer left running would send
    // requests of its own between the polls.
    EXPECT_EQ(Timers(), (std::vector<bool>{Off, Off, Off, Off}));
    EXPECT_EQ(Workflow.main.WizardStep, 7);
    EXPECT_FALSE(f.PanelStep->Visible() || f.PanelSetup->Visible());
    EXPECT_TRUE(f.sPanel1->Visible() && f.sPanel2->Visible() && f.sPanel3->Visible() &&
                f.sPanel4->Visible() && f.sPanel5->Visible());
    EXPECT_FALSE(f.sPanel9->Visible() || f.sPanel10->Visible() || f.lbSearch->Visible());
    EXPECT_TRUE(ThresholdControlsHidden());
    EXPECT_EQ(f.shState->Brush().Color(), 0x8000);
    EXPECT_EQ(f.lbState->Caption(), texts::TxtNorm);
    EXPECT_EQ(f.lbStatus->Caption(), texts::TxtNoiseNormal);
    EXPECT_EQ(f.cZone1->ForeColor(), 0x8000);
    EXPECT_EQ(f.shAlarmIK->Brush().Color(), 0x8000);
    EXPECT_EQ(f.shAlarmRL->Brush().Color(), 0x8000);
    EXPECT_EQ(f.lbRLState->Caption(), texts::TxtNormCaps);
    EXPECT_EQ(f.lbIKState->Caption(), texts::TxtNormCaps);
    EXPECT_EQ(f.cZone2->Progress(), f.cZone2->MinValue());
    EXPECT_EQ(f.cbSpeed->ItemIndex(), 1);
    EXPECT_EQ(line.Sensor(4)->Status.Config, 0x04);
    ASSERT_TRUE(Workflow.main.InfoThread->Started());

    // The polls go to the sensor chosen in the wizard.
    EXPECT_TRUE(PumpUntil([&] { return Starting(Frames("COM3"), StatusRequest(4)).size() >= 3; }));
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// The short way from the monitoring screen, with the polling thread running.
class ShortSetupTest : public SetupTest {
protected:
    // The settings and the sensor have to be there before Start and the search, so they are set up
    // here for all the tests of this class.
    ShortSetupTest() {
        WriteSettings("0");
        line.AddSensor(SimulatedSensor(5, 26));
    }
    // Answering No to the setup question leads straight to monitoring and starts the polling
    // thread. From then on its polls can stand between the requests of any click.
    void StartMonitoring() {
        Start();
        RunAutomaticSearch(AnswerNo);
        ASSERT_TRUE(Workflow.main.InfoThread->Started());
        // The first good poll sets up the monitoring screen with the entry to the settings.
        ASSERT_TRUE(PumpUntil([] { return frmMain->sPanel14->Showing(); }));
    }
    // The requests of one click, polls left out.
    std::vector<std::string> WritesOfClick(ui::TControl& button) {
        // A poll is a plain status read and may fall at any place during the click, so plain reads
        // are dropped and the order of the rest can be compared exactly. A plain read sent by the
        // click itself would be dropped too.
        std::vector<std::string> writes;
        for (const std::string& request : RequestsDuring([&] { ASSERT_TRUE(ui::UserClick(button)); })) {
            if (request != StatusRequest(5)) {
                writes.push_back(request);
            }
        }
        return writes;
    }
    // Also demands that the setup panels are gone, since the setup screens share the window with
    // the monitoring ones.
    bool MonitoringScreen() const {
        const TfrmMain& f = *frmMain;
        return f.sPanel3->Visible() && f.sPanel2->Visible() && f.sPanel5->Visible() &&
               !f.PanelStep->Visible() && !f.PanelSetup->Visible();
    }
};

// The short setup changes the mode with each button: 0x02, 0x02 again for the second adjustment
// screen, 0x03 for the threshold and 0x00 at the end. One button leads on from each screen and is
// hidden by its own click.
TEST_F(ShortSetupTest, ThreeScreensAndBack) {
    StartMonitoring();
    TfrmMain& f = *frmMain;
    // The way into the setup is the button on the language panel, so the panel is opened first and
    // has to close with the click.
    ASSERT_TRUE(ui::UserClick(*f.sbtLang));
    ASSERT_TRUE(f.sPanel13->Visible());

    EXPECT_THAT(WritesOfClick(*f.sButton1), ElementsAre(ConfigRequest(5, 0x02)));
    EXPECT_FALSE(f.sPanel13->Visible());
    EXPECT_FALSE(Workflow.main.LanguagePanelShown);
    EXPECT_TRUE(f.sPanel1->Visible() && f.sPanel4->Visible());
    EXPECT_FALSE(f.sPanel3->Visible() || f.sPanel2->Visible() || f.sPanel5->Visible());
    EXPECT_TRUE(f.PanelStep->Visible() && f.PanelSetup->Visible() && f.PanelUst->Visible());
    EXPECT_EQ(f.shStatus->Brush().Color(), 0x8000);
    EXPECT_EQ(f.lbStep->Caption(), texts::TxtStepAdjust);
    EXPECT_EQ(f.lbStep->Font().Size(), 18);
    EXPECT_EQ(f.lbStep->Left(), (f.PanelStep->Width() - f.lbStep->Width()) / 2);
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintAdjust);
    EXPECT_EQ(f.lbHint->Font().Size(), 12);
    EXPECT_FALSE(f.btBack->Visible() || f.btNextStep->Visible());
    EXPECT_TRUE(f.btContinue->Visible());

    // Both adjustment screens use the same mode and panel; only the title, the hint and the button
    // that leads on change.
    EXPECT_THAT(WritesOfClick(*f.btContinue), ElementsAre(ConfigRequest(5, 0x02)));
    EXPECT_EQ(f.lbStep->Caption(), texts::TxtStepAdjustIR);
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintAdjustIR);
    EXPECT_TRUE(f.PanelUst->Visible());
    EXPECT_FALSE(f.btContinue->Visible());
    EXPECT_TRUE(f.btContinue2->Visible());

    EXPECT_THAT(WritesOfClick(*f.btContinue2), ElementsAre(ConfigRequest(5, 0x03)));
    EXPECT_EQ(f.lbStep->Caption(), texts::TxtStepMWThreshold);
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintMWThreshold);
    EXPECT_FALSE(f.PanelUst->Visible());
    EXPECT_TRUE(ThresholdControlsShown());
    EXPECT_FALSE(f.btContinue2->Visible());
    EXPECT_TRUE(f.btEndSetting->Visible());

    EXPECT_THAT(WritesOfClick(*f.btEndSetting), ElementsAre(ConfigRequest(5, 0x00)));
    EXPECT_FALSE(f.btEndSetting->Visible());
    EXPECT_TRUE(MonitoringScreen());
    EXPECT_TRUE(ThresholdControlsHidden());
    EXPECT_EQ(f.lbState->Caption(), texts::TxtNorm);
    EXPECT_EQ(f.lbStatus->Caption(), texts::TxtNoiseNormal);
    EXPECT_FALSE(backend.TimerRunning(*f.Timer_Tres));
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// Once a poll has come in during adjustment, btContinue2 lies over btContinue and both are
// visible. A click at that place then goes to the threshold directly, past the second adjustment
// screen.
TEST_F(ShortSetupTest, AfterTheNextPollTheButtonPlaceLeadsToTheThreshold) {
    StartMonitoring();
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(ui::UserClick(*f.sButton1));
    // The poll in adjustment sets up its screen and puts the second button in front.
    ASSERT_TRUE(PumpUntil([&] { return f.btContinue2->Visible(); }));
    EXPECT_TRUE(f.btContinue->Visible());
    // The centre of btContinue in the form's coordinates. Clicking the form there, and not the
    // button object, lets the topmost control take the click.
    const ui::TPoint place =
        f.btContinue->ClientToAncestor({f.btContinue->Width() / 2, f.btContinue->Height() / 2});
    // Contains is used because polls may surround the write.
    EXPECT_THAT(RequestsDuring([&] { ASSERT_TRUE(ui::UserClickForm(f, place.X, place.Y)); }),
                ::testing::Contains(ConfigRequest(5, 0x03)));
    EXPECT_TRUE(ThresholdControlsShown());
    EXPECT_TRUE(f.btEndSetting->Visible());
    EXPECT_FALSE(f.btContinue2->Visible());
}

// Only the way into the setup depends on an answer: a refused entry leaves the monitoring screen
// as it was, while a sensor lost inside the sequence must not keep the installer from getting out
// of it.
TEST_F(ShortSetupTest, SilentSensor) {
    StartMonitoring();
    TfrmMain& f = *frmMain;
    line.Script(5, sim::Fault::Silence());
    ASSERT_TRUE(ui::UserClick(*f.sbtLang));
    ASSERT_TRUE(ui::UserClick(*f.sButton1));
    EXPECT_TRUE(MonitoringScreen()); // the entry needs the sensor's answer
    EXPECT_FALSE(f.btContinue->Visible());
    EXPECT_FALSE(f.sPanel13->Visible()); // the language panel closes all the same

    // Inside the sequence the screens change without answers; the end restores the monitoring.
    line.Update(5, [](sim::SimSensor& s) { s.Faults.Clear(); });
    // The same click as before, now answered, opens the first adjustment screen.
    ASSERT_TRUE(ui::UserClick(*f.sButton1));
    ASSERT_TRUE(f.btContinue->Visible());
    line.Script(5, sim::Fault::Silence());
    ASSERT_TRUE(ui::UserClick(*f.btContinue));
    EXPECT_TRUE(f.btContinue2->Visible());
    ASSERT_TRUE(ui::UserClick(*f.btContinue2));
    EXPECT_TRUE(ThresholdControlsShown());
    ASSERT_TRUE(ui::UserClick(*f.btEndSetting));
    EXPECT_TRUE(MonitoringScreen());
    EXPECT_TRUE(ThresholdControlsHidden());
    EXPECT_EQ(f.shState->Brush().Color(), 0x8000);
    EXPECT_THAT(Messages(), IsEmpty());
}

// Where the window is closed: inside the adjustment or threshold tool the sensor is written back to
// duty, with its threshold and speed, before the close broadcast; after a normal way out of the
// tools nothing more is written.
struct CloseCase {
    const char* Name;
    bool Wizard;    // the wizard from the setup question, or the monitoring screen's short setup
    // The wizard starts at step 1, so 3 clicks stand at step 4, 5 at the threshold and 6 are past
    // Done. In the short setup 3 clicks stand at the threshold and 4 have left it.
    int Clicks;     // Next clicks in the wizard; in the short setup: sButton1, btContinue, ...
    bool DutyWrite; // the close writes duty first
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.Name;
}

class CloseInsideTheTools : public SetupTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseInsideTheTools, CloseLeavesTheSensorOnDutyThenSendsTheBroadcastLast) {
    const CloseCase& c = GetParam();
    sim::SimSensor sensor = SimulatedSensor(4, 26);
    // 7 << 4 | 1 << 2 is 0x74. The tools turn it into 0x76 and 0x77, so the duty write of the
    // close has to change the mode bits alone to give 0x74 back.
    sensor.Status.Config = 0x74; // threshold 7, speed 1, duty
    line.AddSensor(sensor);
    if (c.Wizard) {
        StartWizard();
        for (int i = 0; i < c.Clicks; ++i) {
            Next();
        }
    } else {
        WriteSettings("0");
        Start();
        RunAutomaticSearch(AnswerNo);
        ASSERT_TRUE(PumpUntil([] { return frmMain->sPanel14->Showing(); }));
        TfrmMain& f = *frmMain;
        // In the order the sequence offers them; Clicks says how many of them are pressed.
        ui::TControl* const buttons[] = {f.sButton1, f.btContinue, f.btContinue2, f.btEndSetting};
        for (int i = 0; i < c.Clicks; ++i) {
            ASSERT_TRUE(ui::UserClick(*buttons[i])) << buttons[i]->Name();
        }
    }
    std::vector<std::string> writes;
    // Closing is the action under test, so just its own requests are collected; the filter drops a
    // plain read and keeps the writes and the broadcast.
    for (const std::string& request : RequestsDuring([] { ASSERT_TRUE(ui::UserCloseForm(*frmMain)); })) {
        if (request != StatusRequest(4)) { // a poll the close found under way
            writes.push_back(request);
        }
    }
    if (c.DutyWrite) {
        EXPECT_THAT(writes, ElementsAre(ConfigRequest(4, 0x74), BaudBroadcast(0, 9600)));
    } else {
        EXPECT_THAT(writes, ElementsAre(BaudBroadcast(0, 9600)));
    }
    // Looks at the unfiltered record, so that a poll after the broadcast would fail here. The
    // broadcast puts the sensor at 1200 baud, and a request at 9600 after it would get no answer.
    EXPECT_EQ(Starting(Frames("COM3"), "request").back(), BaudBroadcast(0, 9600));
    // The same byte is expected in every case: where the close writes nothing, the sensor was on
    // duty already.
    EXPECT_EQ(line.Sensor(4)->Status.Config, 0x74);
    EXPECT_EQ(line.Sensor(4)->BaudRate, 1200u);
}

// The cases lie on both sides of each way in and out of the tools: the step before the adjustment,
// the tool screens themselves and the state after the normal end, for the wizard and for the short
// setup.
INSTANTIATE_TEST_SUITE_P(Places, CloseInsideTheTools,
                         ::testing::Values(CloseCase{"WizardSpeedStep", true, 3, false},
                                           CloseCase{"WizardAdjustment", true, 4, true},
                                           CloseCase{"WizardThreshold", true, 5, true},
                                           CloseCase{"WizardDone", true, 6, false},
                                           CloseCase{"ShortAdjustment", false, 1, true},
                                           CloseCase{"ShortAdjustmentIR", false, 2, true},
                                           CloseCase{"ShortThreshold", false, 3, true},
                                           CloseCase{"ShortSetupEnded", false, 4, false}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return std::string(info.param.Name);
                         });

} // namespace
