// The search choice, the automatic search and the manual connection, over the simulated line.
#include "workflow_fixture.h"

#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "layout/arrange_main_form.h"
#include "texts/text_variables.h"
#include "ui/application.h"
#include "ui/user_input.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the search for sensors from the first window to the monitoring screen or the wizard, on
// ports that exist just in the simulated bus. A test adds ports and sensors, calls Start, then
// runs the automatic search or a manual try with a function that answers the wizard question. The
// search asks numbers 0 to 31 at 1200 baud on one port after another, stops after the first port
// with a usable sensor and switches that line to 9600. The tests compare the recorded frames, the
// Workflow data and the form. Ports and settings have to be in place before the search reads them.
std::vector<std::string> Items(const ui::TsComboBox& combo) {
    return combo.Items().Items();
}

class ConnectionTest : public WorkflowTest {
protected:
    // Settings "0" select English, which the literal captions in the tests rely on. A test can
    // write other settings as long as it does so before Start.
    ConnectionTest() { WriteSettings("0"); }

    // Frames up to the dialog and what the dialog showed, taken inside its modal loop.
    std::function<void(TfrmMasterSetting&)> Capture(const std::string& port,
                                                    std::function<void(TfrmMasterSetting&)> answer) {
        // Port and answer are copied, as the function runs later, inside the modal loop. The
        // answer comes last because it ends the dialog, and the values above it would then be gone
        // or changed.
        return [this, port, answer](TfrmMasterSetting& dialog) {
            // Taken before the answer, since No starts the polling thread, whose requests would
            // mix with those of the search.
            framesAtDialog = Frames(port);
            dialogTitle = dialog.Caption();
            dialogYes = dialog.sButton1->Caption();
            dialogNo = dialog.sButton2->Caption();
            dialogQuestion = dialog.lbMasterSetting->Caption();
            reqIdRunning = backend.TimerRunning(*frmMain->Timer_ReqID);
            manualShowing = frmMain->pnManual->Visible();
            searchShowing = frmMain->lbSearch->Visible();
            answer(dialog);
        };
    }
    // Closes the dialog from its title bar, which declines it.
    static void CloseBox(TfrmMasterSetting& dialog) { ASSERT_TRUE(ui::UserCloseForm(dialog)); }

    std::vector<std::string> framesAtDialog;
    std::string dialogTitle, dialogYes, dialogNo, dialogQuestion;
    // The start values are the opposite of what the tests expect. If the dialog does not appear
    // and the capture does not run, the checks fail instead of passing on untouched fields.
    bool reqIdRunning = false;
    bool manualShowing = true;
    bool searchShowing = true;
};

// The shortest complete search: one port, one sensor, and the question closed from the title bar.
// It fixes both the order of the requests and the state of the form afterwards.
TEST_F(ConnectionTest, OnePortWithOneSensor) {
    bus.AddPort("COM3").AddSensor(SimulatedSensor(5, 26));
    Start();
    RunAutomaticSearch(Capture("COM3", CloseBox));

    // 32 identifies at 1200 baud, the broadcast to 9600, then the first status read and the duty
    // write at 9600 baud.
    const auto requests = Starting(framesAtDialog, "request");
    // 32 identifies, one broadcast, one status read and one duty write make 35. It is asserted
    // because the lines below index up to 34.
    ASSERT_EQ(requests.size(), 35u);
    for (int n = 0; n < 32; ++n) {
        EXPECT_EQ(requests[static_cast<std::size_t>(n)], IdentifyRequest(static_cast<std::uint8_t>(n)));
    }
    // Sent at 1200 baud, the speed the sensors still listen at; 3 orders 9600. The requests after
    // it are at the new speed.
    EXPECT_EQ(requests[32], BaudBroadcast(3, 1200));
    EXPECT_EQ(requests[33], StatusRequest(5));
    EXPECT_EQ(requests[34], StatusRequest(5, 0x00, 1));
    EXPECT_THAT(Starting(framesAtDialog, "reply 1200"), ::testing::SizeIs(2));
    EXPECT_THAT(Starting(framesAtDialog, "reply 9600"), ::testing::SizeIs(2));

    EXPECT_EQ(bus.State("COM3").BaudRate, 9600u);
    EXPECT_EQ(Workflow.line.LinePort.TimeoutMs, 150);
    EXPECT_EQ(Workflow.line.LineSettings.PortNumber, 3);
    EXPECT_EQ(Workflow.line.Sensor->Address, 5);
    EXPECT_EQ(Workflow.main.SensorCount, 1);
    EXPECT_EQ(Workflow.main.AddressFound[5], 1);
    EXPECT_THAT(Items(*frmMain->cbAddress), ElementsAre("  5"));
    EXPECT_EQ(frmMain->cbAddress->ItemIndex(), 0);
    EXPECT_THAT(Items(*frmMain->cbStepAddress), ElementsAre("  5"));
    // With a single sensor there is nothing to choose, so the box is filled but disabled. Two
    // sensors leave it enabled.
    EXPECT_FALSE(frmMain->cbAddress->Enabled());
    EXPECT_EQ(frmMain->lbAddress2->Caption(), "One sensor connected");
    EXPECT_EQ(frmMain->lbCountDevice->Caption(), "Found : 1");
    EXPECT_FALSE(frmMain->lbCountDevice->Visible());
    EXPECT_FALSE(frmMain->pbSearch->Visible());
    // The bar fits a step of 10000 / (32 * ports), cut to a whole number. One port gives 312, and
    // 32 * 312 = 9984.
    EXPECT_EQ(frmMain->pbSearch->Position(), 9984);
    EXPECT_EQ(frmMain->StatusBar1->Panels()[0].Text(), "ORVALE-100");
    EXPECT_EQ(frmMain->StatusBar1->Panels()[1].Text(), "COM 3");
    EXPECT_EQ(frmMain->edAddr->Text(), "5");

    EXPECT_EQ(dialogTitle, "Setup Wizard");
    EXPECT_EQ(dialogYes, "Yes");
    EXPECT_EQ(dialogNo, "No");
    EXPECT_EQ(dialogQuestion, texts::TxtRunWizard);
    // The identify timer already runs while the question is open, before the polling thread
    // exists.
    EXPECT_TRUE(reqIdRunning);
    EXPECT_FALSE(searchShowing);
    // Closed from the title bar: taken as No, the monitoring screen and the polls.
    EXPECT_TRUE(frmMain->sPanel1->Visible() && frmMain->sPanel2->Visible() && frmMain->sPanel3->Visible() &&
                frmMain->sPanel4->Visible() && frmMain->sPanel5->Visible());
    EXPECT_FALSE(frmMain->sPanel9->Visible() || frmMain->sPanel10->Visible());
    EXPECT_FALSE(frmMain->PanelStep->Visible());
    EXPECT_TRUE(Workflow.main.InfoThread->Started());
    EXPECT_TRUE(PumpUntil([&] { return !Starting(Frames("COM3"), StatusRequest(5)).empty(); }));
    EXPECT_EQ(frmMasterSetting, nullptr);
    EXPECT_TRUE(frmMain->BorderIcons().Contains(ui::biMaximize));
}

TEST_F(ConnectionTest, KeepAliveIdentifiesWhileTheQuestionIsOpen) {
    bus.AddPort("COM3").AddSensor(SimulatedSensor(5, 26));
    Start();
    RunAutomaticSearch([this](TfrmMasterSetting& dialog) {
        const auto before = Frames("COM3").size();
        // Three simulated seconds bring exactly one identify and its reply, now at 9600 baud.
        // Without this traffic the line would be silent for as long as the user thinks about the
        // answer.
        backend.Advance(std::chrono::milliseconds(3000));
        const auto frames = Frames("COM3");
        ASSERT_EQ(frames.size(), before + 2);
        EXPECT_EQ(frames[before], IdentifyRequest(5, 9600));
        EXPECT_TRUE(frames[before + 1].starts_with("reply 9600 8N1 05 46"));
        AnswerYes(dialog);
    });
}

// The search goes through the whole port on which it finds something, so both sensors are listed.
// It does not go on to COM5, although a sensor waits there.
TEST_F(ConnectionTest, SensorsOnTheSecondOfThreePorts) {
    bus.AddPort("COM3");
    sim::SensorLine& second = bus.AddPort("COM4");
    second.AddSensor(SimulatedSensor(3, 25));
    second.AddSensor(SimulatedSensor(7, 47));
    bus.AddPort("COM5").AddSensor(SimulatedSensor(1, 26));
    Start();
    RunAutomaticSearch(Capture("COM4", CloseBox));

    // A port without a sensor is asked for all 32 numbers and then closed, before the next one is
    // searched.
    EXPECT_THAT(Starting(Frames("COM3"), "request 1200"), ::testing::SizeIs(32));
    EXPECT_FALSE(bus.IsOpen("COM3"));
    EXPECT_THAT(Frames("COM5"), IsEmpty());
    EXPECT_EQ(bus.State("COM5").BaudRate, 9600u); // never given settings: the device's own
    EXPECT_THAT(Items(*frmMain->cbAddress), ElementsAre("  3", "  7"));
    EXPECT_EQ(frmMain->cbAddress->ItemIndex(), 0);
    EXPECT_EQ(frmMain->lbCountDevice->Caption(), "Found : 2");
    EXPECT_EQ(frmMain->StatusBar1->Panels()[0].Text(), "ORVALE-200");
    EXPECT_EQ(Workflow.line.Sensor->Address, 3);
    EXPECT_TRUE(frmMain->cbAddress->Enabled());
    EXPECT_EQ(frmMain->lbAddress2->Caption(), texts::TxtChooseSensor);
    // Three ports give a step of 10000 / 96 = 104, and two of them were searched: 64 numbers.
    EXPECT_EQ(frmMain->pbSearch->Position(), 64 * 104);
    EXPECT_EQ(Workflow.line.LineSettings.PortNumber, 4);
    // The first status read goes to the number of cbAddress's item 0.
    EXPECT_EQ(Starting(framesAtDialog, "request 9600").at(0), StatusRequest(3));
}

// A sensor that answers after the read time-out has its reply read in the window of a later number.
// The reply names the sensor that sent it: no number is found by another sensor's reply.
struct LateSensorCase {
    const char* Name;
    std::uint32_t DelayMs;
};

void PrintTo(const LateSensorCase& c, std::ostream* os) {
    *os << c.Name;
}

class LateSensor : public ConnectionTest, public ::testing::WithParamInterface<LateSensorCase> {};

// Sensor 3 replies so late that the search has moved on to other numbers. Taking any reply as a
// yes would list a number at which no sensor is; comparing the number in the reply leaves just
// sensor 20.
TEST_P(LateSensor, FindsNoNumberByItsReply) {
    sim::SensorLine& line = bus.AddPort("COM3");
    line.AddSensor(SimulatedSensor(3, 25));
    line.AddSensor(SimulatedSensor(20, 26));
    // No count is given, so the delay holds for the replies of sensor 3 throughout the search.
    // Sensor 20 is not affected.
    line.Script(3, sim::Fault::Delay(GetParam().DelayMs));
    Start();
    RunAutomaticSearch(AnswerNo);

    EXPECT_THAT(Items(*frmMain->cbAddress), ElementsAre("  20"));
    EXPECT_EQ(Workflow.main.SensorCount, 1);
    // Covers number 3 as well: a sensor whose reply misses its own window is not found, even
    // though it exists.
    for (std::size_t n = 0; n < 20; ++n) {
        EXPECT_EQ(Workflow.main.AddressFound[n], 0) << n;
    }
    EXPECT_EQ(Workflow.line.Sensor->Address, 20);
    // The late replies did come, each in the window of another number.
    const auto frames = Frames("COM3");
    // Guards the test itself. Without a late reply on the line, the checks above would pass
    // without having tried anything.
    EXPECT_FALSE(Starting(frames, "reply 1200 8N1 03 46").empty());
}

INSTANTIATE_TEST_SUITE_P(Delays, LateSensor,
                         ::testing::Values(LateSensorCase{"HalfASecond", 500},
                                           LateSensorCase{"ThreeSeconds", 3000}),
                         [](const ::testing::TestParamInfo<LateSensorCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(ConnectionTest, SilentPortsEndWithTheNoSensorText) {
    bus.AddPort("COM3");
    bus.AddPort("COM4").AddSensor(SimulatedSensor(9, 30)); // answers, but is no sensor of the series
    Start();
    // An empty function stands for no dialog. The question is asked after a find, so here it must
    // not appear.
    RunAutomaticSearch({});

    EXPECT_EQ(backend.PendingModalScripts(), 0);
    EXPECT_EQ(frmMain->lbSearch->Caption(), "No sensors connected. Check the receiver power supply");
    EXPECT_EQ(texts::TxtSearchResult, texts::TxtNoSensors);
    EXPECT_TRUE(frmMain->lbSearch->Visible());
    EXPECT_EQ(frmMain->lbSearch->Left(), (frmMain->Width() - frmMain->lbSearch->Width()) / 2);
    EXPECT_FALSE(Workflow.main.SensorFound);
    EXPECT_EQ(Workflow.main.SensorCount, 0);
    // Sensor 9 did answer, but its model is not accepted. It is not marked as found and does not
    // stop the search.
    EXPECT_EQ(Workflow.main.AddressFound[9], 0);
    EXPECT_THAT(Items(*frmMain->cbAddress), IsEmpty());
    EXPECT_FALSE(bus.IsOpen("COM3"));
    EXPECT_FALSE(bus.IsOpen("COM4"));
    for (const char* port : {"COM3", "COM4"}) {
        const auto requests = Starting(Frames(port), "request");
        ASSERT_EQ(requests.size(), 32u) << port;
        // Together with the total of 32 this shows that no request went out at another speed, so
        // no port got the broadcast to 9600.
        EXPECT_EQ(Starting(requests, "request 1200").size(), 32u) << port;
    }
    EXPECT_FALSE(backend.TimerRunning(*frmMain->Timer_ReqID));
    EXPECT_EQ(frmMain->cZone1->ForeColor(), 0x808080);
    // The window's tail runs after this outcome too.
    EXPECT_EQ(frmMain->PaintBox1->Canvas().Pen().Color(), 0xFF00FF);
    EXPECT_EQ(frmMain->StepPaintBox1->Canvas().Pen().Width(), 3);
    EXPECT_EQ(frmMain->PaintBox1->Canvas().Pen().Style(), ui::psDot);
    EXPECT_EQ(frmMain->sbtSound->Glyph().FileName(), "image\\28music_off.bmp");
    EXPECT_EQ(frmMain->sbtLang->Glyph().FileName(), "image\\28flag_great_britain.bmp");
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// With no port there is no number to ask and the bar stays at 0. The search still has to end with
// its message.
TEST_F(ConnectionTest, NoListedPortEndsWithTheNoSensorText) {
    Start();
    RunAutomaticSearch({});
    EXPECT_EQ(frmMain->lbSearch->Caption(), texts::TxtNoSensors);
    EXPECT_EQ(frmMain->pbSearch->Position(), 0);
}

TEST_F(ConnectionTest, EveryListedPortIsSearchedBeyondTen) {
    for (int n = 1; n <= 11; ++n) {
        bus.AddPort("COM" + std::to_string(n));
    }
    // The one sensor is on the last port, so it is found only if the eleven before it have been
    // gone through.
    bus.AddPort("COM12").AddSensor(SimulatedSensor(2, 26));
    Start();
    RunAutomaticSearch(AnswerYes);
    EXPECT_TRUE(Workflow.main.SensorFound);
    EXPECT_EQ(Workflow.line.LineSettings.PortNumber, 12);
    EXPECT_EQ(frmMain->StatusBar1->Panels()[1].Text(), "COM 12");
    EXPECT_THAT(Items(*frmMain->cbAddress), ElementsAre("  2"));
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

TEST_F(ConnectionTest, PortEntryWithoutNumberIsLeftOutAndTheOthersAreSearched) {
    bus.AddPort("COMX");
    bus.AddPort("COM4").AddSensor(SimulatedSensor(2, 26));
    Start();
    // The capture begins after Start and ends after the search, so the text compared below is what
    // the search itself wrote.
    testing::internal::CaptureStderr();
    RunAutomaticSearch(AnswerYes);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(backend.ErrorBoxes().empty());
    EXPECT_TRUE(Workflow.main.SensorFound);
    EXPECT_EQ(Workflow.line.LineSettings.PortNumber, 4);
    // Named once, by the port list; the opens that follow only look names up.
    EXPECT_EQ(warnings, "ORVALE_SERIAL_MAP: entry \"COMX=/sim/COMX\" left out (the form is COMn=device)\n");
}

// A sensor at number 0 sends the wizard to renumbering before the choice of a sensor, even though
// another sensor with a number of its own is present.
TEST_F(ConnectionTest, YesWithASensorAtZeroStartsTheWizardOnRenumbering) {
    sim::SensorLine& line = bus.AddPort("COM3");
    line.AddSensor(SimulatedSensor(0, 26));
    line.AddSensor(SimulatedSensor(4, 26));
    Start();
    RunAutomaticSearch(AnswerYes);

    TfrmMain& f = *frmMain;
    EXPECT_EQ(Workflow.main.WizardStep, 1);
    EXPECT_TRUE(Workflow.main.WizardRenumberFirst);
    EXPECT_TRUE(f.PanelNumberChange->Visible());
    EXPECT_FALSE(f.PanelAddress->Visible());
    EXPECT_EQ(f.lbStep->Caption(), texts::TxtStep + "1: " + texts::TxtStepSetNumber);
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintSetNumber);
    EXPECT_EQ(f.lbStep->Font().Size(), 18);
    EXPECT_EQ(f.lbHint->Font().Size(), 12);
    EXPECT_EQ(f.shState->Brush().Color(), 0x8000);
    EXPECT_TRUE(f.sPanel1->Visible());
    EXPECT_FALSE(f.sPanel3->Visible());
    EXPECT_TRUE(f.PanelStep->Visible() && f.btNextStep->Visible() && f.btBack->Visible());
    // Step 1 is the first, so the button is shown but cannot be used.
    EXPECT_FALSE(f.btBack->Enabled());
    EXPECT_FALSE(f.btContinue->Visible());
    EXPECT_EQ(f.lbStep->Left(), (f.PanelStep->Width() - f.lbStep->Width()) / 2);
    EXPECT_EQ(Workflow.line.Sensor->Address, 0);
    // After Yes the polling thread stays off and the identify timer goes on. After No the thread
    // is started instead.
    EXPECT_FALSE(Workflow.main.InfoThread->Started());
    EXPECT_TRUE(backend.TimerRunning(*f.Timer_ReqID));
}

// The counterpart of the test before: without a sensor at 0 the same step 1 opens with the choice
// of a sensor.
TEST_F(ConnectionTest, YesWithoutASensorAtZeroStartsOnTheSensorChoice) {
    bus.AddPort("COM3").AddSensor(SimulatedSensor(4, 26));
    Start();
    RunAutomaticSearch(AnswerYes);
    TfrmMain& f = *frmMain;
    EXPECT_FALSE(Workflow.main.WizardRenumberFirst);
    EXPECT_TRUE(f.PanelAddress->Visible());
    EXPECT_EQ(f.lbStep->Caption(), texts::TxtStep + "1: " + texts::TxtStepChooseSensor);
    EXPECT_EQ(f.lbHint->Caption(), texts::TxtHintChooseSensor + texts::TxtClickNext);
    EXPECT_EQ(f.lbStepAddress2->Caption(), texts::TxtSensorCount + "1");
    EXPECT_THAT(Items(*f.cbStepAddress), ElementsAre("  4"));
}

struct LanguageCase {
    // The language number as it stands in the settings.
    const char* Settings;
    const char* Title; // nullptr: TxtWizardTitle
    const char* Yes;
    const char* No;
    const char* Flag;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << "Language " << c.Settings;
}

class QuestionWords : public ConnectionTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(QuestionWords, TitleButtonsAndFlagFollowTheLanguage) {
    const LanguageCase& c = GetParam();
    // Replaces the "0" written by the constructor. Start comes after it, so that the program
    // begins with this language.
    WriteSettings(c.Settings);
    bus.AddPort("COM3").AddSensor(SimulatedSensor(1, 26));
    Start();
    RunAutomaticSearch(Capture("COM3", CloseBox));
    // TxtWizardTitle is read here, after the search, and not in the table of cases: gtest builds
    // that table before the tests run, when the language of the case is not set yet.
    EXPECT_EQ(dialogTitle, c.Title ? std::string(c.Title) : texts::TxtWizardTitle);
    EXPECT_EQ(dialogYes, c.Yes);
    EXPECT_EQ(dialogNo, c.No);
    EXPECT_EQ(dialogQuestion, texts::TxtRunWizard);
    EXPECT_EQ(frmMain->sbtLang->Glyph().FileName(), std::string("image\\") + c.Flag);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, QuestionWords,
    ::testing::Values(LanguageCase{"0", "Setup Wizard", "Yes", "No", "28flag_great_britain.bmp"},
                      LanguageCase{"1", "Мастер настройки", "Да", "Нет", "28flag_russia.bmp"},
                      LanguageCase{"2", "Setup Wizard", "Ja", "Nein", "28flag_germany.bmp"},
                      LanguageCase{"3", "Setup Wizard", "Oui", "Non", "28flag_france.bmp"},
                      LanguageCase{"6", "Master nastaveni", "Ano", "Ne", "28flag_great_britain.bmp"},
                      LanguageCase{"7", nullptr, "Да", "Нет", "28flag_south_korea.bmp"}));

struct ScreenCase {
    int Width;
    int Height;
    // Either side is enough: 1024 by 768 is too narrow and 1280 by 600 too low, while 1280 by 1024
    // keeps its normal window.
    bool Maximized;
};

class SmallScreens : public ConnectionTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SmallScreens, MaximizeTheWindowAfterTheSearch) {
    backend.SetScreenSize({GetParam().Width, GetParam().Height});
    Start();
    // Takes the maximize button away first, so that finding it after the search shows that the
    // program put it there.
    frmMain->SetBorderIcons({ui::biSystemMenu});
    RunAutomaticSearch({});
    EXPECT_EQ(frmMain->WindowState() == ui::wsMaximized, GetParam().Maximized);
    EXPECT_EQ(layout::IsMaximized, GetParam().Maximized);
    // The button and the maximized state exclude each other: a window that was maximized for a
    // small screen does not offer it.
    EXPECT_EQ(frmMain->BorderIcons().Contains(ui::biMaximize), !GetParam().Maximized);
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreens,
                         ::testing::Values(ScreenCase{1024, 768, true}, ScreenCase{1280, 600, true},
                                           ScreenCase{1280, 1024, false}));

TEST_F(ConnectionTest, SearchChoiceManualListsThePorts) {
    bus.AddPort("COM3");
    bus.AddPort("COM8");
    Start();
    frmMain->rbManual->SetChecked(true);
    ASSERT_TRUE(ui::UserClick(*frmMain->btSelectNext));
    EXPECT_FALSE(frmMain->pnSelect->Visible());
    EXPECT_TRUE(frmMain->pnManual->Visible());
    EXPECT_THAT(Items(*frmMain->cbCOM), ElementsAre("COM3", "COM8"));
    // The list is filled but no port is chosen for the user; the number starts at 0.
    EXPECT_EQ(frmMain->cbCOM->Text(), "");
    EXPECT_EQ(frmMain->edNumber->Text(), "0");
    EXPECT_FALSE(backend.TimerRunning(*frmMain->TimerSearch));
}

// Two tries in one window. The first asks number 4, gets no reply and has to close the port again,
// or the second could not open it. The record runs through both.
TEST_F(ConnectionTest, ManualTryFailsThenSucceeds) {
    bus.AddPort("COM3").AddSensor(SimulatedSensor(6, 47));
    Start();
    RunManualTry("COM3", "4");
    EXPECT_TRUE(frmMain->lbNotFound->Visible());
    EXPECT_TRUE(frmMain->pnManual->Visible());
    EXPECT_FALSE(bus.IsOpen("COM3"));
    EXPECT_FALSE(Workflow.main.SensorFound);

    RunManualTry("COM3", "6", Capture("COM3", AnswerNo));
    EXPECT_FALSE(manualShowing);
    EXPECT_TRUE(frmMain->lbNotFound->Visible()); // left shown, gone with its panel
    EXPECT_FALSE(frmMain->pnManual->Visible());
    EXPECT_TRUE(Workflow.main.SensorFound);
    EXPECT_EQ(Workflow.line.Sensor->Address, 6);
    EXPECT_EQ(frmMain->StatusBar1->Panels()[0].Text(), "ORVALE-200");
    EXPECT_EQ(frmMain->lbCountDevice->Caption(), "Found : 0"); // the manual path shows no count
    const auto requests = Starting(framesAtDialog, "request");
    // One identify from the failed try, then identify, broadcast, status read and duty write from
    // the good one. A manual try asks its one number and not all 32.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0], IdentifyRequest(4));
    EXPECT_EQ(requests[1], IdentifyRequest(6));
    EXPECT_EQ(requests[2], BaudBroadcast(3, 1200));
    EXPECT_EQ(requests[3], StatusRequest(6));
    EXPECT_EQ(requests[4], StatusRequest(6, 0x00, 1));
    EXPECT_TRUE(reqIdRunning);
    EXPECT_TRUE(Workflow.main.InfoThread->Started());
}

// A third outcome: something answered, so the text for not found would be wrong, but its model is
// not accepted. The panel stays open for another try.
TEST_F(ConnectionTest, ManualTryOfAnotherModelShowsNothing) {
    bus.AddPort("COM3").AddSensor(SimulatedSensor(2, 30));
    Start();
    RunManualTry("COM3", "2");
    EXPECT_FALSE(frmMain->lbNotFound->Visible());
    EXPECT_EQ(Workflow.main.AddressFound[2], 0);
    EXPECT_EQ(Workflow.main.SensorCount, 0);
    EXPECT_TRUE(frmMain->pnManual->Visible());
    EXPECT_EQ(Starting(Frames("COM3"), "request").size(), 1u);
}

class ManualNumbersOffTheBus : public ConnectionTest, public ::testing::WithParamInterface<const char*> {};

// The number is checked before anything is sent, hence the empty record. A sensor sits at 6, so a
// number cut down to 6 would be found and fail the test.
TEST_P(ManualNumbersOffTheBus, AreNotProbedAndShowNotFound) {
    bus.AddPort("COM3").AddSensor(SimulatedSensor(6, 26));
    Start();
    RunManualTry("COM3", GetParam());
    EXPECT_TRUE(frmMain->lbNotFound->Visible());
    EXPECT_THAT(Frames("COM3"), IsEmpty());
    EXPECT_FALSE(Workflow.main.SensorFound);
    EXPECT_EQ(Workflow.main.SensorCount, 0);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

// 65542 would land on 6 in the 16-bit address.
INSTANTIATE_TEST_SUITE_P(Numbers, ManualNumbersOffTheBus, ::testing::Values("32", "255", "-1", "65542"));

// A text that does not convert ends the try with an error box and without traffic. The panel must
// stay usable, which the second try with "6" proves.
TEST_F(ConnectionTest, ManualTextThatIsNoNumberGoesToTheErrorBox) {
    bus.AddPort("COM3").AddSensor(SimulatedSensor(6, 26));
    Start();
    RunManualTry("COM3", "six");
    ASSERT_EQ(backend.ErrorBoxes().size(), 1u);
    EXPECT_EQ(backend.ErrorBoxes()[0], "'six' is not a valid integer value");
    EXPECT_TRUE(frmMain->pnManual->Visible());
    EXPECT_THAT(Frames("COM3"), IsEmpty());
    RunManualTry("COM3", "6", AnswerYes);
    EXPECT_TRUE(Workflow.main.SensorFound);
}

// COM9 is not on the simulated bus, so opening it fails. The user sees the same text as for a
// number that does not reply, and no error box.
TEST_F(ConnectionTest, ManualPortThatDoesNotOpenShowsNotFound) {
    Start();
    RunManualTry("COM9", "1");
    EXPECT_TRUE(frmMain->lbNotFound->Visible());
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

} // namespace
