// The display after each poll by state and mode, the screens it sets up, the alarm sound, the
// supply field; the status read on selection, the sound switch and the speed choice.
#include "sensor_screen_fixture.h"
#include "threshold_moves.h"

#include "app/adjustment_advice.h"
#include "app/number_format.h"
#include "app/text_conversion.h"
#include "app/threshold_scale.h"
#include "platform/services/number_text.h"
#include "texts/text_variables.h"
#include "ui/user_input.h"

namespace {

using namespace texts;

// Colour values run blue, green, red from the high byte down: 0xFF is pure red, and 0xFFFF is red
// plus green, hence yellow.
constexpr ui::TColor Green = 0x8000;
constexpr ui::TColor Red = 0xFF;
constexpr ui::TColor Yellow = 0xFFFF;
constexpr ui::TColor LightGrey = 0xF2F2F2;
// Colour a test paints on beforehand, to see what a display leaves alone.
constexpr ui::TColor Untouched = 0x123456;
// A named object, because the case tables hold pointers to their expected texts and need something
// with an address that lives as long as they do.
const std::string Empty;

class MonitoringTest : public SensorScreenTest {
protected:
    // Connect runs before each test body, so the bodies go straight on to Report, which sets what
    // the simulated sensor answers, and Poll, which reads and displays it.
    void SetUp() override { Connect(); }

    // Every control the state display writes, set to marks of the test's own.
    void MarkStateControls() {
        TfrmMain& f = *frmMain;
        for (ui::TShape* shape : {f.shState, f.shStatus, f.shAlarmRL, f.shAlarmIK}) {
            shape->Brush().SetColor(Untouched);
        }
        for (ui::TControl* label :
             std::initializer_list<ui::TControl*>{f.lbState, f.lbStatus, f.lbRLState, f.lbIKState}) {
            label->SetCaption("mark");
        }
        // Neither 0 nor a value the state display sets: that display either empties this bar or
        // fills it to its maximum, so 20 surviving means it was not written.
        f.cZone2->SetProgress(20);
    }
};

// --- state display per state code ---

struct StateCase {
    std::uint8_t State;
    ui::TColor Top;
    // The texts are held by pointer and read when the check runs, not when the table is built, so
    // a text variable filled at program start is compared with its current value.
    const std::string* TopText;
    ui::TColor Bottom;
    const std::string* BottomText;
    ui::TColor RL;
    const std::string* RLText;
    ui::TColor IK;
    const std::string* IKText;
    bool Zone2Full;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << "State " << int(c.State);
}

class StateDisplay : public MonitoringTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateDisplay, DutyPollShowsTheStateInBarsAndChannels) {
    const StateCase& c = GetParam();
    // Level 0 keeps the level zone green, so the yellow band cannot take over the bottom bar and
    // the colours come from the state alone.
    Report(ModeDuty, c.State, 0);
    ASSERT_TRUE(Poll());
    TfrmMain& f = *frmMain;
    EXPECT_EQ(f.shState->Brush().Color(), c.Top);
    EXPECT_EQ(f.lbState->Caption(), *c.TopText);
    EXPECT_EQ(f.shStatus->Brush().Color(), c.Bottom);
    EXPECT_EQ(f.lbStatus->Caption(), *c.BottomText);
    EXPECT_EQ(f.shAlarmRL->Brush().Color(), c.RL);
    EXPECT_EQ(f.lbRLState->Caption(), *c.RLText);
    EXPECT_EQ(f.shAlarmIK->Brush().Color(), c.IK);
    EXPECT_EQ(f.lbIKState->Caption(), *c.IKText);
    EXPECT_EQ(f.cZone2->Progress(), c.Zone2Full ? f.cZone2->MaxValue() : 0);
    // lbState is centred from the left edge at 0, with no offset of its shape. The two channel
    // labels below add the Left of their shapes.
    EXPECT_EQ(f.lbState->Left(), (f.shState->Width() - f.lbState->Width()) / 2);
    EXPECT_EQ(f.lbRLState->Left(), f.shAlarmRL->Left() + (f.shAlarmRL->Width() - f.lbRLState->Width()) / 2);
    EXPECT_EQ(f.lbIKState->Left(), f.shAlarmIK->Left() + (f.shAlarmIK->Width() - f.lbIKState->Width()) / 2);
    EXPECT_EQ(f.cZone1->ForeColor(), Green); // level 0 lies in the green zone
}

// Any odd code is an alarm and turns both bars and both channels red. Code 2 marks just the MW
// channel, code 4 just the IR channel and its zone. Code 6 is absent because it writes none of
// these controls and has its own test.
INSTANTIATE_TEST_SUITE_P(
    States, StateDisplay,
    ::testing::Values(
        StateCase{0, Green, &TxtNorm, Green, &TxtNoiseNormal, Green, &TxtNormCaps, Green, &TxtNormCaps,
                  false},
        StateCase{2, Green, &TxtNorm, Red, &TxtMWViolation, Red, &TxtViolation, Green, &TxtNormCaps, false},
        StateCase{4, Green, &TxtNorm, Red, &TxtIRViolation, Green, &TxtNormCaps, Red, &TxtViolation, true},
        StateCase{1, Red, &TxtAlarm, Red, &TxtAlarm, Red, &TxtViolation, Red, &TxtViolation, true},
        StateCase{3, Red, &TxtAlarm, Red, &TxtAlarm, Red, &TxtViolation, Red, &TxtViolation, true},
        StateCase{5, Red, &TxtAlarm, Red, &TxtAlarm, Red, &TxtViolation, Red, &TxtViolation, true},
        StateCase{7, Red, &TxtAlarm, Red, &TxtAlarm, Red, &TxtViolation, Red, &TxtViolation, true}));

TEST_F(MonitoringTest, StateSixLeavesBarsAndChannelsButCentresAndRunsTheModePart) {
    // A normal poll first, so that the screen set-up made by the first poll is over before the
    // marks are painted.
    Report(ModeDuty, 0, 0);
    ASSERT_TRUE(Poll());
    MarkStateControls();
    TfrmMain& f = *frmMain;
    // Pushed out of place on purpose: the caption must stay "mark" while the position is computed
    // again.
    f.lbRLState->SetLeft(0);
    Report(ModeDuty, StateUnchanged, 60); // level 60 of 154 at threshold 0 is red
    ASSERT_TRUE(Poll());
    for (ui::TShape* shape : {f.shState, f.shStatus, f.shAlarmRL, f.shAlarmIK}) {
        EXPECT_EQ(shape->Brush().Color(), Untouched) << shape->Name();
    }
    EXPECT_EQ(f.lbState->Caption(), "mark");
    EXPECT_EQ(f.lbRLState->Caption(), "mark");
    EXPECT_EQ(f.cZone2->Progress(), 20);
    EXPECT_EQ(f.lbRLState->Left(), f.shAlarmRL->Left() + (f.shAlarmRL->Width() - f.lbRLState->Width()) / 2);
    EXPECT_EQ(f.cZone1->Progress(), 60);
    // 60 × 5/255 is 1.18 V, above the 1.0 V of threshold code 0. The level zone therefore still
    // follows the poll although the state display was skipped.
    EXPECT_EQ(f.cZone1->ForeColor(), Red);
}

struct ThresholdAlarmCase {
    std::uint8_t State;
    const std::string* Top;
    const std::string* Bottom;
    ui::TColor BottomColour;
};

class ThresholdAlarm : public MonitoringTest, public ::testing::WithParamInterface<ThresholdAlarmCase> {};

TEST_P(ThresholdAlarm, TopBarStaysGreenAndTheBottomBarFollowsTheMWBit) {
    // Level 0 lies under the threshold, so a red bottom bar or step zone can come only from the
    // state code.
    Report(ModeThreshold, GetParam().State, 0, 4);
    ASSERT_TRUE(Poll());
    TfrmMain& f = *frmMain;
    EXPECT_EQ(f.shState->Brush().Color(), Green);
    EXPECT_EQ(f.lbState->Caption(), *GetParam().Top);
    EXPECT_EQ(f.lbStatus->Caption(), *GetParam().Bottom);
    EXPECT_EQ(f.shStatus->Brush().Color(), GetParam().BottomColour);
    // The step zone is a two-way indicator here, full or empty, and takes the same colour as the
    // bottom bar.
    EXPECT_EQ(f.cStepZone1->Progress(), GetParam().BottomColour == Red ? f.cStepZone1->MaxValue() : 0);
    EXPECT_EQ(f.cStepZone1->ForeColor(), GetParam().BottomColour);
    EXPECT_EQ(f.lbStatus->Left(), (f.shStatus->Width() - f.lbStatus->Width()) / 2);
}

// The MW bit is the one worth 2. State 3 is 1 + 2 and state 7 is 1 + 2 + 4, so both alarm; state 5
// is 1 + 4 and stays normal. Odd states also blank the top caption, while the top bar itself stays
// green.
INSTANTIATE_TEST_SUITE_P(States, ThresholdAlarm,
                         ::testing::Values(ThresholdAlarmCase{1, &Empty, &TxtNorm, Green},
                                           ThresholdAlarmCase{3, &Empty, &TxtAlarm, Red},
                                           ThresholdAlarmCase{5, &Empty, &TxtNorm, Green},
                                           ThresholdAlarmCase{7, &Empty, &TxtAlarm, Red},
                                           ThresholdAlarmCase{2, &TxtNorm, &TxtAlarm, Red},
                                           ThresholdAlarmCase{0, &TxtNorm, &TxtNorm, Green}),
                         [](const ::testing::TestParamInfo<ThresholdAlarmCase>& info) {
                             return "State" + std::to_string(info.param.State);
                         });

TEST_F(MonitoringTest, LetterZeroShowsAQuestionMark) {
    // Changes the simulated sensor in place, so the new letter is what it answers to the next
    // poll.
    line.Update(Number, [](sim::SimSensor& s) { s.Status.Letter = 0; });
    ASSERT_TRUE(Poll());
    EXPECT_EQ(frmMain->edLetter->Text(), "?");
    line.Update(Number, [](sim::SimSensor& s) { s.Status.Letter = 5; });
    ASSERT_TRUE(Poll());
    EXPECT_EQ(frmMain->edLetter->Text(), "5");
}

// --- the MW level zone of the monitoring screen ---

struct ZoneCase {
    std::uint8_t Threshold;
    std::uint8_t Level;
    ui::TColor Zone;
};

class DutyZone : public MonitoringTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DutyZone, LevelAgainstHalfAndWholeThreshold) {
    const ZoneCase& c = GetParam();
    // Report takes the level before the threshold, the reverse of the order in ZoneCase.
    Report(ModeDuty, 0, c.Level, c.Threshold);
    ASSERT_TRUE(Poll());
    TfrmMain& f = *frmMain;
    EXPECT_EQ(f.cZone1->ForeColor(), c.Zone);
    EXPECT_EQ(f.cZone1->Progress(), c.Level);
    // Only the yellow band takes the bottom bar (state 0 is not exempt).
    EXPECT_EQ(f.lbStatus->Caption(), c.Zone == Yellow ? TxtBigNoise : TxtNoiseNormal);
    EXPECT_EQ(f.shStatus->Brush().Color(), c.Zone == Yellow ? Yellow : Green);
}

// Levels are in steps of 5/255 V. Code 0 is 1.0 V: 25 gives 0.49 V, below half, 26 gives 0.51 V
// and 51 gives exactly 1.0 V. Code 10 is 2.0 V, so 51 reaches half and 102 the whole. A level
// equal to a limit belongs to the higher zone.
INSTANTIATE_TEST_SUITE_P(
    Levels, DutyZone,
    ::testing::Values(ZoneCase{0, 25, Green}, ZoneCase{0, 26, Yellow}, ZoneCase{0, 50, Yellow},
                      ZoneCase{0, 51, Red}, ZoneCase{10, 50, Green}, ZoneCase{10, 51, Yellow},
                      ZoneCase{10, 101, Yellow}, ZoneCase{10, 102, Red}, ZoneCase{15, 154, Red}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) {
        return "Code" + std::to_string(info.param.Threshold) + "Level" + std::to_string(info.param.Level);
    });

struct BandCase {
    std::uint8_t State;
    // True where the yellow band replaces what the state itself put in the bottom bar.
    bool BottomTaken;
};

class YellowBand : public MonitoringTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(YellowBand, BottomBarShowsBigNoiseUnlessAlarmStateOneOrIRTrigger) {
    Report(ModeDuty, GetParam().State, 40, 0); // 0.78 V between 0.5 and 1.0
    ASSERT_TRUE(Poll());
    TfrmMain& f = *frmMain;
    // The level zone turns yellow for every state in the table; just the bottom bar depends on the
    // state.
    EXPECT_EQ(f.cZone1->ForeColor(), Yellow);
    if (GetParam().BottomTaken) {
        EXPECT_EQ(f.lbStatus->Caption(), TxtBigNoise);
        EXPECT_EQ(f.shStatus->Brush().Color(), Yellow);
        EXPECT_EQ(f.lbStatus->Font().Size(), 12);
    } else {
        EXPECT_NE(f.lbStatus->Caption(), TxtBigNoise);
        // States 1 and 4 keep the red that the state display gave the bar, so the milder noise
        // warning does not cover it.
        EXPECT_EQ(f.shStatus->Brush().Color(), Red);
    }
    EXPECT_EQ(f.lbStatus->Left(), (f.shStatus->Width() - f.lbStatus->Width()) / 2);
    EXPECT_EQ(f.lbStatus->Top(), (f.shStatus->Height() - f.lbStatus->Height()) / 2);
}

// The exemption goes by whole codes, not by bits. State 5 contains both the alarm bit and the IR
// bit, yet the band still takes its bottom bar; only the plain codes 1 and 4 are spared.
INSTANTIATE_TEST_SUITE_P(States, YellowBand,
                         ::testing::Values(BandCase{0, true}, BandCase{1, false}, BandCase{2, true},
                                           BandCase{3, true}, BandCase{4, false}, BandCase{5, true},
                                           BandCase{7, true}),
                         [](const ::testing::TestParamInfo<BandCase>& info) {
                             return "State" + std::to_string(info.param.State);
                         });

TEST_F(MonitoringTest, DutyThresholdLineOnThePaintBoxWithTheConnectionsPen) {
    Report(ModeDuty, 0, 0, 5);
    ASSERT_TRUE(Poll());
    ui::TPaintBox& box = *frmMain->PaintBox1;
    const int y = ThresholdLineY(box.Height(), ThresholdVolts(5));
    // One line is expected although the poll also set up the screen, so the set-up must not leave
    // a second copy behind.
    ASSERT_EQ(box.Canvas().Lines().size(), 1u);
    // The line spans the full width of the box at the height that ThresholdLineY gives for the
    // code's voltage, so it moves with the box height too.
    EXPECT_EQ(box.Canvas().Lines()[0], (ui::TCanvasLine{0xFF00FF, 3, ui::psDot, {0, y}, {box.Width(), y}}));
    // Polls with the same threshold add nothing the canvas lacks.
    ASSERT_TRUE(Poll());
    ASSERT_TRUE(Poll());
    EXPECT_EQ(box.Canvas().Lines().size(), 1u);
    // Another threshold: its line alone.
    Report(ModeDuty, 0, 0, 12);
    ASSERT_TRUE(Poll());
    const int y12 = ThresholdLineY(box.Height(), ThresholdVolts(12));
    EXPECT_EQ(box.Canvas().Lines(),
              (std::vector<ui::TCanvasLine>{{0xFF00FF, 3, ui::psDot, {0, y12}, {box.Width(), y12}}}));
}

// --- screens set up on a change of mode ---

std::vector<std::string> ShownOf(std::initializer_list<ui::TControl*> controls) {
    // The result keeps the order of the argument list. ElementsAre compares by position, so the
    // expected names must follow that order.
    std::vector<std::string> shown;
    for (ui::TControl* c : controls) {
        if (c->Visible()) {
            shown.push_back(c->Name());
        }
    }
    return shown;
}

TEST_F(MonitoringTest, ModeChangesSetUpEachScreenOnceAndTheFirstPollAlways) {
    TfrmMain& f = *frmMain;
    // A lambda, so that visibility is read anew at each check. All the screens are tested against
    // this one list, which shows what a mode hides as well as what it shows.
    const auto panels = [&f] {
        return ShownOf({f.sPanel1, f.sPanel2, f.sPanel3, f.sPanel4, f.sPanel5, f.PanelStep, f.PanelSetup,
                        f.PanelUst, f.StepPaintBox1, f.tbTreshold, f.btContinue2, f.btEndSetting, f.btBack,
                        f.btNextStep});
    };
    using ::testing::ElementsAre;

    // The first poll sets up the monitoring screen although the search left it showing.
    f.sPanel14->Hide();
    Report(ModeDuty);
    ASSERT_TRUE(Poll());
    // DisplayedMode records which screen is set up. A poll whose mode equals it skips the set-up,
    // which the hidden sPanel14 below makes visible.
    EXPECT_EQ(Workflow.line.Sensor->DisplayedMode, ModeDuty);
    EXPECT_TRUE(f.sPanel14->Visible());
    EXPECT_THAT(panels(),
                ElementsAre("sPanel1", "sPanel2", "sPanel3", "sPanel4", "sPanel5", "btBack", "btNextStep"));
    EXPECT_EQ(f.sPanel9->BevelOuter(), ui::bvRaised);
    EXPECT_FALSE(f.sPanel9->Visible());
    EXPECT_TRUE(f.edRxPower->Enabled());
    // Polls in the same mode only update values.
    f.sPanel14->Hide();
    ASSERT_TRUE(Poll());
    // The panel was hidden by hand and nothing brings it back, so the second duty poll did not run
    // the set-up.
    EXPECT_FALSE(f.sPanel14->Visible());

    Report(ModeAdjust, 0, 31);
    ReportIR(20);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Workflow.line.Sensor->DisplayedMode, ModeAdjust);
    EXPECT_EQ(Workflow.line.Sensor->LastMode, ModeAdjust);
    EXPECT_THAT(panels(),
                ElementsAre("sPanel1", "sPanel4", "PanelStep", "PanelSetup", "PanelUst", "btContinue2"));
    EXPECT_EQ(f.lbStep->Caption(), TxtStepAdjust);
    EXPECT_EQ(f.lbHint->Caption(), TxtHintAdjust);
    EXPECT_EQ(f.lbStep->Font().Size(), 18);
    EXPECT_EQ(f.lbHint->Font().Size(), 12);
    EXPECT_EQ(f.lbStep->Left(), (f.PanelStep->Width() - f.lbStep->Width()) / 2);
    // The set-up paints the bottom bar green over the advice of its own poll; the next poll's
    // advice shows.
    EXPECT_EQ(f.shStatus->Brush().Color(), Green);
    Report(ModeAdjust, 0, 30);
    // Level 30 is 0.588 V, which brings the advice TxtPoorMW. This second poll in the same mode
    // skips the set-up, so nothing paints over it.
    ASSERT_TRUE(Poll());
    EXPECT_EQ(f.shStatus->Brush().Color(), Yellow);
    EXPECT_EQ(f.lbStatus->Caption(), TxtPoorMW);

    Report(ModeThreshold, 0, 0, 3);
    ASSERT_TRUE(Poll());
    EXPECT_THAT(panels(), ElementsAre("sPanel1", "sPanel4", "PanelStep", "PanelSetup", "StepPaintBox1",
                                      "tbTreshold", "btEndSetting"));
    EXPECT_EQ(f.lbStep->Caption(), TxtStepMWThreshold);
    EXPECT_EQ(f.lbHint->Caption(), TxtHintMWThreshold);
    // No longer at a class that a supply reading gives, which are 1 and 2 here. The first duty
    // poll afterwards therefore sees a change and hides the caret again.
    EXPECT_EQ(Workflow.main.SupplyClassShown, 0);

    Report(ModeDuty);
    ASSERT_TRUE(Poll());
    // btBack and btNextStep were still showing at the first duty poll. The screens in between hid
    // them, and the return to duty does not bring them back.
    EXPECT_THAT(panels(), ElementsAre("sPanel1", "sPanel2", "sPanel3", "sPanel4", "sPanel5"));
    EXPECT_EQ(Workflow.main.SupplyClassShown, 1); // the caret hidden again back in duty
    EXPECT_EQ(Workflow.line.Sensor->DisplayedMode, ModeDuty);
}

TEST_F(MonitoringTest, MonitoringScreenEnablesTheSensorChoiceOnlyForSeveralSensors) {
    TfrmMain& f = *frmMain;
    // Disabled by hand, so that a later enabled state can come only from the poll.
    f.cbAddress->SetEnabled(false);
    Report(ModeDuty);
    ASSERT_TRUE(Poll());
    EXPECT_FALSE(f.cbAddress->Enabled()); // one sensor found
    Workflow.main.SensorCount = 2;
    // The mode fits in two bits, so 255 matches none and forces the next poll to set the screen up
    // again. Without it, the raised sensor count would have no effect, as the mode has not
    // changed.
    Workflow.line.Sensor->DisplayedMode = 255;
    ASSERT_TRUE(Poll());
    EXPECT_TRUE(f.cbAddress->Enabled());
}

// --- adjustment modes ---

TEST_F(MonitoringTest, AdjustModeReadsTheIRLevelAndShowsBothChannelsWithAdvice) {
    Report(ModeAdjust, 0, 31);
    ReportIR(20);
    ASSERT_TRUE(Poll());
    TfrmMain& f = *frmMain;
    // Two requests for one poll: the status carries the MW level alone, so the IR level needs a
    // read of its own.
    EXPECT_THAT(Requests(), ::testing::ElementsAre(Read(), Read(0, ReadIRLevel)));
    ExpectLevels31And20();
    EXPECT_NEAR(Workflow.main.MWLevelVolts, 0.607843f, 1e-6f); // 31 × 5/255 V
    EXPECT_NEAR(Workflow.main.IRLevelVolts, 1.4634f, 1e-6f);   // 20 × 0.07317 V
    EXPECT_EQ(f.lbStatus->Top(), (f.shStatus->Height() - f.lbStatus->Height()) / 2);
}

// The channels trade places in this mode: the status brings the IR level, and the extra request
// fetches the MW level.
TEST_F(MonitoringTest, IRAdjustModeShowsTheStatusLevelAsIRAndReadsTheMWLevel) {
    Report(ModeIRAdjust, 0, 100);
    ReportIR(30); // the status level in IR adjustment
    ASSERT_TRUE(Poll());
    TfrmMain& f = *frmMain;
    EXPECT_THAT(Requests(), ::testing::ElementsAre(Read(), Read(0, ReadMWLevel)));
    const std::string sep = platform::UserDecimalSeparator();
    EXPECT_EQ(f.edIKValue->Text(), "0" + sep + "6"); // 30 × 5/255 = 0.588 V, in the MW scale
    // The IR bar uses the MW scale here because its value now comes in the same steps of 5/255 V.
    EXPECT_EQ(f.cIKUst->MaxValue(), 154);
    EXPECT_EQ(f.cIKUst->Progress(), 30);
    EXPECT_EQ(f.edRLValue->Text(), "2" + sep + "0"); // 100 × 5/255 = 1.961 V
    EXPECT_EQ(f.cRLUst->MaxValue(), 153);
    EXPECT_EQ(f.cRLUst->Progress(), 100);
    // Level ends up with the 100 from the separate MW read, not the 30 that the status carried.
    EXPECT_EQ(Workflow.line.Sensor->Level, 100);
    // IR 0.59 V, MW 1.96 V: row 4.
    EXPECT_EQ(f.lbStatus->Caption(), TxtPoorIR);
}

TEST_F(MonitoringTest, FailedLevelReadShowsTheOtherChannelFromTheStatusLevel) {
    Report(ModeAdjust, 0, 31);
    ReportIR(20);
    // This poll succeeds and leaves the IR level at 20, so the 31 checked below cannot be a
    // leftover.
    ASSERT_TRUE(Poll());
    // The poll answers, the level read does not.
    line.Script(Number, sim::Fault{}, 1);
    line.Script(Number, sim::Fault::Silence(), 1);
    // The poll still counts as good: only a missing status reply makes it fail.
    ASSERT_TRUE(Poll());
    TfrmMain& f = *frmMain;
    // The status level 31 stands in for the level that did not arrive, converted with the IR
    // factor as if it had been read.
    EXPECT_EQ(f.cIKUst->Progress(), 31);
    EXPECT_NEAR(Workflow.main.IRLevelVolts, 2.26827f, 1e-6f); // 31 × 0.07317 V
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

TEST_F(MonitoringTest, NoReplyAfterAdjustmentGreysTheIndicatorsAndKeepsTheAdjustmentScreen) {
    Report(ModeAdjust, 0, 31);
    ReportIR(20);
    ASSERT_TRUE(Poll());
    // A second poll in the same mode, because the set-up in the first one paints over the bottom
    // bar. The levels shown before the silence are then plain advice colours.
    Report(ModeAdjust, 0, 30);
    ASSERT_TRUE(Poll());
    TfrmMain& f = *frmMain;
    line.Script(Number, sim::Fault::Silence(), 1);
    ASSERT_FALSE(Poll());
    EXPECT_EQ(f.shState->Brush().Color(), 0xC0C0C0);
    // The lower bar and the level zone take a darker grey than the top bar, so the two greys are
    // not interchangeable.
    EXPECT_EQ(f.shStatus->Brush().Color(), 0x808080);
    EXPECT_EQ(f.lbStatus->Caption(), TxtCommError);
    EXPECT_EQ(f.cZone1->ForeColor(), 0x808080);
    EXPECT_TRUE(f.PanelUst->Visible());
    EXPECT_TRUE(f.PanelSetup->Visible());
    // The level bars keep their last values and colours; just the general indicators turn grey.
    EXPECT_EQ(f.cRLUst->Progress(), 30);
    EXPECT_EQ(f.cIKUst->ForeColor(), Green);
    EXPECT_EQ(f.cRLUst->ForeColor(), Yellow);
    EXPECT_EQ(Workflow.main.NoReplyCount, 1);
    // A single missed reply does not stop the polling, and the next good poll sets the count back
    // to 0.
    EXPECT_TRUE(f.Timer1->Enabled());
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Workflow.main.NoReplyCount, 0);
    EXPECT_EQ(f.shState->Brush().Color(), Green);
}

// A sensor that does not answer shows no channel as normal; the indicators come back as they were
// (state 6 keeps them) or as the new state has them.
TEST_F(MonitoringTest, NoReplyGreysTheChannelIndicatorsUntilTheNextGoodPoll) {
    TfrmMain& f = *frmMain;
    Report(ModeDuty, 2); // MW channel triggered
    ASSERT_TRUE(Poll());
    ASSERT_EQ(f.shAlarmRL->Brush().Color(), Red);
    ASSERT_EQ(f.lbRLState->Caption(), TxtViolation);
    // Two failures in a row, because the second finds the indicators already grey. If it took the
    // grey for the state to restore, the check after the state 6 poll would fail.
    line.Script(Number, sim::Fault::Silence(), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_FALSE(Poll());
        EXPECT_EQ(f.shAlarmRL->Brush().Color(), 0x808080u);
        EXPECT_EQ(f.shAlarmIK->Brush().Color(), 0x808080u);
        EXPECT_EQ(f.lbRLState->Caption(), Empty);
        EXPECT_EQ(f.lbIKState->Caption(), Empty);
    }
    // State 6 brings no state of its own, so the red and green seen now must be those from before
    // the silence.
    Report(ModeDuty, StateUnchanged);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(f.shAlarmRL->Brush().Color(), Red);
    EXPECT_EQ(f.lbRLState->Caption(), TxtViolation);
    EXPECT_EQ(f.shAlarmIK->Brush().Color(), Green);
    EXPECT_EQ(f.lbIKState->Caption(), TxtNormCaps);
    EXPECT_EQ(f.lbRLState->Left(), f.shAlarmRL->Left() + (f.shAlarmRL->Width() - f.lbRLState->Width()) / 2);

    line.Script(Number, sim::Fault::Silence(), 1);
    ASSERT_FALSE(Poll());
    // A real state outranks the remembered one: MW was red before the silence and must now come
    // back green.
    Report(ModeDuty, 4); // IR channel triggered
    ASSERT_TRUE(Poll());
    EXPECT_EQ(f.shAlarmRL->Brush().Color(), Green);
    EXPECT_EQ(f.lbRLState->Caption(), TxtNormCaps);
    EXPECT_EQ(f.shAlarmIK->Brush().Color(), Red);
    EXPECT_EQ(f.lbIKState->Caption(), TxtViolation);
}

// --- threshold mode ---

TEST_F(MonitoringTest, ThresholdModeShowsVoltsLineAndTrackBarAndWritesAMovedCodeOnce) {
    TfrmMain& f = *frmMain;
    // Position is 15 minus the code, so the bar starts at a code other than the 5 about to be
    // reported, and the poll has to move it.
    f.tbTreshold->SetPosition(15); // code 0 shown
    // Cleared after the bar was moved, so that a write from that move is not counted with those of
    // the poll.
    line.ClearRecord();
    Report(ModeThreshold, 0, 0, 5, 1);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(f.edStepTres->Text(), FormatFloat("0.0", 1.5));
    EXPECT_EQ(f.tbTreshold->Position(), 10);
    // Threshold in the high four bits, speed in the next two, mode in the lowest two: 5 << 4 is 80
    // and 1 << 2 is 4, plus the mode.
    const std::uint8_t config = 5 << 4 | 1 << 2 | ModeThreshold;
    // The write is a result of the poll itself: moving the bar to the reported code runs the bar's
    // handler, which sends that code back.
    EXPECT_THAT(Requests(), ::testing::ElementsAre(Read(), ConfigWrite(config)));
    EXPECT_EQ(SensorConfig(), config);
    EXPECT_EQ(Workflow.line.Sensor->ShownThreshold, 5);
    ui::TPaintBox& box = *f.StepPaintBox1;
    const int y = ThresholdLineY(box.Height(), ThresholdVolts(5));
    EXPECT_EQ(box.Canvas().Lines(),
              (std::vector<ui::TCanvasLine>{{0xFF00FF, 3, ui::psDot, {0, y}, {box.Width(), y}}}));
    EXPECT_EQ(f.lbStatus->Caption(), TxtNorm);

    line.ClearRecord();
    ASSERT_TRUE(Poll());
    // The bar already stands at 10, so it does not move, its handler does not run and nothing is
    // written.
    EXPECT_THAT(Requests(), ::testing::ElementsAre(Read()));

    // A new code the sensor reports clears the old line.
    Report(ModeThreshold, 0, 0, 12, 1);
    ASSERT_TRUE(Poll());
    const int y12 = ThresholdLineY(box.Height(), ThresholdVolts(12));
    ASSERT_EQ(box.Canvas().Lines().size(), 1u);
    EXPECT_EQ(box.Canvas().Lines()[0].From.Y, y12);
}

// --- the installer's threshold against a display that waits in the queue ---

struct HeldDisplayCase {
    const char* Name;
    std::vector<ThresholdMove> Before;    // made before the poll
    std::vector<ThresholdMove> Meanwhile; // made while the poll's display waits
    // The last entry is also the code that must remain on the sensor, the bar and the line, so
    // this list must not be empty.
    std::vector<std::uint8_t> Writes;     // the codes written from the poll on
};

void PrintTo(const HeldDisplayCase& c, std::ostream* os) {
    *os << c.Name;
}

class HeldDisplay : public MonitoringTest, public ::testing::WithParamInterface<HeldDisplayCase> {};

// The display runs after the installer's moves and shows what they set: it never puts the track
// bar back to the code its poll read, so no older code is written.
TEST_P(HeldDisplay, KeepsTheInstallersThresholdOnTheSensorAndTheBar) {
    const HeldDisplayCase& c = GetParam();
    TfrmMain& f = *frmMain;
    // Brings sensor and bar together at code 5, bar position 10, before any move, so that each
    // write in the record stems from a move or from the held display.
    Report(ModeThreshold, 0, 0, 5, 1);
    ASSERT_TRUE(Poll());
    ASSERT_EQ(f.tbTreshold->Position(), 10);
    ASSERT_TRUE(MakeMoves(f, c.Before));
    line.ClearRecord();
    // Set inside the callback. If the callback never ran, the flag stays false and the test fails
    // instead of passing without any moves.
    bool moved = false;
    ASSERT_TRUE(PollWithDisplayAfter([&] { moved = MakeMoves(f, c.Meanwhile); }));
    ASSERT_TRUE(moved);

    // One status read is expected first, because the moves are made after the poll has read and
    // before its display runs.
    std::vector<std::string> expected{Read()};
    for (const std::uint8_t code : c.Writes) {
        expected.push_back(ConfigWrite(static_cast<std::uint8_t>(code << 4 | 1 << 2 | ModeThreshold)));
    }
    EXPECT_THAT(Requests(), ::testing::ElementsAreArray(expected));
    const int code = c.Writes.back();
    const float volts = ThresholdVolts(c.Writes.back());
    EXPECT_EQ(SensorConfig() >> 4, code);
    EXPECT_EQ(Workflow.line.Sensor->Threshold, code);
    EXPECT_EQ(f.tbTreshold->Position(), 15 - code);
    EXPECT_EQ(f.edStepTres->Text(), FormatFloat("0.0", volts));
    ui::TPaintBox& box = *f.StepPaintBox1;
    ASSERT_FALSE(box.Canvas().Lines().empty());
    // Only the last line is compared, since the moves may have drawn lines of their own before the
    // display did.
    EXPECT_EQ(box.Canvas().Lines().back().From.Y, ThresholdLineY(box.Height(), volts));

    // The next poll finds the code the bar shows: nothing more is written.
    line.ClearRecord();
    ASSERT_TRUE(Poll());
    EXPECT_THAT(Requests(), ::testing::ElementsAre(Read()));
    EXPECT_EQ(f.tbTreshold->Position(), 15 - code);
}

// A scale click leaves the bar where it was; the display then moves the bar to the click's code,
// and the bar's handler writes that code once more.
INSTANTIATE_TEST_SUITE_P(
    Moves, HeldDisplay,
    ::testing::Values(
        HeldDisplayCase{"Bar", {}, {{ThresholdMove::Bar, 8}}, {8}},
        HeldDisplayCase{"BarThenScale", {}, {{ThresholdMove::Bar, 8}, {ThresholdMove::Scale, 3}}, {8, 3, 3}},
        HeldDisplayCase{"ScaleThenBar", {}, {{ThresholdMove::Scale, 3}, {ThresholdMove::Bar, 8}}, {3, 8}},
        // The poll reads the earlier click's code, which the bar does not show yet.
        HeldDisplayCase{
            "ScaleAfterAnEarlierClick", {{ThresholdMove::Scale, 12}}, {{ThresholdMove::Scale, 3}}, {3, 3}}),
    [](const ::testing::TestParamInfo<HeldDisplayCase>& info) { return std::string(info.param.Name); });

// --- the alarm sound ---

TEST_F(MonitoringTest, AlarmSoundsAtMostOncePerTimer4AndNotWhileSwitchedOff) {
    // Walks through one sequence, where each step relies on the sound switch, SoundReady and
    // Timer4 as the step before left them.
    TfrmMain& f = *frmMain;
    const std::vector<platform::FakeSoundPlayer::Call> once{{true, "Alarm1.wav"}};
    Report(ModeDuty, 1);
    ASSERT_TRUE(Poll());
    EXPECT_TRUE(sound->Calls().empty()); // switched off at start

    ASSERT_TRUE(ui::UserClick(*f.sbtSound));
    ASSERT_TRUE(Workflow.main.SoundOn);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(sound->Calls(), once);
    // Starting the sound uses up SoundReady and starts Timer4. Until the timer fires, further
    // alarm polls stay silent, however many there are.
    EXPECT_FALSE(Workflow.main.SoundReady);
    EXPECT_TRUE(backend.TimerRunning(*f.Timer4));
    ASSERT_TRUE(Poll());
    EXPECT_EQ(sound->Calls(), once);

    backend.Advance(std::chrono::milliseconds(1000));
    EXPECT_TRUE(Workflow.main.SoundReady);
    // The timer stops itself once it has fired, so it runs only after a sound was started.
    EXPECT_FALSE(backend.TimerRunning(*f.Timer4));
    ASSERT_TRUE(Poll());
    EXPECT_EQ(sound->Calls().size(), 2u);

    // In threshold setting the MW bit sounds it (state 6 included); state 1 does not.
    backend.Advance(std::chrono::milliseconds(1000));
    // The second advance has made the sound ready again. The silence in state 1 is therefore due
    // to the missing MW bit, and state 6, which is 2 + 4, sounds at once.
    Report(ModeThreshold, 1);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(sound->Calls().size(), 2u);
    Report(ModeThreshold, 6);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(sound->Calls().size(), 3u);

    sound->Clear();
    ASSERT_TRUE(ui::UserClick(*f.sbtSound));
    // The waiting time is run out once more, so that the switch is the only thing left that can
    // keep state 7 silent.
    backend.Advance(std::chrono::milliseconds(1000));
    Report(ModeDuty, 7);
    ASSERT_TRUE(Poll());
    EXPECT_TRUE(sound->Calls().empty());
}

// --- supply field ---

struct SupplyCase {
    int Volts;
    ui::TColor Colour;
    // 1 is a supply inside the normal range, 2 one outside it. Each class has its own field
    // colour.
    int Class;
};

class SupplyField : public MonitoringTest, public ::testing::WithParamInterface<SupplyCase> {};

TEST_P(SupplyField, RangeNineToThirtyIsNormal) {
    ReportSupplyVolts(GetParam().Volts);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(frmMain->edRxPower->Text(), std::to_string(GetParam().Volts));
    EXPECT_EQ(frmMain->edRxPower->Color(), GetParam().Colour);
    EXPECT_EQ(Workflow.main.SupplyClass, GetParam().Class);
    // In duty mode the shown class catches up with the measured one within the same poll.
    EXPECT_EQ(Workflow.main.SupplyClassShown, GetParam().Class);
}

// Both ends belong to the normal range: 9 and 30 are normal, 8 and 31 are not. The field shows the
// volts in either case.
INSTANTIATE_TEST_SUITE_P(Volts, SupplyField,
                         ::testing::Values(SupplyCase{8, Yellow, 2}, SupplyCase{9, LightGrey, 1},
                                           SupplyCase{30, LightGrey, 1}, SupplyCase{31, Yellow, 2}),
                         [](const ::testing::TestParamInfo<SupplyCase>& info) {
                             return std::to_string(info.param.Volts) + "V";
                         });

// A code past the table may mean a supply above 40 V: no old value, the out-of-band colour.
TEST_F(MonitoringTest, SupplyCodePastTheTableShowsNoVoltageUntilACodeInsideArrives) {
    TfrmMain& f = *frmMain;
    ReportSupplyVolts(25);
    ASSERT_TRUE(Poll());
    // A voltage must stand in the field first, otherwise the empty text below could simply mean
    // that nothing had been written yet.
    ASSERT_EQ(f.edRxPower->Text(), "25");
    for (const std::uint8_t code : {200, 180}) {
        line.Update(Number, [code](sim::SimSensor& s) { s.Status.SupplyCode = code; });
        ASSERT_TRUE(Poll());
        EXPECT_EQ(f.edRxPower->Text(), "") << int(code);
        EXPECT_EQ(f.edRxPower->Color(), Yellow);
        // A code without a voltage is classed as out of range, so the field does not look normal
        // while it is empty.
        EXPECT_EQ(Workflow.main.SupplyClass, 2);
    }
    ReportSupplyVolts(25);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(f.edRxPower->Text(), "25");
    EXPECT_EQ(f.edRxPower->Color(), LightGrey);
}

TEST_F(MonitoringTest, CaretIsHiddenOncePerChangeOfTheSupplyClassInDuty) {
    TfrmMain& f = *frmMain;
    ReportSupplyVolts(25);
    ASSERT_TRUE(Poll());
    // Focusing the field brings the caret back after the first poll hid it, which makes a further
    // hiding visible.
    f.edRxPower->SetFocus();
    ASSERT_TRUE(f.edRxPower->CaretVisible());
    ASSERT_TRUE(Poll());
    EXPECT_TRUE(f.edRxPower->CaretVisible()); // same class: left alone
    // 8 V lies below the range, so the class goes from 1 to 2 and the caret is hidden once for
    // that change.
    ReportSupplyVolts(8);
    ASSERT_TRUE(Poll());
    EXPECT_FALSE(f.edRxPower->CaretVisible());
    EXPECT_EQ(f.edRxPower->SelLength(), 0);
    EXPECT_EQ(Workflow.main.SupplyClassShown, 2);
    // Not in adjustment.
    Report(ModeAdjust);
    ReportSupplyVolts(20);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Workflow.main.SupplyClass, 1);
    // The measured class is kept up to date in adjustment, but the shown one stays at 2. The
    // difference remains until a duty poll deals with it.
    EXPECT_EQ(Workflow.main.SupplyClassShown, 2);
}

// --- status read on selection ---

TEST_F(MonitoringTest, SelectionReadShowsAlarmInEveryModeAndPutsTheSensorOnDuty) {
    // Threshold 9 and speed 3 are values the later configuration write has to carry over
    // unchanged.
    Report(ModeThreshold, 3, 0, 9, 3);
    line.Update(Number, [](sim::SimSensor& s) { s.Status.Letter = 0; });
    TfrmMain& f = *frmMain;
    f.cbSpeed->SetItemIndex(1);
    f.edRxPower->SetColor(Untouched);
    // This reads and displays on a path separate from Poll, with rules of its own: alarm also in
    // threshold mode, the letter as a bare number, the supply colour not touched.
    f.actOpros->Execute();
    EXPECT_EQ(f.shState->Brush().Color(), Red);
    EXPECT_EQ(f.lbState->Caption(), TxtAlarm);
    EXPECT_EQ(f.shStatus->Brush().Color(), Red);
    EXPECT_EQ(f.lbStatus->Caption(), TxtAlarm);
    EXPECT_EQ(f.edLetter->Text(), "0");
    EXPECT_EQ(f.edRxPower->Color(), Untouched);
    EXPECT_EQ(f.cbSpeed->ItemIndex(), 1); // speed code 3 has no item
    // Only the mode changes in the write: 9 << 4 is 144 and 3 << 2 is 12, both taken from the
    // status just read.
    EXPECT_THAT(Requests(), ::testing::ElementsAre(Read(), ConfigWrite(9 << 4 | 3 << 2 | ModeDuty)));
    EXPECT_EQ(SensorConfig() & 3, ModeDuty);
    // The display's own bookkeeping is left alone.
    EXPECT_EQ(Workflow.line.Sensor->DisplayedMode, 255);
    // The next poll shows the letter as the display does.
    ASSERT_TRUE(Poll());
    EXPECT_EQ(f.edLetter->Text(), "?");
}

TEST_F(MonitoringTest, SelectionNormRowKeepsTheChannelShapes) {
    TfrmMain& f = *frmMain;
    f.shAlarmRL->Brush().SetColor(Untouched);
    Report(ModeDuty, 0);
    f.actOpros->Execute();
    EXPECT_EQ(f.lbStatus->Caption(), TxtNoiseNormal + "      :");
    // TxtNorm here, where a poll writes TxtNormCaps for the same state. The two displays do not
    // share their captions.
    EXPECT_EQ(f.lbRLState->Caption(), TxtNorm);
    EXPECT_EQ(f.shAlarmRL->Brush().Color(), Untouched);
}

TEST_F(MonitoringTest, ChoosingANumberSetsTheAddressAndReadsOnlyWhenASensorWasFound) {
    line.AddSensor(SimulatedSensor(7, 47));
    // The sensor joins after SetUp has already run Connect, so its baud rate is set here by hand.
    line.Update(7, [](sim::SimSensor& s) { s.BaudRate = 9600; });
    TfrmMain& f = *frmMain;
    Workflow.main.SensorCount = 2; // the sensor choice is enabled with the monitoring screen
    ASSERT_TRUE(Poll());
    line.ClearRecord();
    f.cbAddress->Items().Add("  7");
    // The item was appended, so the last index picks it whatever the list held before.
    ASSERT_TRUE(ui::UserPickItem(*f.cbAddress, f.cbAddress->Items().Count() - 1));
    EXPECT_EQ(Workflow.line.Sensor->Address, 7);
    EXPECT_THAT(Requests(), ::testing::ElementsAre(StatusRequest(7), StatusRequest(7, 0, 1)));

    line.ClearRecord();
    // Without a found sensor the choice still moves the address but sends nothing on the line.
    Workflow.main.SensorFound = false;
    ASSERT_TRUE(ui::UserPickItem(*f.cbAddress, 0));
    EXPECT_EQ(Workflow.line.Sensor->Address, Number);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(MonitoringTest, ChosenSensorInAlarmSoundsTheAlarmOnceUntilTimer4) {
    sim::SimSensor seven = SimulatedSensor(7, 47);
    seven.BaudRate = 9600;
    seven.Status.State = 5; // alarm
    line.AddSensor(seven);
    TfrmMain& f = *frmMain;
    Workflow.main.SensorCount = 2; // the sensor choice is enabled with the monitoring screen
    // This poll goes to the first sensor and sets up the screen. The sound is still off, so the
    // first call recorded later belongs to the choice itself.
    ASSERT_TRUE(Poll());
    ASSERT_TRUE(ui::UserClick(*f.sbtSound));
    f.cbAddress->Items().Add("  7");

    ASSERT_TRUE(ui::UserPickItem(*f.cbAddress, f.cbAddress->Items().Count() - 1));
    EXPECT_EQ(f.lbState->Caption(), TxtAlarm);
    // No poll has run since the choice, so the alarm comes from the read on selection. It shares
    // SoundReady and Timer4 with the polls.
    EXPECT_EQ(sound->Calls(), (std::vector<platform::FakeSoundPlayer::Call>{{true, "Alarm1.wav"}}));
    EXPECT_FALSE(Workflow.main.SoundReady);
    EXPECT_TRUE(backend.TimerRunning(*f.Timer4));
    // Chosen again before Timer4 re-arms it: no second start.
    ASSERT_TRUE(ui::UserPickItem(*f.cbAddress, f.cbAddress->Items().Count() - 1));
    EXPECT_EQ(sound->Calls().size(), 1u);
    backend.Advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(ui::UserPickItem(*f.cbAddress, f.cbAddress->Items().Count() - 1));
    EXPECT_EQ(sound->Calls().size(), 2u);
}

TEST_F(MonitoringTest, TypedNumberOutsideTheSensorNumbersLeavesTheSensor) {
    TfrmMain& f = *frmMain;
    // 32 is the first number past the highest, 31. 65541 is 65536 + 5 and would turn into a valid
    // 5 if it were cut to 8 or 16 bits before the range check.
    for (const char* typed : {"  255", "  -1", "  32", "  65541"}) {
        f.cbAddress->SetText(typed);
        // The handler is called directly, since setting the text from code is not a choice made by
        // the user.
        f.cbChange2Execute(f.cbAddress);
        EXPECT_EQ(Workflow.line.Sensor->Address, Number) << typed;
    }
    EXPECT_TRUE(Requests().empty());
    f.cbAddress->SetText("  31");
    f.cbChange2Execute(f.cbAddress);
    EXPECT_EQ(Workflow.line.Sensor->Address, 31);
    // A single request: with no reply there is nothing to follow up, whereas the answering sensor
    // 7 above got a second one.
    EXPECT_EQ(Requests(), std::vector<std::string>{StatusRequest(31)}); // nobody answers at 31
    // Text without a number goes to the standard error box.
    f.cbAddress->SetText("  x");
    EXPECT_THROW(f.cbChange2Execute(f.cbAddress), EConvertError);
    // The conversion throws before the address is touched, so the last valid choice stays.
    EXPECT_EQ(Workflow.line.Sensor->Address, 31);
}

struct SpeedCase {
    // The index in the speed list; -1 means that no item is selected.
    int Item;
    std::uint8_t Code;
};

class SpeedChoice : public MonitoringTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedChoice, ItemSendsItsCodeWithThresholdAndMode) {
    Report(ModeDuty, 0, 0, 6, 1);
    ASSERT_TRUE(Poll());
    line.ClearRecord();
    TfrmMain& f = *frmMain;
    if (GetParam().Item >= 0) {
        ASSERT_TRUE(ui::UserPickItem(*f.cbSpeed, GetParam().Item));
    } else {
        // No user action picks "no item", so the index is set and the handler called by hand.
        f.cbSpeed->SetItemIndex(-1);
        f.cbSpeedChange(f.cbSpeed);
    }
    // For item 0 this is 6 << 4, or 96, plus 2 << 2, or 8, plus the mode: a speed change must not
    // disturb the other two fields.
    EXPECT_THAT(Requests(), ::testing::ElementsAre(ConfigWrite(6 << 4 | GetParam().Code << 2 | ModeDuty)));
    EXPECT_EQ(Workflow.line.Sensor->Speed, GetParam().Code);
}

// The list runs against the codes: item 0 is code 2 and item 2 is code 0. Without an item, code 1
// is sent.
INSTANTIATE_TEST_SUITE_P(Items, SpeedChoice,
                         ::testing::Values(SpeedCase{0, 2}, SpeedCase{1, 1}, SpeedCase{2, 0},
                                           SpeedCase{-1, 1}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) {
                             return info.param.Item < 0 ? std::string("NoItem")
                                                        : "Item" + std::to_string(info.param.Item);
                         });

TEST_F(MonitoringTest, SpeedWriteThatFailsKeepsTheChosenCode) {
    Report(ModeDuty, 0, 0, 6, 1);
    ASSERT_TRUE(Poll());
    // One silence, which the speed write uses up.
    line.Script(Number, sim::Fault::Silence(), 1);
    ASSERT_TRUE(ui::UserPickItem(*frmMain->cbSpeed, 0));
    EXPECT_EQ(Workflow.line.Sensor->Speed, 2);
    EXPECT_EQ(frmMain->cbSpeed->ItemIndex(), 0);
    // The sensor still has speed code 1 while the program and the list already show the new
    // choice. The program does not go back to the old value, and no error box appears.
    EXPECT_EQ((SensorConfig() >> 2) & 3, 1);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

TEST_F(MonitoringTest, SoundSwitchTogglesTheGlyphAndClosesTheLanguagePanel) {
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(Poll()); // the top bar shows
    f.sPanel13->Show();
    // The flag and the panel are two separate things. Both are set here, and the click must reset
    // both.
    Workflow.main.LanguagePanelShown = true;
    ASSERT_TRUE(ui::UserClick(*f.sbtSound));
    EXPECT_TRUE(Workflow.main.SoundOn);
    EXPECT_EQ(f.sbtSound->Glyph().FileName(), "image\\28music_on.bmp");
    EXPECT_FALSE(f.sPanel13->Visible());
    EXPECT_FALSE(Workflow.main.LanguagePanelShown);
    ASSERT_TRUE(ui::UserClick(*f.sbtSound));
    EXPECT_FALSE(Workflow.main.SoundOn);
    EXPECT_EQ(f.sbtSound->Glyph().FileName(), "image\\28music_off.bmp");

    // A missing glyph file leaves the glyph; the switch goes all the same.
    runDir.RemoveFile("image/28music_on.bmp");
    ASSERT_TRUE(ui::UserClick(*f.sbtSound));
    EXPECT_TRUE(Workflow.main.SoundOn);
    // The switch and its picture part company here: the sound is on, but the glyph is still the
    // "off" one, because the file for "on" could not be loaded.
    EXPECT_EQ(f.sbtSound->Glyph().FileName(), "image\\28music_off.bmp");
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

} // namespace
