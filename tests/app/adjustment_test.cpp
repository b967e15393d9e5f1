// The adjustment advice, the threshold scale arithmetic, the wizard's adjustment and threshold
// timers, the threshold from the scales and the track bar, the fixed threshold of the monitoring
// scale.
#include "sensor_screen_fixture.h"

#include "app/adjustment_advice.h"
#include "app/number_format.h"
#include "app/program_entry.h"
#include "app/threshold_scale.h"
#include "platform/tick_count.h"
#include "texts/text_variables.h"
#include "ui/application.h"
#include "ui/user_input.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace texts;
using ::testing::ElementsAre;

// Checks how the wizard's adjustment and threshold steps turn sensor readings into requests,
// texts, colours and control positions. The table and scale functions are called with plain
// numbers; the other tests drive the main form against a simulated sensor. Such a test sets the
// sensor up with Report, runs a timer handler with Tick or a status read with Poll, then compares
// the recorded requests and the controls. Workflow.line.Sensor is the program's own copy of the
// settings and can differ from the simulated sensor after a failed write. Scripted faults are used
// up request by request, so they are queued before the tick they are meant for.
constexpr ui::TColor Green = 0x8000;
// A TColor holds red in its lowest byte, then green, then blue: 0xFF is red, and 0xFFFF, red with
// green, is yellow.
constexpr ui::TColor Red = 0xFF;
constexpr ui::TColor Yellow = 0xFFFF;

// --- the advice table ---

struct AdviceCase {
    // IR is split at 0.6 and 1.4, MW at 0.1, 0.6 and 2.7. Three IR bands times four MW bands give
    // the twelve rows; row 1 is the good one, with IR above 1.4 and MW from 0.6 up to 2.7.
    float IR;
    float MW;
    int Row; // 0: none
};

void PrintTo(const AdviceCase& c, std::ostream* os) {
    *os << "IR " << c.IR << " MW " << c.MW;
}

class AdviceRows : public ::testing::TestWithParam<AdviceCase> {};

// The next float up. The second argument is just a direction, so it has to lie beyond the values
// tested, which stay below 10.
float Above(float v) {
    return std::nextafter(v, 10.0f);
}
float Below(float v) {
    return std::nextafter(v, -10.0f);
}

// The float arguments are compared with double limits, so a literal can fall on either side of its
// own limit. 0.6f is slightly more than 0.6 and belongs to the middle IR band (row 8), while the
// float below it drops to row 4.
TEST_P(AdviceRows, FirstMatchingRowWins) {
    EXPECT_EQ(FindAdjustmentAdvice(GetParam().IR, GetParam().MW), GetParam().Row);
}

// Each row inside, and each limit from both sides where the comparison changes.
INSTANTIATE_TEST_SUITE_P(
    Rows, AdviceRows,
    ::testing::Values(
        AdviceCase{2.0f, 1.0f, 1}, AdviceCase{0.3f, 0.05f, 2}, AdviceCase{0.3f, 0.4f, 3},
        AdviceCase{0.3f, 1.0f, 4}, AdviceCase{0.3f, 3.0f, 5}, AdviceCase{1.0f, 0.05f, 6},
        AdviceCase{1.0f, 0.4f, 7}, AdviceCase{1.0f, 1.0f, 8}, AdviceCase{1.0f, 3.0f, 9},
        AdviceCase{2.0f, 0.05f, 10}, AdviceCase{2.0f, 0.4f, 11}, AdviceCase{2.0f, 3.0f, 12},
        // The floats next to each limit, which is a double: 1.4f lies below 1.4.
        AdviceCase{1.4f, 1.0f, 8}, AdviceCase{Above(1.4f), 1.0f, 1}, AdviceCase{Above(1.4f), 0.05f, 10},
        AdviceCase{Above(1.4f), 3.0f, 12}, AdviceCase{0.6f, 1.0f, 8}, AdviceCase{Below(0.6f), 1.0f, 4},
        AdviceCase{0.3f, 0.1f, 3}, AdviceCase{0.3f, Below(0.1f), 2}, AdviceCase{1.0f, 0.1f, 7},
        AdviceCase{1.0f, Below(0.1f), 6}, AdviceCase{2.0f, 0.1f, 11}, AdviceCase{2.0f, Below(0.1f), 10},
        AdviceCase{0.3f, 0.6f, 4}, AdviceCase{0.3f, Below(0.6f), 3}, AdviceCase{1.0f, 0.6f, 8},
        AdviceCase{1.0f, Below(0.6f), 7}, AdviceCase{2.0f, 0.6f, 1}, AdviceCase{2.0f, Below(0.6f), 11},
        AdviceCase{0.3f, 2.7f, 5}, AdviceCase{0.3f, Below(2.7f), 4}, AdviceCase{2.0f, 2.7f, 12},
        AdviceCase{2.0f, Below(2.7f), 1}));

// Takes raw level bytes through the two scales, 0.07317 V a step for IR and 5/255 V a step for MW.
// One MW step, from 31 to 30, crosses 0.6 V and turns row 1 into row 11.
TEST(AdjustmentAdvice, LevelBytesOnTheirScales) {
    const float ir20 = 20 * 0.07317f;
    EXPECT_EQ(FindAdjustmentAdvice(ir20, 31 * (5.0f / 255.0f)), 1);  // 1.46 V, 0.61 V
    EXPECT_EQ(FindAdjustmentAdvice(ir20, 30 * (5.0f / 255.0f)), 11); // 0.59 V
    // No level byte lands on a limit of either scale.
    for (int level = 0; level <= 255; ++level) {
        // On the MW scale 0.6 V would be level 30.6 and 2.7 V level 137.7; on the IR scale 1.4 V
        // would be level 19.1. The limits fall between neighbouring levels, so a reading lies
        // clearly to one side.
        const float mw = level * (5.0f / 255.0f);
        const float ir = level * 0.07317f;
        for (double limit : {0.1, 0.6, 1.4, 2.7}) {
            EXPECT_NE(static_cast<double>(mw), limit) << level;
            EXPECT_NE(static_cast<double>(ir), limit) << level;
        }
    }
}

// The texts are expected as addresses of the text variables. A row has to point at that very
// variable, so two texts that happen to have the same words in some language cannot stand in for
// each other.
TEST(AdjustmentAdvice, RowsCarryTheirColoursFontsAndTexts) {
    const auto& rows = AdjustmentAdviceTable();
    // Status colour, font size, text, IR gauge, MW gauge, by row.
    const std::vector<std::tuple<ui::TColor, int, const std::string*, ui::TColor, ui::TColor>> expected{
        {Green, 12, &TxtAlignMax, Green, Green},
        {Red, 12, &TxtNoSignal, Red, Red},
        {Red, 12, &TxtPoorSignal, Red, Yellow},
        {Red, 12, &TxtPoorIR, Red, Green},
        {Red, 12, &TxtIRObstacle, Red, Yellow},
        {Red, 12, &TxtNoMW, Yellow, Red},
        {Yellow, 11, &TxtSignalsDangerAim, Yellow, Yellow},
        {Yellow, 11, &TxtIRDanger, Yellow, Green},
        {Yellow, 12, &TxtSignalsDanger, Yellow, Yellow},
        {Red, 12, &TxtMWObstacle, Green, Red},
        {Yellow, 9, &TxtPoorMW, Green, Yellow},
        {Yellow, 12, &TxtMWTooHigh, Green, Yellow},
    };
    // An assertion and not an expectation, because the loop below indexes expected by the size of
    // rows.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::tie(rows[i].StatusColour, rows[i].FontSize, rows[i].Text, rows[i].IKColour,
                           rows[i].RLColour),
                  expected[i])
            << "row " << i + 1;
    }
}

// --- threshold scale arithmetic ---

TEST(ThresholdScale, LineRowsOfTheDesignHeight) {
    // The rows fit a scale of 3 V over the whole height, counted from the bottom. At height 350,
    // 1.0 V lies 116.7 pixels up, which is row 233, and 2.5 V lies 291.7 up, which is row 58.
    const std::vector<std::pair<int, int>> codeAndRow{{0, 233}, {3, 198}, {5, 174}, {10, 116}, {15, 58}};
    for (const auto& [code, row] : codeAndRow) {
        EXPECT_EQ(ThresholdLineY(350, ThresholdVolts(static_cast<std::uint8_t>(code))), row) << code;
    }
    // The ends of the code range: a code adds a tenth of a volt to 1.0 V, so code 15 is 2.5 V.
    EXPECT_FLOAT_EQ(ThresholdVolts(0), 1.0f);
    EXPECT_FLOAT_EQ(ThresholdVolts(15), 2.5f);
}

// The reverse of the line rows: the height above the bottom is turned into volts, taken to the
// nearest tenth and held within codes 0 to 15. Rise 145 is 145 * 3 / 350 = 1.243 V, so 1.2 V and
// code 2; rise 146 is 1.251 V, so 1.3 V and code 3.
TEST(ThresholdScale, ClickRowsGiveEachTenthItsCodeWithinTheRange) {
    // Height less Y, and the code it gives.
    const std::vector<std::pair<int, int>> rises{{1, 0},    {116, 0},   {134, 1},  {145, 2},
                                                 {146, 3},  {157, 3},   {158, 4},  {292, 15},
                                                 {350, 15}, {5000, 15}, {-5000, 0}};
    for (const auto& [rise, code] : rises) {
        EXPECT_EQ(ThresholdCodeAt(350, 350 - rise), code) << rise;
    }
    // The twelve rows nearest to 1.3 V, with no gap or other code between the two ends tested
    // above.
    for (int rise = 146; rise <= 157; ++rise) {
        EXPECT_EQ(ThresholdCodeAt(350, 350 - rise), 3) << rise;
    }
    EXPECT_EQ(ThresholdCodeAt(350, 192), 4); // 1.354 V
    // 350 less the smallest int does not fit an int. A difference that wrapped round would be
    // negative and give code 0, so the expected 15 holds the function to a calculation that does
    // not overflow.
    EXPECT_EQ(ThresholdCodeAt(350, std::numeric_limits<int>::min()), 15);
    EXPECT_EQ(ThresholdCodeAt(350, std::numeric_limits<int>::max()), 0);
}

// 41 * 0.07317 is 2.99997 and has to show as 3.0, not be cut to 2.9. 0.25 and 8.5 are exact in
// binary, so they are true halves: rounding to even would give 0.2 and 8.
TEST(NumberPattern, OneDecimalOrWholeWithTheUsersSeparator) {
    const std::string sep = platform::UserDecimalSeparator();
    EXPECT_EQ(FormatFloat("0.0", 41 * 0.07317f), "3" + sep + "0");
    EXPECT_EQ(FormatFloat("0.0", 255 * 0.07317f), "18" + sep + "7");
    EXPECT_EQ(FormatFloat("0.0", 0.0f), "0" + sep + "0");
    EXPECT_EQ(FormatFloat("0.0", 0.25L), "0" + sep + "3"); // halves away from zero
    EXPECT_EQ(FormatFloat("0", 25.0f), "25");
    EXPECT_EQ(FormatFloat("0", 8.5L), "9");
}

// --- the wizard's timers, the clicks and the track bar on the simulated line ---

class AdjustmentTest : public SensorScreenTest {
protected:
    void SetUp() override { Connect(); }

    // Calls the handler itself, with the timer as sender. No simulated time passes and Enabled is
    // not looked at, so a test can run a tick of a timer that is off and knows that exactly one
    // tick ran.
    void Tick(ui::TTimer* TfrmMainDesign::*timer) {
        TfrmMain& f = *frmMain;
        (f.*timer)->OnTimer(f.*timer);
    }
    // Looks for the broadcast that the program sends when it is closed. Finding it after a failed
    // read would mean that the failure had ended the program.
    bool BroadcastSent() const {
        for (const std::string& frame : Frames("COM3")) {
            if (frame == BaudBroadcast(0, 9600)) {
                return true;
            }
        }
        return false;
    }
    // The threshold screen, as the polling display sets it up.
    void ShowThresholdScreen(std::uint8_t threshold) {
        // The arguments after the mode are state, MW level and threshold code. The record is
        // cleared after the poll, so that a test counts just the requests its own action causes.
        Report(ModeThreshold, 0, 0, threshold);
        ASSERT_TRUE(Poll());
        line.ClearRecord();
    }
    // Gives -1 unless exactly one line is on the canvas. An old line left behind or a missing
    // redraw then fails the row comparison instead of passing by luck.
    int LineRow() const {
        const auto& lines = frmMain->StepPaintBox1->Canvas().Lines();
        return lines.size() == 1 ? lines[0].From.Y : -1;
    }
};

// A tick reads the status, writes the mode if the sensor is in another one, then reads the mode,
// the MW level and the IR level. The reads after the write carry the new config byte.
TEST_F(AdjustmentTest, AdjustmentTickWritesTheModeThenReadsWithItsConfigByte) {
    Report(ModeDuty, 0, 31, 4, 1);
    ReportIR(20);
    // The config byte is built from the program's copy, so the copy has to agree with the sensor
    // before the tick. Threshold 4 and speed 1 give 4 * 16 + 1 * 4 = 68, plus the mode bits; a
    // mode change keeps the other two settings.
    Workflow.line.Sensor->Threshold = 4;
    Workflow.line.Sensor->Speed = 1;
    Tick(&TfrmMainDesign::Timer_Ust);
    const std::uint8_t config = 4 << 4 | 1 << 2 | ModeAdjust;
    EXPECT_THAT(Requests(), ElementsAre(Read(), ConfigWrite(config), Read(config), Read(config),
                                        Read(config, ReadIRLevel)));
    TfrmMain& f = *frmMain;
    ExpectLevels31And20();
    EXPECT_EQ(Workflow.line.Sensor->Mode, ModeAdjust);
    // MW level 31 is 0.61 V and IR level 20 is 1.46 V: row 1 of the advice, the green one.
    EXPECT_EQ(f.shStatus->Brush().Color(), Green);
    EXPECT_EQ(f.lbStatus->Left(), (f.shStatus->Width() - f.lbStatus->Width()) / 2);
    EXPECT_FALSE(ui::Application.Terminated());

    // Already adjusting: plain reads.
    line.ClearRecord();
    Tick(&TfrmMainDesign::Timer_Ust);
    EXPECT_THAT(Requests(), ElementsAre(Read(), Read(), Read(), Read(0, ReadIRLevel)));
}

TEST_F(AdjustmentTest, AdjustmentTickEndsWhenTheSensorKeepsItsMode) {
    // The sensor misses the write and stays in duty: the tick ends after its second read.
    line.Script(Number, sim::Fault{}, 1);
    // The faults go by the order of requests: the first read is answered, the mode write meets
    // silence, and the read after it is answered again, still with duty mode.
    line.Script(Number, sim::Fault::Silence(), 1);
    Report(ModeDuty);
    // A text no handler would write. Finding it unchanged afterwards proves that the tick did not
    // reach the display of the levels.
    frmMain->edRLValue->SetText("x");
    Tick(&TfrmMainDesign::Timer_Ust);
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Compares the leading 30 characters, so the rest of the written frame is left open here.
    EXPECT_EQ(requests[1].substr(0, 30), ConfigWrite(ModeAdjust).substr(0, 30));
    EXPECT_EQ(frmMain->edRLValue->Text(), "x");
    EXPECT_FALSE(ui::Application.Terminated());
}

struct IRGaugeCase {
    std::uint8_t Level;
    const char* Shown;
};

class IRGauge : public AdjustmentTest, public ::testing::WithParamInterface<IRGaugeCase> {};

// The text and the gauge part ways above level 41, which is 3.0 V. The text goes on to 18.7 V at
// level 255, while the gauge stops at 41.
TEST_P(IRGauge, LevelsOnTheIRScaleAndAFullGaugeAbove41) {
    Report(ModeAdjust, 0, 50);
    ReportIR(GetParam().Level);
    Tick(&TfrmMainDesign::Timer_Ust);
    TfrmMain& f = *frmMain;
    std::string shown = GetParam().Shown;
    shown.replace(shown.find('.'), 1, platform::UserDecimalSeparator());
    EXPECT_EQ(f.edIKValue->Text(), shown);
    EXPECT_EQ(f.cIKUst->Progress(), std::min<int>(GetParam().Level, 41));
    // The percentage is cut to a whole number: level 20 gives 2000 / 41 = 48.
    EXPECT_EQ(f.cIKUst->PercentDone(), GetParam().Level >= 41 ? 100 : GetParam().Level * 100 / 41);
}

INSTANTIATE_TEST_SUITE_P(Levels, IRGauge,
                         ::testing::Values(IRGaugeCase{0, "0.0"}, IRGaugeCase{20, "1.5"},
                                           IRGaugeCase{41, "3.0"}, IRGaugeCase{255, "18.7"}),
                         [](const ::testing::TestParamInfo<IRGaugeCase>& info) {
                             // The names end up in test names, where gtest takes letters, digits
                             // and underscores, so they are built without blanks or dots.
                             return "Level" + std::to_string(info.param.Level);
                         });

struct FailedReadCase {
    const char* Name;
    ui::TTimer* TfrmMainDesign::*Timer;
    std::uint8_t Mode;
    // The silent request follows these, so Sent is one more: three good requests and a fourth that
    // fails make the IR read case.
    std::uint32_t GoodRequests; // answered before the silence
    std::size_t Sent;
};

void PrintTo(const FailedReadCase& c, std::ostream* os) {
    *os << c.Name;
}

class FailedTickRead : public AdjustmentTest, public ::testing::WithParamInterface<FailedReadCase> {};

// The failed tick has to stop at the silent request, grey the indicators and leave the timer
// running. The next tick then finds the sensor without help from the user.
TEST_P(FailedTickRead, ShowsTheCommunicationErrorAndTheNextGoodTickRestores) {
    const FailedReadCase& c = GetParam();
    TfrmMain& f = *frmMain;
    // The sensor is put in the timer's own mode beforehand. Otherwise a mode write would come
    // between the reads and the scripted silence would hit another request than the case names.
    Report(c.Mode);
    if (c.GoodRequests > 0) {
        line.Script(Number, sim::Fault{}, c.GoodRequests);
    }
    // A single silence: the second tick below is answered normally without clearing the script.
    line.Script(Number, sim::Fault::Silence(), 1);
    (f.*c.Timer)->SetEnabled(true);
    f.edStepTres->SetText("x");
    Tick(c.Timer);
    EXPECT_FALSE(ui::Application.Terminated());
    EXPECT_TRUE((f.*c.Timer)->Enabled());
    EXPECT_EQ(Requests().size(), c.Sent); // the tick ends at the failed read
    EXPECT_EQ(f.edStepTres->Text(), "x");
    EXPECT_TRUE(backend.MessageBoxes().empty());
    EXPECT_TRUE(backend.ErrorBoxes().empty());
    EXPECT_FALSE(BroadcastSent());
    // As a failed poll shows it.
    EXPECT_EQ(f.shState->Brush().Color(), 0xC0C0C0u);
    EXPECT_EQ(f.lbState->Caption(), texts::TxtCommError);
    // Two greys are in use: 0xC0C0C0 for the connection lamp and 0x808080 for indicators whose
    // value is not known.
    EXPECT_EQ(f.shStatus->Brush().Color(), 0x808080u);
    EXPECT_EQ(f.lbStatus->Caption(), texts::TxtCommError);
    EXPECT_EQ(f.shAlarmRL->Brush().Color(), 0x808080u);
    EXPECT_EQ(f.lbRLState->Caption(), "");

    Tick(c.Timer);
    EXPECT_EQ(f.shState->Brush().Color(), 0x8000u);
    EXPECT_EQ(f.lbState->Caption(), "");
    if (c.Mode == ModeThreshold) {
        EXPECT_EQ(f.lbStatus->Caption(), texts::TxtNorm);
        EXPECT_EQ(f.shStatus->Brush().Color(), 0x8000u);
    } else {
        // The connection is back, but both levels are 0, so the advice is row 2: red, with the
        // text for no signal.
        EXPECT_EQ(f.lbStatus->Caption(), texts::TxtNoSignal); // levels 0 and 0
        EXPECT_EQ(f.shStatus->Brush().Color(), 0xFFu);
    }
    EXPECT_FALSE(ui::Application.Terminated());
}

INSTANTIATE_TEST_SUITE_P(
    Reads, FailedTickRead,
    ::testing::Values(FailedReadCase{"AdjustFirstRead", &TfrmMainDesign::Timer_Ust, ModeAdjust, 0, 1},
                      FailedReadCase{"AdjustSecondRead", &TfrmMainDesign::Timer_Ust, ModeAdjust, 1, 2},
                      FailedReadCase{"AdjustMWRead", &TfrmMainDesign::Timer_Ust, ModeAdjust, 2, 3},
                      FailedReadCase{"AdjustIRRead", &TfrmMainDesign::Timer_Ust, ModeAdjust, 3, 4},
                      FailedReadCase{"ThresholdFirstRead", &TfrmMainDesign::Timer_Tres, ModeThreshold, 0, 1},
                      FailedReadCase{"ThresholdSecondRead", &TfrmMainDesign::Timer_Tres, ModeThreshold, 1,
                                     2}),
    [](const ::testing::TestParamInfo<FailedReadCase>& info) { return std::string(info.param.Name); });

// Whichever reads failed and whichever read is good again, the channel indicators come back as they
// were before the failure: a state that sets no channel (6) leaves them to the restore.
enum class ReadBy { Tick, Poll };

struct GreyedCase {
    const char* Name;
    // Who meets the silence and who reads well afterwards. The tick and the poll have to share
    // what was greyed, or the two mixed cases would not bring it back.
    ReadBy Fails;
    ReadBy Answers;
};

void PrintTo(const GreyedCase& c, std::ostream* os) {
    *os << c.Name;
}

class GreyedIndicators : public AdjustmentTest, public ::testing::WithParamInterface<GreyedCase> {
protected:
    // Hides the Read() that builds request frames in the other tests. The result of Poll is not
    // looked at, because this is called for failing reads as well as for good ones.
    void Read(ReadBy by, std::uint8_t mode) {
        Report(mode, StateUnchanged);
        if (by == ReadBy::Poll) {
            Poll();
        } else {
            Tick(mode == ModeThreshold ? &TfrmMainDesign::Timer_Tres : &TfrmMainDesign::Timer_Ust);
        }
    }
};

TEST_P(GreyedIndicators, ComeBackAsTheyWereAtTheNextGoodRead) {
    const GreyedCase& c = GetParam();
    TfrmMain& f = *frmMain;
    // Gives the two channels different looks, red for MW and green for IR. A restore that painted
    // both alike or swapped them would be noticed.
    Report(ModeDuty, 2); // MW channel triggered, IR normal
    ASSERT_TRUE(Poll());
    ASSERT_EQ(f.shAlarmRL->Brush().Color(), Red);
    // The second round builds on the first: it starts from the red and green that the last good
    // read brought back.
    for (const std::uint8_t mode : {ModeAdjust, ModeThreshold}) {
        SCOPED_TRACE(mode == ModeAdjust ? "adjustment" : "threshold");
        // A failed read ends at its first silent request, so two silences cover the two failing
        // reads and leave the third one answered.
        line.Script(Number, sim::Fault::Silence(), 2);
        Read(c.Fails, mode);
        Read(c.Fails, mode); // a second failure keeps what the first one greyed
        ASSERT_EQ(f.shState->Brush().Color(), 0xC0C0C0u);
        EXPECT_EQ(f.shAlarmRL->Brush().Color(), 0x808080u);
        EXPECT_EQ(f.lbIKState->Caption(), "");
        Read(c.Answers, mode);
        // The sensor reports state 6 here, which says nothing new about the channels. The red can
        // therefore come only from what was kept when the first failure greyed it.
        EXPECT_EQ(f.shAlarmRL->Brush().Color(), Red);
        EXPECT_EQ(f.lbRLState->Caption(), TxtViolation);
        EXPECT_EQ(f.shAlarmIK->Brush().Color(), Green);
        EXPECT_EQ(f.lbIKState->Caption(), TxtNormCaps);
        EXPECT_EQ(f.lbRLState->Left(), f.shAlarmRL->Left() + (f.shAlarmRL->Width() - f.lbRLState->Width()) / 2);
        EXPECT_EQ(f.shState->Brush().Color(), Green);
        EXPECT_NE(f.shStatus->Brush().Color(), 0x808080u);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, GreyedIndicators,
                         ::testing::Values(GreyedCase{"TickThenTick", ReadBy::Tick, ReadBy::Tick},
                                           GreyedCase{"TickThenPoll", ReadBy::Tick, ReadBy::Poll},
                                           GreyedCase{"PollThenTick", ReadBy::Poll, ReadBy::Tick},
                                           GreyedCase{"PollThenPoll", ReadBy::Poll, ReadBy::Poll}),
                         [](const ::testing::TestParamInfo<GreyedCase>& info) {
                             return std::string(info.param.Name);
                         });

// Back to the monitoring screen the indicators are drawn anew: a good read after it does not bring
// back what a failure before it had greyed.
TEST_F(AdjustmentTest, MonitoringScreenDrawnAnewForgetsWhatWasGreyed) {
    TfrmMain& f = *frmMain;
    Report(ModeDuty, 2);
    ASSERT_TRUE(Poll());
    line.Script(Number, sim::Fault::Silence(), 1);
    Report(ModeAdjust);
    Tick(&TfrmMainDesign::Timer_Ust);
    ASSERT_EQ(f.shAlarmRL->Brush().Color(), 0x808080u);
    // Going back draws the indicators anew as normal, and that has to drop the kept red as well.
    // With state 6 in the next poll, a leftover would show at once as a red MW lamp.
    f.btEndSettingClick(f.btEndSetting);
    Report(ModeDuty, StateUnchanged);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(f.shAlarmRL->Brush().Color(), Green);
    EXPECT_EQ(f.lbRLState->Caption(), TxtNormCaps);
}

// At the adjustment step a lost sensor shows no levels: an installer aims by them. The next tick
// that reads both shows them again.
TEST_F(AdjustmentTest, LostSensorShowsItsLevelsAsNotKnownUntilTheyAreReadAgain) {
    TfrmMain& f = *frmMain;
    Report(ModeAdjust, 0, 31);
    ReportIR(20);
    Tick(&TfrmMainDesign::Timer_Ust);
    ExpectLevels31And20();
    // The round with 0 fails at the first read, the one with 3 after the MW level has already come
    // in. That MW level is not shown alone: both fields are emptied.
    for (const std::uint32_t good : {0u, 1u, 2u, 3u}) { // the read that fails: status, mode, MW, IR
        SCOPED_TRACE(good);
        if (good > 0) {
            line.Script(Number, sim::Fault{}, good);
        }
        line.Script(Number, sim::Fault::Silence(), 1);
        Tick(&TfrmMainDesign::Timer_Ust);
        // Empty and not 0.0, which is what a real level of 0 shows. The grey gauges make the same
        // difference for a bar at 0.
        EXPECT_EQ(f.edRLValue->Text(), "");
        EXPECT_EQ(f.edIKValue->Text(), "");
        for (const ui::TCGauge* gauge : {f.cRLUst, f.cIKUst}) {
            EXPECT_EQ(gauge->Progress(), 0);
            EXPECT_EQ(gauge->ForeColor(), 0x808080u);
        }
        Tick(&TfrmMainDesign::Timer_Ust);
        // Checked in each round, so the next round starts from levels that are really on the
        // screen.
        ExpectLevels31And20();
    }
}

// A sensor that lost power at step 5 or 6 is back at 1200 baud. The polling thread is stopped in the
// wizard, so the ticks win it back as the thread does: after three seconds of failed reads the
// switch to the line's speed goes out at 1200, and the next tick reads at 9600 again.
struct RestartCase {
    const char* Name;
    ui::TTimer* TfrmMainDesign::*Timer;
    std::uint8_t Mode;
};

void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.Name;
}

class RestartedSensor : public AdjustmentTest, public ::testing::WithParamInterface<RestartCase> {
protected:
    // The tick count is held from the constructor on, which gtest runs before SetUp, so the
    // connection is made on the held clock too and real time spent in a test does not count.
    RestartedSensor() { platform::HoldTickCount(true); }
    ~RestartedSensor() override {
        // The offset and the hold belong to the process, not to the fixture. Left as they are,
        // they would shift the clock of the tests that run later.
        platform::SetTickCountOffset(0);
        platform::HoldTickCount(false);
    }
    // The time is counted from the held moment, not from the last tick: 2900 followed by 3000 is a
    // step of 100 ms.
    void TickAt(std::uint32_t ms) {
        platform::SetTickCountOffset(ms);
        Tick(GetParam().Timer);
    }
    // Counts the broadcasts that go out at 1200 baud and order 9600, the speed of the line.
    std::size_t Switches() const {
        const auto frames = Frames("COM3");
        return static_cast<std::size_t>(std::count(frames.begin(), frames.end(), BaudBroadcast(3, 1200)));
    }
};

// The order of ticks matters: a good one first, then the power loss, then a failing one that
// starts the three seconds. At 2900 ms nothing is broadcast yet; at 3000 ms the switch goes out
// once.
TEST_P(RestartedSensor, IsWonBackByTheTicksAfterThreeSecondsOfFailedReads) {
    TfrmMain& f = *frmMain;
    Report(GetParam().Mode);
    TickAt(0);
    ASSERT_EQ(f.shState->Brush().Color(), Green);
    line.PowerCycle();
    TickAt(0); // the failures count from here
    EXPECT_EQ(f.shState->Brush().Color(), 0xC0C0C0u);
    TickAt(2900);
    EXPECT_EQ(Switches(), 0u);
    TickAt(3000);
    EXPECT_EQ(Switches(), 1u);
    EXPECT_EQ(line.Sensor(Number)->BaudRate, 9600u);
    // The broadcast needs the port at 1200 baud. Afterwards the speed and the 150 ms time-out must
    // be back, or the next tick would not reach the sensor that has just been switched.
    EXPECT_EQ(bus.State("COM3").BaudRate, 9600u);
    EXPECT_EQ(bus.Timeouts("COM3").ReadTotalTimeoutConstant, 150u);
    line.ClearRecord();
    TickAt(3250);
    EXPECT_EQ(f.shState->Brush().Color(), Green);
    EXPECT_EQ(Requests().front(), Read());
    // The record was cleared after the switch, so 0 means that the good tick sent no second one.
    EXPECT_EQ(Switches(), 0u);
    EXPECT_FALSE(ui::Application.Terminated());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RestartedSensor,
    ::testing::Values(RestartCase{"Adjustment", &TfrmMainDesign::Timer_Ust, ModeAdjust},
                      RestartCase{"Threshold", &TfrmMainDesign::Timer_Tres, ModeThreshold}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.Name); });

// The read is answered and the mode write is not. The program's copy keeps duty mode, since it
// follows a write that succeeded; the next tick can then try the write again.
TEST_F(AdjustmentTest, FailedModeWriteOfATickIsNotAnEnd) {
    Report(ModeDuty);
    line.Script(Number, sim::Fault{}, 1);
    line.Script(Number, sim::Fault::Silence(), 1);
    Tick(&TfrmMainDesign::Timer_Tres);
    EXPECT_FALSE(ui::Application.Terminated());
    EXPECT_EQ(Workflow.line.Sensor->Mode, ModeDuty);
}

// Silence during step 5, as a new user meets it: the tool stays, and ends only when closed, with the
// broadcast that leaves the sensor where the next search finds it.
TEST_F(SensorScreenTest, SilenceAtTheAdjustmentStepLeavesTheProgramToTheUser) {
    ::setenv("ORVALE_SERIAL_MAP", bus.SerialMap().c_str(), 1);
    // The answer and the steps below are queued in advance, because ProgramEntry does not return
    // until the program ends. They run inside its message loop in the order they were posted.
    backend.AnswerModal([](ui::TCustomForm& form) { AnswerYes(dynamic_cast<TfrmMasterSetting&>(form)); });
    backend.PostStep([] { ui::UserClick(*frmMain->btSelectNext); });
    backend.PostStep([this] { backend.Advance(std::chrono::milliseconds(50)); });
    backend.PostStep([this] {
        // Without a count the silence lasts until the faults are cleared. The 600 ms stay below
        // the three seconds after which the ticks would send the speed switch.
        line.Script(Number, sim::Fault::Silence());
        frmMain->Timer_Ust->SetEnabled(true);
        backend.Advance(std::chrono::milliseconds(600));
    });
    backend.PostStep([this] {
        EXPECT_FALSE(ui::Application.Terminated());
        EXPECT_EQ(frmMain->shState->Brush().Color(), 0xC0C0C0u);
        line.Update(Number, [](sim::SimSensor& s) { s.Faults.Clear(); });
        backend.Advance(std::chrono::milliseconds(250));
    });
    backend.PostStep([] {
        EXPECT_EQ(frmMain->shState->Brush().Color(), 0x8000u);
        EXPECT_TRUE(frmMain->Timer_Ust->Enabled());
        ui::UserCloseForm(*frmMain);
    });
    EXPECT_EQ(ProgramEntry(), 0);
    EXPECT_TRUE(backend.MessageBoxes().empty());
    const auto requests = Requests();
    ASSERT_FALSE(requests.empty());
    // The broadcast at 9600 comes last and once. Anything sent after it would go out at a speed
    // the sensor has just left.
    EXPECT_EQ(requests.back(), BaudBroadcast(0, 9600));
    EXPECT_EQ(std::count(requests.begin(), requests.end(), BaudBroadcast(0, 9600)), 1);
}

TEST_F(AdjustmentTest, ThresholdTickBringsTheModeFirstAndShowsOnTheNextTick) {
    Report(ModeDuty, 0, 0, 2, 1);
    Workflow.line.Sensor->Threshold = 2;
    Workflow.line.Sensor->Speed = 1;
    TfrmMain& f = *frmMain;
    // 13 is 15 less code 2, so the track bar already agrees with the sensor. Moving it can send a
    // write, hence the clearing of the record after it.
    f.tbTreshold->SetPosition(13);
    line.ClearRecord();
    f.edStepTres->SetText("x");
    Tick(&TfrmMainDesign::Timer_Tres);
    const std::uint8_t config = 2 << 4 | 1 << 2 | ModeThreshold;
    // This tick ends with the mode write, so the display waits for the next one. The byte is 2 *
    // 16 + 1 * 4 = 36 plus the mode bits.
    EXPECT_THAT(Requests(), ElementsAre(Read(), ConfigWrite(config)));
    EXPECT_EQ(f.edStepTres->Text(), "x");
    EXPECT_EQ(Workflow.line.Sensor->Mode, ModeThreshold);

    // The sensor now reports code 9: the track bar moves and writes that same code once.
    Report(ModeThreshold, StateUnchanged, 0, 9, 1);
    line.ClearRecord();
    Tick(&TfrmMainDesign::Timer_Tres);
    const std::uint8_t config9 = 9 << 4 | 1 << 2 | ModeThreshold;
    EXPECT_THAT(Requests(), ElementsAre(Read(), Read(), ConfigWrite(config9)));
    // Code 9 is 1.0 + 0.9 = 1.9 V, and the track bar counts from the other end: 15 - 9 = 6.
    EXPECT_EQ(f.edStepTres->Text(), FormatFloat("0.0", 1.9L));
    EXPECT_EQ(f.tbTreshold->Position(), 6);
    EXPECT_EQ(LineRow(), ThresholdLineY(f.StepPaintBox1->Height(), ThresholdVolts(9)));
    // State 6 has the MW bit: the red column.
    EXPECT_EQ(f.lbStatus->Caption(), TxtAlarm);
    EXPECT_EQ(f.shStatus->Brush().Color(), Red);
    EXPECT_EQ(f.cStepZone1->ForeColor(), Red);
    EXPECT_EQ(f.cStepZone1->Progress(), 190);

    // State 4 lacks the MW bit that 6 = 4 + 2 had, so the display goes back to normal. The code is
    // still 9 and the track bar stands at 6 already, so no write follows the two reads.
    Report(ModeThreshold, 4, 0, 9, 1);
    line.ClearRecord();
    Tick(&TfrmMainDesign::Timer_Tres);
    EXPECT_THAT(Requests(), ElementsAre(Read(), Read()));
    EXPECT_EQ(f.lbStatus->Caption(), TxtNorm);
    EXPECT_EQ(f.shStatus->Brush().Color(), Green);
    EXPECT_EQ(f.cStepZone1->Progress(), 0);
    EXPECT_EQ(f.lbStatus->Left(), (f.shStatus->Width() - f.lbStatus->Width()) / 2);
}

struct ClickCase {
    int Rise; // height of StepPaintBox1 less the click's Y
    std::uint8_t Code;
};

class ScaleClick : public AdjustmentTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ScaleClick, WritesTheCodeOfTheTenthAndDrawsItsLine) {
    ShowThresholdScreen(7);
    TfrmMain& f = *frmMain;
    const int height = f.StepPaintBox1->Height();
    // Rises outside the box are brought to its edges: 100000 becomes row 0 at the top and gives
    // code 15, while rise 1 is the bottom row and gives code 0.
    const int y = std::clamp(height - GetParam().Rise, 0, height - 1);
    ASSERT_TRUE(ui::UserClickAt(*f.StepPaintBox1, 10, y));
    // A click event carries no position. The row is stored by the mouse-down before it, and the
    // click handler takes it from there.
    EXPECT_EQ(Workflow.main.ScaleClickY, y);
    const std::uint8_t speed = static_cast<std::uint8_t>(Workflow.line.Sensor->Speed);
    EXPECT_THAT(Requests(), ElementsAre(ConfigWrite(static_cast<std::uint8_t>(GetParam().Code << 4 |
                                                                              speed << 2 | ModeThreshold))));
    EXPECT_EQ(Workflow.line.Sensor->Threshold, GetParam().Code);
    // The line goes to the row of the code, not to the row clicked: rises 146 and 157 both end on
    // the line of 1.3 V.
    EXPECT_EQ(LineRow(), ThresholdLineY(height, ThresholdVolts(GetParam().Code)));
    EXPECT_EQ(f.lbStatus->Caption(), TxtThresholdChange);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScaleClick,
                         ::testing::Values(ClickCase{1, 0}, ClickCase{146, 3}, ClickCase{157, 3},
                                           ClickCase{158, 4}, ClickCase{100000, 15}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             return "Rise" + std::to_string(info.param.Rise);
                         });

TEST_F(AdjustmentTest, ScalePictureClicksUseTheirOwnRowOnThePaintBoxHeight) {
    ShowThresholdScreen(7);
    TfrmMain& f = *frmMain;
    const int height = f.StepPaintBox1->Height();
    ASSERT_LT(150, f.Image4->Height());
    // The picture passes its own Y, yet the rise is counted from the height of StepPaintBox1. Rise
    // 150 lies among the rows 146 to 157, so code 3.
    ASSERT_TRUE(ui::UserClickAt(*f.Image4, 5, height - 150));
    EXPECT_EQ(Workflow.line.Sensor->Threshold, 3);
    // imScale lies on the adjustment screen.
    Report(ModeAdjust);
    ASSERT_TRUE(Poll());
    line.ClearRecord();
    ASSERT_TRUE(ui::UserClickAt(*f.imScale, 5, height - 158));
    EXPECT_EQ(Workflow.line.Sensor->Threshold, 4);
    EXPECT_EQ(Requests().size(), 1u);
}

// Row 1 near the top asks for code 15, but the write meets silence. The program's copy, the drawn
// line and the sensor itself all stay at 7, so the screen does not show a threshold the sensor
// lacks.
TEST_F(AdjustmentTest, FailedWriteKeepsTheThresholdAndDrawsItsLine) {
    ShowThresholdScreen(7);
    TfrmMain& f = *frmMain;
    line.Script(Number, sim::Fault::Silence(), 1);
    ASSERT_TRUE(ui::UserClickAt(*f.StepPaintBox1, 10, 1));
    EXPECT_EQ(Workflow.line.Sensor->Threshold, 7);
    EXPECT_EQ(LineRow(), ThresholdLineY(f.StepPaintBox1->Height(), ThresholdVolts(7)));
    EXPECT_FALSE(ui::Application.Terminated());
    EXPECT_EQ(SensorConfig() >> 4, 7);
}

// The top of the track bar is the highest threshold: position 4 gives 15 - 4 = 11, drawn at 2.1 V.
TEST_F(AdjustmentTest, TrackBarMoveWritesFifteenLessItsPosition) {
    ShowThresholdScreen(7);
    TfrmMain& f = *frmMain;
    ASSERT_TRUE(ui::UserMoveTrackBar(*f.tbTreshold, 4));
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(SensorConfig() >> 4, 11);
    EXPECT_EQ(Workflow.line.Sensor->Threshold, 11);
    EXPECT_EQ(LineRow(), ThresholdLineY(f.StepPaintBox1->Height(), ThresholdVolts(11)));
    // The next poll finds the code the track bar shows: nothing more is written.
    ASSERT_TRUE(Poll());
    // One request more than before: the status read of the poll itself.
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(AdjustmentTest, MonitoringScaleWritesCodeSevenOnlyAfterAnAdjustmentPoll) {
    TfrmMain& f = *frmMain;
    Report(ModeDuty, 0, 0, 2);
    ASSERT_TRUE(Poll());
    line.ClearRecord();
    ASSERT_TRUE(ui::UserClick(*f.Image1));
    EXPECT_TRUE(Requests().empty());

    Report(ModeAdjust, 0, 0, 2, 1);
    ASSERT_TRUE(Poll());
    line.ClearRecord();
    bool waitShown = false;
    // The observer is called while the frame is being recorded, in the middle of the write. That
    // is the one moment to see the wait label and bar, since the handler hides them before it
    // returns.
    line.SetRecordObserver([&](const sim::FrameRecord&) {
        waitShown = f.lbWaitTres->Visible() && f.pbWaitTres->Visible() && f.pbWaitTres->Position() == 0;
    });
    f.Image1Click(f.Image1); // hidden behind the adjustment screen
    // The observer holds references to local variables, so it has to go before they do.
    line.SetRecordObserver({});
    // The clicked row plays no part here: the code is fixed at 7, and speed 1 and the polled mode
    // are kept. 7 * 16 + 1 * 4 = 116, plus the mode bits.
    EXPECT_THAT(Requests(), ElementsAre(ConfigWrite(7 << 4 | 1 << 2 | ModeAdjust)));
    EXPECT_TRUE(waitShown);
    EXPECT_FALSE(f.lbWaitTres->Visible());
    EXPECT_FALSE(f.pbWaitTres->Visible());
}

TEST_F(AdjustmentTest, MouseDownsOnEveryScaleStoreTheirY) {
    TfrmMain& f = *frmMain;
    int y = 10;
    for (ui::TControl* scale :
         std::initializer_list<ui::TControl*>{f.PaintBox1, f.Image1, f.StepPaintBox1, f.Image4, f.imScale}) {
        ASSERT_TRUE(scale->OnMouseDown) << scale->Name();
        // Y goes up from scale to scale. A handler that stored nothing would leave the value of
        // the scale before it and fail the comparison.
        scale->OnMouseDown(scale, ui::mbLeft, {}, 3, ++y);
        EXPECT_EQ(Workflow.main.ScaleClickY, y) << scale->Name();
    }
}

} // namespace
