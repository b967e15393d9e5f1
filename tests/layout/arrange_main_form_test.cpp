/*
 * Checks where layout::ArrangeMainForm puts the controls of TfrmMainDesign, comparing them with
 * pixel values worked out for chosen window sizes. The base fixture builds a form on a headless
 * back end with fixed text sizes; a test then sets the client size, calls Arrange and reads the
 * results back through rows of Expected or single checks. Besides the language passed in, the
 * layout depends on the global layout::IsMaximized, which the base fixture resets before and after
 * a test. It also depends on what earlier calls left behind, so several tests call Arrange twice
 * and the order of their steps matters.
 */
#include "layout/arrange_main_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/headless_backend.h"
#include "ui/label.h"

namespace {

using F = TfrmMainDesign;

// One worked example: a control's property after the call.
struct Expected {
    const char* What;
    // Takes the form as an argument instead of capturing it, so a row is tied to no particular
    // form and the value is read only when ExpectAll runs the row.
    std::function<int(F&)> Read;
    int Value;
};

// Expands to two initialisers, the name and the getter, so that {AT(sPanel4, Top), 500} fills all
// three fields of Expected. The adjacent string literals join into "sPanel4.Top". The lambda
// captures nothing and calls prop() without arguments, so prop has to name a getter of that
// control.
#define AT(control, prop) #control "." #prop, [](F & f) { return f.control->prop(); }

class ArrangeMainFormTest : public ::testing::Test {
protected:
    // The back end is installed before the form is created and stays until the form is gone.
    // IsMaximized is a global that outlives the fixture, so it is set here instead of relying on
    // the test that ran before.
    void SetUp() override {
        ui::SetBackend(&backend);
        layout::IsMaximized = false;
        form.reset(ui::NewForm<F>(nullptr));
        // The monitoring screen's bars take their room, as after a sensor has been found; the
        // search choice is shown so that its panel follows the margins.
        form->sPanel1->Show();
        form->sPanel4->Show();
        form->pnSelect->Show();
        MeasureDesignSizes();
    }

    // Undoes SetUp in reverse: the form is destroyed while its back end is still installed, and
    // the global pointer is cleared before the backend member it refers to goes away with the
    // fixture.
    void TearDown() override {
        form.reset();
        ui::SetBackend(nullptr);
        layout::IsMaximized = false;
    }

    // The labels that size themselves get the sizes their texts had in the window definition.
    void MeasureDesignSizes() {
        // These sizes feed the expected positions, so changing one shifts the numbers in the
        // tests. For example, lbSelect at 65 wide in a panel 1016 wide is centred at (1016 - 65) /
        // 2 = 475, the half pixel being dropped.
        Measure(form->lbSelect, 65, 23);
        Measure(form->lbStep, 67, 29);
        Measure(form->lbStateIK, 135, 26);
        Measure(form->lbStateRL, 134, 26);
        Measure(form->lbRLState, 70, 26);
        Measure(form->lbIKState, 70, 26);
        Measure(form->Label8, 46, 40);
        Measure(form->lbTreshold_RL, 81, 20);
        Measure(form->lbStepRxPower2, 561, 19);
        Measure(form->lbSearch, 11, 25);
        Measure(form->lbCountDevice, 105, 23);
        Measure(form->sLabel7, 184, 16);
    }

    // Gives the label's current text a size in the back end and lets the label measure it.
    void Measure(ui::TLabel* label, int width, int height) {
        // The size is registered for the text, not for the label, so it has to be in place before
        // AdjustBounds measures the caption.
        backend.InjectTextSize(label->Caption(), {width, height});
        label->AdjustBounds();
    }

    // Replaces the text as well as its size. The size of the new text is registered first because
    // the label is not told to measure itself again after SetCaption.
    void Caption(ui::TLabel* label, const std::string& text, int width, int height) {
        backend.InjectTextSize(text, {width, height});
        label->SetCaption(text);
    }

    // Sets the inner size, while some positions are computed from the outer one. The frame adds 16
    // to the width and 39 to the height, so 1016 by 565 becomes 1032 by 604 outside.
    void ClientSize(int width, int height) {
        form->SetClientWidth(width);
        form->SetClientHeight(height);
    }

    // The window state is the hidden second input: a test that needs the maximized rules sets
    // layout::IsMaximized before calling this.
    void Arrange(int language) { layout::ArrangeMainForm(*form, language); }

    // Uses EXPECT instead of ASSERT so that one run reports every row that is off, each with its
    // control and property name.
    void ExpectAll(const std::vector<Expected>& rows) {
        for (const Expected& row : rows) {
            EXPECT_EQ(row.Read(*form), row.Value) << row.What;
        }
    }

    // Declared before form, so it is destroyed after it even if TearDown has not released the
    // form.
    ui::THeadlessBackend backend;
    std::unique_ptr<F> form;
};

// ---- the monitoring screen and the columns, normal window

TEST_F(ArrangeMainFormTest, DesignSizesStackTheColumnsAndPlaceTheCentre) {
    // The height gives round figures to follow: 565 less 46 for sPanel4 and 19 below it puts
    // sPanel4 at 500, and taking off the 46 above the columns leaves them 454 high.
    ClientSize(1016, 565);
    ASSERT_EQ(form->Width(), 1032); // the frame is 16 across
    Arrange(0);
    // Each row height is a truncated fraction of 454: 0.066 gives 29, 0.31 gives 140, and 0.312
    // plus 1 gives 142. The tops add up the heights above them, 0, 29, 169 and 311, so the stack
    // ends at 453, one pixel short of the column.
    ExpectAll({
        {AT(sPanel4, Top), 500},
        {AT(sPanel2, Height), 454},
        {AT(sPanel5, Height), 454},
        {AT(sPanel15, Top), 0},
        {AT(sPanel15, Height), 29},
        {AT(sPanel14, Top), 29},
        {AT(sPanel14, Height), 140},
        {AT(sPanel11, Top), 169},
        {AT(sPanel11, Height), 142},
        {AT(sPanel16, Top), 311},
        {AT(sPanel16, Height), 142},
        {AT(sPanel9, Top), 30},
        {AT(sPanel9, Height), 213},
        {AT(sPanel10, Top), 243},
        {AT(sPanel10, Height), 213},
        {AT(sPanel12, Top), 0},
        {AT(sPanel12, Height), 29},
        {AT(sPanel6, Top), 29},
        {AT(sPanel6, Height), 140},
        {AT(sPanel7, Top), 169},
        {AT(sPanel7, Height), 142},
        {AT(sPanel8, Top), 311},
        {AT(sPanel8, Height), 142},
        {AT(sPanel3, Top), 46},
        {AT(sPanel3, Height), 454},
        {AT(sPanel3, Left), 320},
        // the right column is placed from the outer width, so it reaches 16 pixels past the client
        {AT(sPanel2, Left), 1032 - 320},
        {AT(sPanel3, Width), 1032 - 640},
        {AT(pnLeft, Width), 0},
        {AT(pnRight, Width), 0},
        {AT(sPanel5, Left), 0},
        // the centre column's channels
        {AT(lbStateIK, Top), 13},
        {AT(lbStateRL, Top), 13},
        {AT(shAlarmRL, Top), 40},
        {AT(shAlarmIK, Top), 40},
        {AT(lbRLState, Top), 47},
        {AT(lbIKState, Top), 47},
        {AT(cZone1, Top), 90},
        {AT(cZone2, Top), 90},
        {AT(PaintBox1, Top), 90},
        {AT(Image1, Top), 90},
        {AT(Label4, Top), 80},
        {AT(Label3, Top), 195},
        {AT(Label2, Top), 310},
        {AT(Label1, Top), 425},
        {AT(shAlarmRL, Left), 19},
        {AT(shAlarmIK, Left), 237},
        {AT(lbStateRL, Left), 19},
        {AT(lbStateIK, Left), 237},
        {AT(lbRLState, Left), 51},
        {AT(cZone1, Left), 36},
        {AT(cZone2, Left), 254},
        {AT(PaintBox1, Left), 36},
        {AT(Image1, Left), 161},
        {AT(sBevel2, Left), 229},
        {AT(pbWaitTres, Left), 121},
        // rows of the side columns
        {AT(cbAddress, Top), 30},
        {AT(lbAddress, Height), 38},
        {AT(lbAddress, Top), 34},
        {AT(edRxPower, Top), 31},
        {AT(lbRxPower, Top), 35},
        {AT(edLetter, Top), 31},
        {AT(lbLetter, Top), 45},
        {AT(cbSpeed, Top), 31},
        {AT(lbSpeed, Top), 23},
        {AT(lbSpeed2, Top), 85},
        {AT(lbSpeed3, Left), 170 + 95 + 10},
        {AT(lbAddr, Top), 7},
        {AT(edAddr, Top), 31},
        {AT(lbAddr2, Top), 35},
        {AT(btChangeAddr, Top), 104},
        {AT(btOk, Top), 109},
        {AT(btCancel, Top), 109},
        {AT(btChangeAddr, Left), 85},
        {AT(edUst, Top), 19},
        {AT(lbUst, Top), 21},
        {AT(lbUst2, Top), 94},
        {AT(btNext, Top), 162},
        {AT(btCloseSetting, Top), 162},
        {AT(sLabel3, Top), 7},
        {AT(sLabel2, Top), 30},
        {AT(sButton1, Top), 102},
        {AT(sLabel7, Top), 6},
        {AT(sLabel7, Left), 68},
    });
}

// Chooses column heights at which truncation is visible. For 100, 0.47 gives 46 and not 47,
// because the double nearest to 0.47 lies just below it. For 125, 0.312 plus 1 would be 40 in
// decimals but comes out as 39 for the same reason.
TEST_F(ArrangeMainFormTest, ShortColumnsShowTheTruncatedFractions) {
    struct Case {
        int ColumnHeight;
        int Row9And10;  // 0.47
        int Row11And16; // 0.312, plus 1
    };
    for (Case c : {Case{100, 46, 32}, Case{125, 58, 39}}) {
        // Works backwards from the wanted column height by adding the 46 above the columns, the 46
        // of sPanel4 and the 19 under it.
        ClientSize(1016, c.ColumnHeight + 46 + 46 + 19);
        Arrange(0);
        EXPECT_EQ(form->sPanel2->Height(), c.ColumnHeight);
        EXPECT_EQ(form->sPanel9->Height(), c.Row9And10) << c.ColumnHeight;
        EXPECT_EQ(form->sPanel10->Height(), c.Row9And10) << c.ColumnHeight;
        EXPECT_EQ(form->sPanel11->Height(), c.Row11And16) << c.ColumnHeight;
        EXPECT_EQ(form->sPanel16->Height(), c.Row11And16) << c.ColumnHeight;
    }
}

// The label is one pixel wider than its panel, so the offset is (40 - 41) / 2. Truncation toward
// zero gives 0, where rounding down would give -1.
TEST_F(ArrangeMainFormTest, ANegativeCentringOffsetTruncatesTowardZero) {
    ClientSize(1016, 565);
    form->sPanel15->SetWidth(40);
    Measure(form->sLabel7, 41, 16);
    Arrange(0);
    EXPECT_EQ(form->sLabel7->Left(), 0);
}

TEST_F(ArrangeMainFormTest, LabelsAreCentredByTheSizeOfTheirCurrentText) {
    ClientSize(1016, 565);
    Arrange(0);
    const int before = form->lbStateIK->Left();
    // The new text is 95 wide instead of 135. Being 40 narrower, the centred label has to start 20
    // further right, which shows that the width is read on each call and not kept from the design.
    Caption(form->lbStateIK, "IR state", 95, 26);
    Arrange(0);
    EXPECT_EQ(form->lbStateIK->Left(), before + 20);
}

// The order inside the call shows in the result. The first call centres with the width it finds,
// (180 - 150) / 2 + 15 = 30, and only then sets 121. The second call centres with 121 and lands on
// 44, so the label moves although nothing else changed.
TEST_F(ArrangeMainFormTest, ANumberBeingEditedIsPlacedAtItsWidthThenNarrowedTo121) {
    ClientSize(1016, 565);
    form->lbAddr2->SetWidth(150);
    Arrange(0);
    EXPECT_EQ(form->lbAddr2->Left(), (180 - 150) / 2 + 15);
    EXPECT_EQ(form->lbAddr2->Width(), 121);
    Arrange(0);
    EXPECT_EQ(form->lbAddr2->Left(), (180 - 121) / 2 + 15);
}

TEST_F(ArrangeMainFormTest, TheSensorHintIsEmptiedByEveryCall) {
    ClientSize(1016, 565);
    // Covers languages with a layout block, 0 and 3, and without one, 4 and -1. The caption is set
    // again in each pass, since the previous call has already emptied it.
    for (int language : {0, 3, 4, -1}) {
        form->lbAddress2->SetCaption("Choose the sensor");
        Arrange(language);
        EXPECT_EQ(form->lbAddress2->Caption(), "") << language;
    }
}

// ---- search choice and manual connection

TEST_F(ArrangeMainFormTest, SearchStacksAreCentredOnTheSearchPanel) {
    ClientSize(1016, 565);
    Caption(form->lbManualCOM, "COM port", 100, 23);
    Caption(form->lbManualNumber, "Sensor number", 120, 23);
    Caption(form->lbNotFound, "No sensor found", 200, 23);
    ASSERT_EQ(form->pnSelect->Width(), 1016);
    ASSERT_EQ(form->pnSelect->Height(), 454);
    // Language 4 has no block of its own, so these stacks must be placed whatever the language.
    // The two manual captions share the left edge of their fields, 418, although they are 100 and
    // 120 wide and would start at 458 and 448 if centred singly. Only lbNotFound, 200 wide, is
    // centred by itself, at 408.
    Arrange(4);
    ExpectAll({
        {AT(lbSelect, Left), 475},     {AT(rbAuto, Left), 475},         {AT(rbManual, Left), 475},
        {AT(btSelectNext, Left), 460}, {AT(lbSelect, Top), 126},        {AT(rbAuto, Top), 179},
        {AT(rbManual, Top), 223},      {AT(btSelectNext, Top), 297},    {AT(lbManualCOM, Left), 418},
        {AT(cbCOM, Left), 418},        {AT(lbManualNumber, Left), 418}, {AT(edNumber, Left), 418},
        {AT(btManualNext, Left), 460}, {AT(lbNotFound, Left), 408},     {AT(lbManualCOM, Top), 128},
        {AT(cbCOM, Top), 161},         {AT(lbManualNumber, Top), 197},  {AT(edNumber, Top), 230},
        {AT(btManualNext, Top), 296},  {AT(lbNotFound, Top), 346},
    });
}

// ---- the wizard, the search progress and the language prompt, normal window

TEST_F(ArrangeMainFormTest, DesignSizesPlaceTheWizardAndTheSearchDisplay) {
    ClientSize(1016, 565);
    // Gives the label a known width for the last row of the table: (1032 - 150) / 2 = 441, centred
    // on the outer width.
    Caption(form->lbLanguage, "Choose the language", 150, 23);
    Arrange(0);
    ExpectAll({
        {AT(PanelStep, Left), 0},
        {AT(PanelStep, Height), 454},
        {AT(PanelSetup, Left), 450},
        {AT(PanelSetup, Width), 566},
        {AT(PanelSetup, Height), 454},
        // text side
        {AT(lbStep, Top), 11},
        {AT(lbStep, Left), 191},
        {AT(lbHint, Top), 72},
        {AT(btBack, Top), 403},
        {AT(btNextStep, Top), 403},
        {AT(btContinue, Top), 403},
        {AT(btEndSetting, Top), 403},
        {AT(btContinue2, Top), 403},
        // step panels, centred in the work side
        {AT(PanelAddress, Left), 123},
        {AT(PanelAddress, Top), 120},
        {AT(PanelRxPower, Left), 123},
        {AT(PanelRxPower, Top), 120},
        {AT(PanelLetter, Left), 123},
        {AT(PanelLetter, Top), 120},
        {AT(PanelSpeed, Left), 123},
        {AT(PanelSpeed, Top), 120},
        {AT(PanelNumberChange, Left), 123},
        {AT(PanelNumberChange, Top), 120},
        // one top for the value fields: (213 - 46 - 42) div 2 + 5
        {AT(cbStepAddress, Top), 67},
        {AT(edStepRxPower, Top), 67},
        {AT(edStepLetter, Top), 67},
        {AT(cbStepSpeed, Top), 67},
        {AT(edStepUstIK, Top), 67},
        {AT(lbStepAddress, Top), 71},
        {AT(lbStepLetter, Top), 81},
        // 213 - 48 - (46 - 48) div 2: the negative half rounds toward zero
        {AT(lbStepAddress2, Top), 166},
        {AT(lbStepLetter2, Top), 166},
        {AT(lbStepRxPower2, Top), 171},
        // a hint wider than its panel
        {AT(lbStepRxPower2, Left), -120},
        {AT(edStepAddr, Top), 77},
        {AT(lbStepAddr2, Top), 79},
        {AT(btStepChangeAddr, Top), 162},
        {AT(btStepOk, Top), 162},
        {AT(btStepCancel, Top), 162},
        // adjustment panel, hidden: it keeps the height of step 6 until the docking places it
        {AT(PanelUst, Height), 454},
        {AT(lbStepUst, Top), 13},
        {AT(sLabel4, Top), 13},
        {AT(edRLValue, Top), 40},
        {AT(edIKValue, Top), 40},
        {AT(cRLUst, Top), 90},
        {AT(cIKUst, Top), 90},
        {AT(imScale, Top), 90},
        {AT(lbStepUst, Left), 84},
        {AT(sLabel4, Left), 319},
        {AT(edIKValue, Left), 133},
        {AT(cIKUst, Left), 113},
        {AT(edRLValue, Left), 368},
        {AT(cRLUst, Left), 348},
        {AT(imScale, Left), 257},
        // threshold tool: scale labels 111, 116 and 137 apart
        {AT(edStepTres, Top), 22},
        {AT(cStepZone1, Top), 81},
        {AT(StepPaintBox1, Top), 81},
        {AT(Image4, Top), 81},
        {AT(Label5, Top), 403},
        {AT(Label6, Top), 292},
        {AT(Label7, Top), 176},
        {AT(Label8, Top), 39},
        {AT(tbTreshold, Top), 129},
        {AT(lbTreshold_RL, Top), 109},
        {AT(Label8, Left), 113},
        {AT(Label5, Left), 113},
        {AT(Image4, Left), 174},
        {AT(cStepZone1, Left), 236},
        {AT(StepPaintBox1, Left), 236},
        {AT(edStepTres, Left), 256},
        {AT(lbTreshold_RL, Left), 391},
        {AT(tbTreshold, Left), 409},
        // search progress on the outer size 1032 by 604: 15 pixels above the middle
        {AT(lbSearch, Top), 222},
        {AT(pbSearch, Top), 267},
        {AT(lbCountDevice, Top), 329},
        {AT(lbSearch, Left), 510},
        {AT(pbSearch, Left), 403},
        {AT(lbCountDevice, Left), 463},
        // language prompt: the label 8 below the combo's bottom
        {AT(cbLanguage, Top), 199},
        {AT(lbLanguage, Top), 234},
        {AT(cbLanguage, Left), 432},
        {AT(lbLanguage, Left), 441},
    });
}

TEST_F(ArrangeMainFormTest, AShownAdjustmentPanelIsMeasuredAsItsDockLeavesIt) {
    ClientSize(1016, 565);
    // Has to come before Arrange. Hidden, the panel keeps the 454 set by the call and its gauges
    // start at 90; shown, it is docked to 450 and they start at 86.
    form->PanelUst->Show();
    Arrange(0);
    // the work side's single border leaves PanelUst 562 by 450, whatever step 6 set
    ExpectAll({
        {AT(PanelUst, Height), 450},
        {AT(PanelUst, Width), 562},
        {AT(edRLValue, Top), 40},
        {AT(cRLUst, Top), 86},
        {AT(cIKUst, Top), 86},
        {AT(sLabel4, Left), 319},
    });
}

// ---- the maximized window

class MaximizedTest : public ArrangeMainFormTest {
protected:
    void SetUp() override {
        // The base SetUp sets IsMaximized to false, so the flag can only be raised after it has
        // run.
        ArrangeMainFormTest::SetUp();
        layout::IsMaximized = true;
    }
};

TEST_F(MaximizedTest, MarginsMoveTheColumnsAndBlocksTowardTheMiddle) {
    // The outer width 1382 less the two side columns of 320 leaves 742, and a quarter of that,
    // 185.5, truncates to the margin of 185. The centre column then runs from 185 + 320 = 505 to
    // 1382 - 185 - 320 = 877, which makes it 372 wide.
    ClientSize(1366, 741);
    ASSERT_EQ(form->Width(), 1382);
    Arrange(0);
    ExpectAll({
        {AT(pnLeft, Width), 185},
        {AT(pnRight, Width), 185},
        {AT(pnRight, Left), 1181},
        {AT(sPanel5, Left), 185},
        {AT(sPanel2, Left), 877},
        {AT(sPanel3, Left), 505},
        {AT(sPanel3, Width), 372},
        {AT(PanelStep, Left), 185},
        {AT(PanelSetup, Left), 635},
        {AT(PanelSetup, Width), 546},
        // state pair centred with a gap of 100
        {AT(shAlarmRL, Left), 1},
        {AT(shAlarmIK, Left), 235},
        {AT(lbStateRL, Left), 1},
        {AT(lbIKState, Left), 267},
        {AT(cZone1, Left), 18},
        {AT(cZone2, Left), 252},
        {AT(Image1, Left), 143},
        {AT(sBevel2, Left), 227},
        {AT(pbWaitTres, Left), 111},
        // monitoring stack in sPanel3 630 high
        {AT(sPanel3, Height), 630},
        {AT(lbStateIK, Top), 92},
        {AT(lbStateRL, Top), 92},
        {AT(shAlarmRL, Top), 138},
        {AT(shAlarmIK, Top), 138},
        {AT(lbRLState, Top), 145},
        {AT(cZone1, Top), 188},
        {AT(cZone2, Top), 188},
        {AT(Image1, Top), 188},
        {AT(Label4, Top), 178},
        {AT(Label3, Top), 293},
        {AT(Label2, Top), 408},
        {AT(Label1, Top), 523},
        // threshold row: starts and ends 81 from the edges
        {AT(Label8, Left), 81},
        {AT(Image4, Left), 157},
        {AT(cStepZone1, Left), 234},
        {AT(edStepTres, Left), 254},
        {AT(lbTreshold_RL, Left), 384},
        {AT(tbTreshold, Left), 402},
        // adjustment row
        {AT(lbStepUst, Left), 80},
        {AT(sLabel4, Left), 308},
        {AT(cIKUst, Left), 109},
        {AT(cRLUst, Left), 337},
        {AT(imScale, Left), 249},
        // step panels centred in the narrower work side
        {AT(PanelAddress, Left), 113},
        {AT(PanelSpeed, Left), 113},
        // wizard hint and buttons as one block under the line
        {AT(lbHint, Top), 52 + (630 - 52 - 305 - 30 - 35) / 2},
        {AT(btNextStep, Top), 52 + (630 - 52 - 305 - 30 - 35) / 2 + 305 + 35},
        {AT(btBack, Top), 52 + (630 - 52 - 305 - 30 - 35) / 2 + 305 + 35},
    });
}

TEST_F(MaximizedTest, ANarrowCentreGivesNegativePlacesTruncatedTowardZero) {
    // Leaves a centre of only 200: 1040 less 640 is 400, and each margin takes 100. The state pair
    // needs 134 + 100 + 135 = 369, so it starts at (200 - 369) / 2 = -84.5, truncated to -84.
    // Rounding down would give -85.
    ClientSize(1024, 741);
    ASSERT_EQ(form->Width(), 1040);
    Arrange(0);
    ExpectAll({
        {AT(pnLeft, Width), 100},
        {AT(pnRight, Width), 100},
        {AT(sPanel3, Width), 200},
        {AT(shAlarmRL, Left), -84},
        {AT(shAlarmIK, Left), 150},
        {AT(cZone1, Left), -67},
    });
}

TEST_F(MaximizedTest, SearchStacksFollowTheMarginsOfThePreviousCall) {
    ClientSize(1366, 741);
    // The stacks are placed before the margins are updated, so each call centres them in the panel
    // the previous call left. The first call sees 1366 and gives 635; the margins then narrow the
    // panel to 996, and the second call gives 450.
    Arrange(0);
    EXPECT_EQ(form->btSelectNext->Left(), (1366 - 96) / 2);
    ASSERT_EQ(form->pnSelect->Width(), 1366 - 2 * 185);
    Arrange(0);
    EXPECT_EQ(form->btSelectNext->Left(), (996 - 96) / 2);

    // restored: the first call still centres in the narrowed panel, then the margins go back to 0
    layout::IsMaximized = false;
    // The margins of 185 on both sides are still in force after the resize, so the panel is 1016 -
    // 370 = 646 wide and the button goes to 275. It reaches 460 only in the call after the margins
    // are cleared.
    ClientSize(1016, 565);
    Arrange(0);
    EXPECT_EQ(form->btSelectNext->Left(), (1016 - 370 - 96) / 2);
    EXPECT_EQ(form->pnLeft->Width(), 0);
    Arrange(0);
    EXPECT_EQ(form->btSelectNext->Left(), (1016 - 96) / 2);
}

TEST_F(MaximizedTest, TheNormalRulesHoldAgainOnceRestored) {
    ClientSize(1366, 741);
    // Language 2 is used because its threshold label differs between the two states: 384 when
    // maximized and 411 when normal. A value left over from the first call would therefore show.
    Arrange(2);
    layout::IsMaximized = false;
    ClientSize(1016, 565);
    Arrange(2);
    ExpectAll({
        {AT(pnLeft, Width), 0},
        {AT(pnRight, Width), 0},
        {AT(sPanel3, Width), 1032 - 640},
        {AT(PanelSetup, Width), 566},
        {AT(shAlarmRL, Left), 19},
        {AT(cZone1, Top), 90},
        {AT(lbTreshold_RL, Left), 411},
    });
}

// ---- the language blocks

struct LanguageCase {
    int Language;
    int SpeedCaptionTopNormal;    // cbSpeed.Top 30
    int SpeedCaptionTopMaximized; // cbSpeed.Top 30
    // 0.6 of 141 is 84.6, truncated to 84. For language 2, 7 is added before truncating, which
    // gives 91.
    int SpeedHintTopNormal;       // sPanel11 141 high
    // Centred, (320 - 251) / 2 gives 34; the languages with 44 stand 10 further right.
    int SpeedHintLeft;            // sPanel11 320 wide, lbSpeed2 251 wide
    // The label ends near 0.8 of the panel: 566 × 0.8 - 81 = 371.8 gives 371. Languages 0 and 3
    // add 20 to that and language 2 adds 40.
    int ThresholdLabelLeftNormal; // PanelSetup 566 wide, lbTreshold_RL 81 wide
};

class LanguageBlockTest : public ArrangeMainFormTest, public ::testing::WithParamInterface<LanguageCase> {};

// Uses two heights because the expected values rest on different bases. A column of 440 puts
// cbSpeed at 30, the base of the caption column, and a column of 450 makes sPanel11 141 high, the
// base of the hint column. The ASSERT lines stop the test if a base is off, since the later
// numbers would mean nothing.
TEST_P(LanguageBlockTest, SpeedRowAndThresholdLabelNormal) {
    const LanguageCase& c = GetParam();
    form->lbSpeed2->SetWidth(251);
    ClientSize(1016, 440 + 111); // right column 440: sPanel11 138 high
    Arrange(c.Language);
    ASSERT_EQ(form->cbSpeed->Top(), 30);
    EXPECT_EQ(form->lbSpeed->Top(), c.SpeedCaptionTopNormal);
    EXPECT_EQ(form->lbSpeed2->Left(), c.SpeedHintLeft);
    ASSERT_EQ(form->PanelSetup->Width(), 566);
    EXPECT_EQ(form->lbTreshold_RL->Left(), c.ThresholdLabelLeftNormal);

    ClientSize(1016, 450 + 111); // right column 450: sPanel11 141 high
    Arrange(c.Language);
    ASSERT_EQ(form->sPanel11->Height(), 141);
    EXPECT_EQ(form->lbSpeed2->Top(), c.SpeedHintTopNormal);
}

TEST_P(LanguageBlockTest, SpeedRowAndThresholdLabelMaximized) {
    const LanguageCase& c = GetParam();
    layout::IsMaximized = true;
    form->lbSpeed2->SetWidth(251);
    // At 390 the row is 0.312 × 390 + 1 = 122 high, and 0.75 of it truncates to 91, the bottom
    // edge expected for the hint. The combo is again at 30, so the maximized caption values share
    // the base of the normal ones.
    ClientSize(1366, 390 + 111); // right column 390: sPanel11 122 high
    Arrange(c.Language);
    ASSERT_EQ(form->cbSpeed->Top(), 30);
    EXPECT_EQ(form->lbSpeed->Top(), c.SpeedCaptionTopMaximized);
    EXPECT_EQ(form->lbSpeed2->Left(), c.SpeedHintLeft);
    // the hint ends at 0.75 of the row, the threshold label follows the gauge: the same everywhere
    EXPECT_EQ(form->lbSpeed2->Top(), 91 - form->lbSpeed2->Height());
    EXPECT_EQ(form->lbTreshold_RL->Left(), 384);
}

// Languages 1 and 7 expect the same values throughout. Language 2 is the one whose speed caption
// moves between the two states, from 12 to 22.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageBlockTest,
                         ::testing::Values(LanguageCase{0, 22, 22, 84, 34, 391},
                                           LanguageCase{1, 22, 22, 84, 44, 371},
                                           LanguageCase{2, 12, 22, 91, 44, 411},
                                           LanguageCase{3, 30, 30, 84, 44, 391},
                                           LanguageCase{7, 22, 22, 84, 44, 371}),
                         [](const auto& info) { return "Language" + std::to_string(info.param.Language); });

// ---- languages without a block

class NoBlockTest : public ArrangeMainFormTest, public ::testing::WithParamInterface<int> {
protected:
    using Snapshot = std::map<const ui::TControl*, ui::TRect>;

    // Records the bounds of the form and of the controls below it, keyed by address. Two snapshots
    // can be compared only while the same form object lives.
    Snapshot Take() {
        Snapshot snapshot;
        snapshot[form.get()] = form->BoundsRect();
        TakeChildren(*form, snapshot);
        return snapshot;
    }

    static void TakeChildren(const ui::TWinControl& parent, Snapshot& snapshot) {
        for (const ui::TControl* child : parent.ControlList()) {
            snapshot[child] = child->BoundsRect();
            // Only a TWinControl has a ControlList to walk, so other controls are recorded but not
            // descended into.
            if (auto* windowed = dynamic_cast<const ui::TWinControl*>(child)) {
                TakeChildren(*windowed, snapshot);
            }
        }
    }

    // What may move in such a call: the two stacks, and lbAddr2's width.
    void ExpectOnlyTheStacksMoved(const Snapshot& before, const Snapshot& after) {
        const std::vector<const ui::TControl*> stacks = {
            form->lbSelect, form->rbAuto,         form->rbManual, form->btSelectNext, form->lbManualCOM,
            form->cbCOM,    form->lbManualNumber, form->edNumber, form->btManualNext, form->lbNotFound,
        };
        // The loop below walks the earlier snapshot, so a control added by the call would go
        // unnoticed without this comparison of sizes. One that vanished would make after.at throw.
        ASSERT_EQ(before.size(), after.size());
        for (const auto& [control, rect] : before) {
            if (std::find(stacks.begin(), stacks.end(), control) != stacks.end()) {
                continue;
            }
            ui::TRect expected = rect;
            // Only the right edge may change: the left stays where it was, because the number is
            // narrowed here without being centred again. The rule also holds if the width was 121
            // already.
            if (control == form->lbAddr2) {
                expected.Right = expected.Left + 121;
            }
            EXPECT_EQ(after.at(control), expected) << control->Name();
        }
    }
};

TEST_P(NoBlockTest, OnlyTheStacksTheHintAndTheNumberWidthChange) {
    for (bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized" : "normal");
        layout::IsMaximized = maximized;
        ClientSize(maximized ? 1366 : 1016, maximized ? 741 : 565);
        // Set again in each pass, because the call in the previous pass narrowed the label to 121
        // and the width check would then prove nothing.
        form->lbAddr2->SetWidth(150);
        form->lbAddress2->SetCaption("Choose the sensor");
        // Taken after the resize and the new caption, so that only the effect of Arrange is
        // compared. lbAddress2 is not among the exceptions, so its bounds must stay the same even
        // though its text is emptied.
        const Snapshot before = Take();
        Arrange(GetParam());
        EXPECT_EQ(form->lbAddress2->Caption(), "");
        EXPECT_EQ(form->lbAddr2->Width(), 121);
        EXPECT_EQ(form->btSelectNext->Left(), (form->pnSelect->Width() - 96) / 2);
        ExpectOnlyTheStacksMoved(before, Take());
    }
}

TEST_P(NoBlockTest, MarginsOfAnEarlierCallStay) {
    layout::IsMaximized = true;
    ClientSize(1366, 741);
    // A language with a block sets the margins first. The calls that follow must leave them at 185
    // in both window states, whereas language 0 in the normal state would take them back to 0.
    Arrange(0);
    ASSERT_EQ(form->pnLeft->Width(), 185);
    for (bool maximized : {true, false}) {
        layout::IsMaximized = maximized;
        const Snapshot before = Take();
        Arrange(GetParam());
        EXPECT_EQ(form->pnLeft->Width(), 185);
        EXPECT_EQ(form->pnRight->Width(), 185);
        ExpectOnlyTheStacksMoved(before, Take());
    }
}

// Test names may contain only letters, digits and underscores, so -1 gets a name spelled out
// instead of "Language-1".
INSTANTIATE_TEST_SUITE_P(Languages, NoBlockTest, ::testing::Values(4, 5, 6, 8, -1), [](const auto& info) {
    return info.param < 0 ? std::string("Minus1") : "Language" + std::to_string(info.param);
});

} // namespace
