/*
 * Places the controls of the main window by calculation from the window size, the sizes of the
 * current texts and a language number. ArrangeMainForm first lays out the connection screens, then
 * looks up the language's row in LanguageBlocks and, if there is one, runs the long sequence of
 * ArrangeBlock with it. That sequence settles heights and tops first and most lefts and widths
 * after them, and many statements read positions that earlier ones have just set, so their order
 * is part of the result. IsMaximized adds groups of statements that pull the controls into centred
 * stacks with fixed gaps.
 */
#include "layout/arrange_main_form.h"

#include <algorithm>
#include <array>

#include "layout/layout_arithmetic.h"

namespace layout {

// Chooses between the two layouts and must hold the new window state before ArrangeMainForm is
// called. Each control that a maximized group moves is also placed by the normal steps before that
// group, so a run with false brings it back without any separate undo.
bool IsMaximized = false;

namespace {

// The blocks of the languages differ only on the crossing-speed row and the threshold label.
struct LanguageBlock {
    // The key that BlockFor searches for. Keep it unique, since the search stops at the first
    // match; the values need not be consecutive, as the jump from 3 to 7 shows.
    int Language;
    // A larger value lifts the caption: with cbSpeed at 44, a rise of 18 puts lbSpeed at 26, and a
    // rise of 0 leaves it level with the box at 44.
    int SpeedCaptionRise;          // lbSpeed above cbSpeed, normal window
    // Takes effect in the normal window only, because the maximized step 88 places lbSpeed2
    // without it. In a row 200 high, 0.6 gives about 120, and a drop of 7 makes it about 127.
    double SpeedHintDrop;          // added to 0.6 of the speed row for lbSpeed2
    int SpeedCaptionRiseMaximized; // lbSpeed above cbSpeed, maximized window
    // Unlike the vertical adjustments, this one applies in both window states, since step 230
    // stands outside the maximized groups.
    int SpeedHintShift;            // lbSpeed2 right of its centred place
    // With PanelSetup 500 wide, 0.8 gives 400 and a shift of 40 moves the right edge to about 440,
    // so a label 100 wide starts near 340. The maximized step 310 places the label from cStepZone1
    // and ignores this value.
    double ThresholdLabelShift;    // lbTreshold_RL's right edge beyond 0.8 of PanelSetup
};

// The size is written out, so a further language needs a row and a higher count. A count raised
// without a row would add a zeroed entry with Language 0, which the search never reaches because
// the row for 0 comes first.
constexpr std::array<LanguageBlock, 5> LanguageBlocks{{
    {0, 8, 0.0, 8, 0, 20.0},
    {1, 8, 0.0, 8, 10, 0.0},
    {2, 18, 7.0, 8, 10, 40.0},
    {3, 0, 0.0, 0, 10, 20.0},
    {7, 8, 0.0, 8, 10, 0.0},
}};

// Returns a pointer into the constant table, which stays valid for the whole run and must not be
// freed. A language without a row, such as 4, gives null, and the caller has to test for that.
const LanguageBlock* BlockFor(int language) {
    auto found = std::find_if(LanguageBlocks.begin(), LanguageBlocks.end(),
                              [language](const LanguageBlock& block) { return block.Language == language; });
    return found == LanguageBlocks.end() ? nullptr : &*found;
}

// Search choice and manual connection: two stacks centred on pnSelect as the last call's
// margins left it.
void ArrangeConnectionScreens(TfrmMainDesign& form) {
    // The centring pattern used throughout: half of what the container has left over. A panel 500
    // wide and a button 120 wide give (500 - 120) / 2 = 190.
    form.btSelectNext->SetLeft(Div(form.pnSelect->Width() - form.btSelectNext->Width(), 2)); // C1
    form.lbSelect->SetLeft(Div(form.pnSelect->Width() - form.lbSelect->Width(), 2));         // C2
    // The radio buttons line up with the left edge of the heading instead of being centred
    // themselves, so lbSelect must have its left first.
    form.rbAuto->SetLeft(form.lbSelect->Left());                                             // C3
    form.rbManual->SetLeft(form.lbSelect->Left());                                           // C4
    // The 90 is the sum of the gaps 30, 15 and 45 used in the next three steps, so a changed gap
    // must be changed here too. With a panel 400 high, a label and radio buttons 20 high each and
    // a button 30 high, the stack starts at (400 - 20 - 90 - 20 - 20 - 30) / 2 = 110. The
    // following tops are 160, 195 and 260, and the button ends at 290, which leaves 110 below.
    form.lbSelect->SetTop(Div(form.pnSelect->Height() - form.lbSelect->Height() - 90 - form.rbAuto->Height() -
                                  form.rbManual->Height() - form.btSelectNext->Height(),
                              2));                                                              // C5
    form.rbAuto->SetTop(form.lbSelect->Top() + form.lbSelect->Height() + 30);                   // C6
    form.rbManual->SetTop(form.rbAuto->Top() + form.rbAuto->Height() + 15);                     // C7
    form.btSelectNext->SetTop(form.rbManual->Top() + form.rbManual->Height() + 45);             // C8
    form.btManualNext->SetLeft(Div(form.pnSelect->Width() - form.btManualNext->Width(), 2));    // C9
    // Stands 40 pixels left of the centred place, and cbCOM, lbManualNumber and edNumber then copy
    // this left edge, so the four form one column.
    form.lbManualCOM->SetLeft(Div(form.pnSelect->Width() - form.lbManualCOM->Width(), 2) - 40); // C10
    form.cbCOM->SetLeft(form.lbManualCOM->Left());                                              // C11
    form.lbManualNumber->SetLeft(form.lbManualCOM->Left());                                     // C12
    form.edNumber->SetLeft(form.lbManualCOM->Left());                                           // C13
    form.lbNotFound->SetLeft(Div(form.pnSelect->Width() - form.lbNotFound->Width(), 2));        // C14
    // The gaps 10, 15, 10 and 45 return in steps C16 to C19 and have to agree with them.
    // lbNotFound is not counted: it hangs 20 pixels below the button, so showing or hiding it does
    // not shift the centred stack.
    form.lbManualCOM->SetTop(Div(form.pnSelect->Height() - form.lbManualCOM->Height() - 10 -
                                     form.cbCOM->Height() - 15 - form.lbManualNumber->Height() - 10 -
                                     form.edNumber->Height() - 45 - form.btManualNext->Height(),
                                 2));                                                       // C15
    form.cbCOM->SetTop(form.lbManualCOM->Top() + form.lbManualCOM->Height() + 10);          // C16
    form.lbManualNumber->SetTop(form.cbCOM->Top() + form.cbCOM->Height() + 15);             // C17
    form.edNumber->SetTop(form.lbManualNumber->Top() + form.lbManualNumber->Height() + 10); // C18
    form.btManualNext->SetTop(form.edNumber->Top() + form.edNumber->Height() + 45);         // C19
    form.lbNotFound->SetTop(form.btManualNext->Top() + form.btManualNext->Height() + 20);   // C20
    // Clears the text before ArrangeBlock measures lbAddress2 for steps 49, 53 and 197, so those
    // steps work with the size of an empty label.
    form.lbAddress2->SetCaption("");                                                        // C21
}

// Every statement reads the controls as the ones before it left them: the docking of the margin
// panels moves pnRight at once, and labels carry the sizes of their current texts. The
// maximized groups overwrite the normal steps just before them.
void ArrangeBlock(TfrmMainDesign& form, const LanguageBlock& block) {
    // Centres the title in the strip above the bevel: a bevel at 60 and a title 20 high give a top
    // of 20.
    form.lbStep->SetTop(Div(form.sBevel1->Top() - form.lbStep->Height(), 2));                           // 1
    // These heights come first because the row heights below are fractions of sPanel2. Each panel
    // ends at the top of sPanel4: with sPanel4 at 560 and sPanel2 at 60, the height is 500.
    form.sPanel2->SetHeight(form.sPanel4->Top() - form.sPanel2->Top());                                 // 2
    form.sPanel5->SetHeight(form.sPanel4->Top() - form.sPanel5->Top());                                 // 3
    // PanelStep, PanelSetup and PanelUst are measured from the top of sPanel5 and not from their
    // own, so all three get exactly the height of sPanel5.
    form.PanelStep->SetHeight(form.sPanel4->Top() - form.sPanel5->Top());                               // 4
    form.PanelSetup->SetHeight(form.sPanel4->Top() - form.sPanel5->Top());                              // 5
    form.PanelUst->SetHeight(form.sPanel4->Top() - form.sPanel5->Top());                                // 6
    form.Image5->SetLeft(form.shState->Left() + form.shState->Width() - form.Image5->Width());          // 7
    // sPanel9 and sPanel10 take 0.47 of sPanel2 each. The other four rows share the whole height
    // as 0.066, 0.31, 0.312 and 0.312, which add up to 1, and the last two get one pixel more. For
    // a height of 500 that makes about 33, 155, 157 and 157, or 502 together.
    form.sPanel10->SetHeight(Fraction(form.sPanel2->Height(), 0.47));                                   // 8
    form.sPanel11->SetHeight(Fraction(form.sPanel2->Height(), 0.312, 1.0));                             // 9
    form.sPanel14->SetHeight(Fraction(form.sPanel2->Height(), 0.31));                                   // 10
    form.sPanel15->SetHeight(Fraction(form.sPanel2->Height(), 0.066));                                  // 11
    form.sPanel16->SetHeight(Fraction(form.sPanel2->Height(), 0.312, 1.0));                             // 12
    form.sPanel9->SetHeight(Fraction(form.sPanel2->Height(), 0.47));                                    // 13
    // Each top is the sum of the heights above it, so the heights must be set before this stack.
    // With the heights 33, 155, 157 and 157 the rows start at 0, 33, 188 and 345.
    form.sPanel15->SetTop(0);                                                                           // 14
    form.sPanel14->SetTop(form.sPanel15->Height());                                                     // 15
    form.sPanel11->SetTop(form.sPanel14->Height() + form.sPanel15->Height());                           // 16
    form.sPanel16->SetTop(form.sPanel11->Height() + form.sPanel14->Height() + form.sPanel15->Height()); // 17
    // The other column takes its fractions from sPanel2 as well, so sPanel12, sPanel6, sPanel7 and
    // sPanel8 line up with sPanel15, sPanel14, sPanel11 and sPanel16 row by row. Changing a
    // fraction on one side alone breaks that match.
    form.sPanel6->SetHeight(Fraction(form.sPanel2->Height(), 0.31));                                    // 18
    form.sPanel7->SetHeight(Fraction(form.sPanel2->Height(), 0.312, 1.0));                              // 19
    form.sPanel12->SetHeight(Fraction(form.sPanel2->Height(), 0.066));                                  // 20
    form.sPanel8->SetHeight(Fraction(form.sPanel2->Height(), 0.312, 1.0));                              // 21
    form.sPanel12->SetTop(0);                                                                           // 22
    form.sPanel6->SetTop(form.sPanel12->Height());                                                      // 23
    form.sPanel7->SetTop(form.sPanel6->Height() + form.sPanel12->Height());                             // 24
    form.sPanel8->SetTop(form.sPanel7->Height() + form.sPanel6->Height() + form.sPanel12->Height());    // 25
    form.lbSearch->SetLeft(Div(form.Width() - form.lbSearch->Width(), 2));                              // 26
    form.lbCountDevice->SetLeft(Div(form.Width() - form.lbCountDevice->Width(), 2));                    // 27
    form.pbSearch->SetLeft(Div(form.Width() - form.pbSearch->Width(), 2));                              // 28
    // The 70 is more than the two gaps of 20 that follow, so the stack sits 15 pixels above the
    // middle. With a form 600 high and three controls of 20 each, it starts at (600 - 60 - 70) / 2
    // = 235 and ends at 335, leaving 265 below.
    form.lbSearch->SetTop(Div(form.Height() - form.pbSearch->Height() - form.lbSearch->Height() -
                                  form.lbCountDevice->Height() - 70,
                              2));                                                   // 29
    form.pbSearch->SetTop(form.lbSearch->Top() + form.lbSearch->Height() + 20);      // 30
    form.lbCountDevice->SetTop(form.pbSearch->Top() + form.pbSearch->Height() + 20); // 31
    // Measures 5 percent into the area below the bevel and adds the bevel's top to get back to the
    // panel's coordinates. With a panel 460 high and the bevel at 60, the area is 400 and the hint
    // starts at about 20 + 60 = 80.
    form.lbHint->SetTop(
        Fraction(form.PanelStep->Height() - form.sBevel1->Top(), 0.05, form.sBevel1->Top())); // 32
    // Puts the button's bottom edge at 95 percent of the same area: 400 * 0.95 - 30 + 60 gives a
    // top of about 410 for a button 30 high, which ends 20 pixels above the panel's bottom. The
    // next four steps subtract each button's own height, so all five share this bottom line even
    // when their heights differ.
    form.btContinue2->SetTop(Fraction(form.PanelStep->Height() - form.sBevel1->Top(), 0.95,
                                      -form.btContinue2->Height(), form.sBevel1->Top())); // 33
    form.btContinue->SetTop(Fraction(form.PanelStep->Height() - form.sBevel1->Top(), 0.95,
                                     -form.btContinue->Height(), form.sBevel1->Top())); // 34
    form.btBack->SetTop(Fraction(form.PanelStep->Height() - form.sBevel1->Top(), 0.95, -form.btBack->Height(),
                                 form.sBevel1->Top())); // 35
    form.btNextStep->SetTop(Fraction(form.PanelStep->Height() - form.sBevel1->Top(), 0.95,
                                     -form.btNextStep->Height(), form.sBevel1->Top())); // 36
    form.btEndSetting->SetTop(Fraction(form.PanelStep->Height() - form.sBevel1->Top(), 0.95,
                                       -form.btEndSetting->Height(), form.sBevel1->Top())); // 37
    if (IsMaximized) {                                                                      // group 1
        // Treats the hint and the button row as one stack with a gap of 35, centred below the
        // bevel. An area of 400, a hint 40 high and a button 25 high give (400 - 40 - 25 - 35) / 2
        // + 60 = 210 for the hint and 285 for the buttons. The height of btContinue2 stands for
        // all five, which then share one top.
        form.lbHint->SetTop(Div(form.PanelStep->Height() - form.sBevel1->Top() - form.lbHint->Height() -
                                    form.btContinue2->Height() - 35,
                                2) +
                            form.sBevel1->Top());                                   // 38
        form.btContinue2->SetTop(form.lbHint->Top() + form.lbHint->Height() + 35);  // 39
        form.btContinue->SetTop(form.lbHint->Top() + form.lbHint->Height() + 35);   // 40
        form.btNextStep->SetTop(form.lbHint->Top() + form.lbHint->Height() + 35);   // 41
        form.btEndSetting->SetTop(form.lbHint->Top() + form.lbHint->Height() + 35); // 42
        form.btBack->SetTop(form.lbHint->Top() + form.lbHint->Height() + 35);       // 43
    }
    form.sLabel1->SetTop(Div(form.sPanel12->Height() - form.sLabel1->Height(), 2));              // 44
    form.sLabel7->SetTop(Div(form.sPanel15->Height() - form.sLabel7->Height(), 2));              // 45
    // The field starts at 22 percent of the row and the hint ends at 78 percent, so both keep the
    // same distance from the row's edges. In a row 200 high that is about 44 and 156; the
    // maximized group narrows it to 35 and 65 percent, about 70 and 130.
    form.cbAddress->SetTop(Fraction(form.sPanel6->Height(), 0.22));                              // 46
    // The captions lbAddress, lbRxPower, lbStepAddress, lbStepRxPower and lbStepSpeed get this
    // fixed height of 38 and are then placed from the top of their input field, so the height of
    // their text has no part in it.
    form.lbAddress->SetHeight(38);                                                               // 47
    form.lbAddress->SetTop(form.cbAddress->Top() + 4);                                           // 48
    form.lbAddress2->SetTop(Fraction(form.sPanel6->Height(), 0.78, -form.lbAddress2->Height())); // 49
    if (IsMaximized) {                                                                           // group 2
        form.cbAddress->SetTop(Fraction(form.sPanel6->Height(), 0.35));                          // 50
        // Has to be repeated after cbAddress has moved, since positions are copied as numbers and
        // do not follow later changes. The same holds for the dependent controls in the other
        // maximized groups.
        form.lbAddress->SetTop(form.cbAddress->Top() + 4);                                       // 52
        form.lbAddress2->SetTop(Fraction(form.sPanel6->Height(), 0.65, -form.lbAddress2->Height())); // 53
    }
    // Reserves a third of sPanel6's height at the bottom for the hint and centres the box in the
    // rest, 5 pixels lower. With PanelSpeed 200 high, sPanel6 150 high and a box 30 high, the top
    // is (200 - 50 - 30) / 2 + 5 = 65.
    form.cbStepAddress->SetTop(
        Div(form.PanelSpeed->Height() - Div(form.sPanel6->Height(), 3) - form.cbAddress->Height(), 2) +
        5);                                                    // 54
    form.lbStepAddress->SetHeight(38);                         // 55
    form.lbStepAddress->SetTop(form.cbStepAddress->Top() + 4); // 56
    // Centres the hint in the reserved band at the bottom. With a panel 200 high, a band of 50 and
    // a hint 20 high, the top is 200 - 20 - 15 = 165, which leaves 15 pixels on either side of the
    // text.
    form.lbStepAddress2->SetTop(form.PanelSpeed->Height() - form.lbStepAddress2->Height() -
                                Div(Div(form.sPanel6->Height(), 3) - form.lbStepAddress2->Height(), 2)); // 57
    form.edRxPower->SetTop(Fraction(form.sPanel7->Height(), 0.22));                                      // 58
    // Centres the unit-side label on the field's height: a field 30 high at 44 and a label 20 high
    // give 5 + 44 = 49. It reads the field's top, so it must come after that is set.
    form.sLabel6->SetTop(Div(form.edRxPower->Height() - form.sLabel6->Height(), 2) +
                         form.edRxPower->Top());                                                       // 59
    form.lbRxPower->SetHeight(38);                                                                     // 60
    form.lbRxPower->SetTop(form.edRxPower->Top() + 4);                                                 // 61
    // The last term lowers this hint by 20 pixels compared with the one in sPanel6. In a row 200
    // high, its bottom edge is at about 156 + 20 = 176.
    form.lbRxPower2->SetTop(Fraction(form.sPanel7->Height(), 0.78, -form.lbRxPower2->Height(), 20.0)); // 62
    if (IsMaximized) {                                                  // group 3
        form.edRxPower->SetTop(Fraction(form.sPanel7->Height(), 0.35)); // 63
        form.sLabel6->SetTop(Div(form.edRxPower->Height() - form.sLabel6->Height(), 2) +
                             form.edRxPower->Top());       // 64
        form.lbRxPower->SetTop(form.edRxPower->Top() + 4); // 66
        form.lbRxPower2->SetTop(
            Fraction(form.sPanel7->Height(), 0.65, -form.lbRxPower2->Height(), 20.0)); // 67
    }
    // Copies the top of cbStepAddress, so the fields of the step panels appear at the same height
    // when one panel replaces another.
    form.edStepRxPower->SetTop(form.cbStepAddress->Top()); // 68
    form.sLabel5->SetTop(Div(form.edStepRxPower->Height() - form.sLabel5->Height(), 2) +
                         form.edStepRxPower->Top());           // 69
    form.lbStepRxPower->SetHeight(38);                         // 70
    form.lbStepRxPower->SetTop(form.edStepRxPower->Top() + 4); // 71
    // Uses the same bottom band as lbStepAddress2 but ends up 10 pixels higher in it, and measures
    // from the height of PanelRxPower itself.
    form.lbStepRxPower2->SetTop(form.PanelRxPower->Height() - form.lbStepRxPower2->Height() -
                                Div(Div(form.sPanel6->Height(), 3) - form.lbStepRxPower2->Height(), 2) -
                                10);                                                              // 72
    form.edLetter->SetTop(Fraction(form.sPanel8->Height(), 0.22));                                // 73
    form.lbLetter->SetTop(form.edLetter->Top() + 14);                                             // 74
    form.lbLetter2->SetTop(Fraction(form.sPanel8->Height(), 0.78, -form.lbLetter2->Height()));    // 75
    if (IsMaximized) {                                                                            // group 4
        // This row closes in less than the two above it, with the field at 30 percent and the
        // hint's bottom at 70 percent.
        form.edLetter->SetTop(Fraction(form.sPanel8->Height(), 0.3));                             // 76
        form.lbLetter->SetTop(form.edLetter->Top() + 14);                                         // 77
        form.lbLetter2->SetTop(Fraction(form.sPanel8->Height(), 0.7, -form.lbLetter2->Height())); // 78
    }
    form.edStepLetter->SetTop(form.cbStepAddress->Top());                               // 79
    form.lbStepLetter->SetTop(form.edStepLetter->Top() + 14);                           // 80
    form.lbStepLetter2->SetTop(form.lbStepAddress2->Top());                             // 81
    form.cbSpeed->SetTop(Fraction(form.sPanel11->Height(), 0.22));                      // 82
    // The first of the places where the languages differ. The rise is subtracted from the box's
    // new top, so cbSpeed has to be placed before the caption.
    form.lbSpeed->SetTop(form.cbSpeed->Top() - block.SpeedCaptionRise);                 // 83
    // Fixes the top edge of the hint here, while the maximized step 88 fixes its bottom edge. In a
    // row 200 high, the normal top is about 120 plus the language's drop; maximized, the bottom
    // lies at about 150 whatever the text height.
    form.lbSpeed2->SetTop(Fraction(form.sPanel11->Height(), 0.6, block.SpeedHintDrop)); // 84
    form.lbSpeed3->SetTop(Div(form.cbSpeed->Height() - form.lbSpeed3->Height(), 2) +
                          form.cbSpeed->Top());                                                   // 85
    if (IsMaximized) {                                                                            // group 5
        form.cbSpeed->SetTop(Fraction(form.sPanel11->Height(), 0.25));                            // 86
        form.lbSpeed->SetTop(form.cbSpeed->Top() - block.SpeedCaptionRiseMaximized);              // 87
        form.lbSpeed2->SetTop(Fraction(form.sPanel11->Height(), 0.75, -form.lbSpeed2->Height())); // 88
        form.lbSpeed3->SetTop(Div(form.cbSpeed->Height() - form.lbSpeed3->Height(), 2) +
                              form.cbSpeed->Top()); // 89
    }
    // Gets the top of cbStepAddress by way of edStepLetter, so step 79 has to run first.
    form.cbStepSpeed->SetTop(form.edStepLetter->Top()); // 90
    form.lbStepSpeed->SetHeight(38);                    // 91
    form.lbStepSpeed->SetTop(form.cbStepSpeed->Top());  // 92
    form.lbStepSpeed3->SetTop(Div(form.cbStepSpeed->Height() - form.lbStepSpeed3->Height(), 2) +
                              form.cbStepSpeed->Top());                                               // 93
    form.lbAddr->SetTop(Fraction(form.sPanel16->Height(), 0.05));                                     // 94
    form.edAddr->SetTop(Fraction(form.sPanel16->Height(), 0.22));                                     // 95
    form.lbAddr2->SetTop(form.edAddr->Top() + 4);                                                     // 96
    // Measures the button against sPanel11, whose height equals that of sPanel16 because steps 9
    // and 12 use the same formula. Changing only one of those two fractions would detach this
    // button from its row.
    form.btChangeAddr->SetTop(Fraction(form.sPanel11->Height(), 0.95, -form.btChangeAddr->Height())); // 97
    // In the normal window OK and Cancel sit 5 pixels below the top of btChangeAddr; the maximized
    // group puts all three on one line.
    form.btOk->SetTop(form.btChangeAddr->Top() + 5);                                                  // 98
    form.btCancel->SetTop(form.btChangeAddr->Top() + 5);                                              // 99
    if (IsMaximized) {                                               // group 6
        form.lbAddr->SetTop(Fraction(form.sPanel16->Height(), 0.2)); // 100
        form.edAddr->SetTop(Fraction(form.sPanel16->Height(), 0.3)); // 101
        form.lbAddr2->SetTop(form.edAddr->Top() + 4);                // 102
        form.btChangeAddr->SetTop(
            Fraction(form.sPanel11->Height(), 0.8, -form.btChangeAddr->Height())); // 103
        form.btOk->SetTop(form.btChangeAddr->Top());                               // 104
        form.btCancel->SetTop(form.btChangeAddr->Top());                           // 105
    }
    // Follows the pattern of step 54, but within PanelNumberChange and 15 pixels below the centred
    // place. With a panel 200 high, a reserved band of 50 and a field 30 high, that is 60 + 15 =
    // 75.
    form.edStepAddr->SetTop(
        Div(form.PanelNumberChange->Height() - Div(form.sPanel6->Height(), 3) - form.edStepAddr->Height(),
            2) +
        15);                                                                                  // 106
    form.lbStepAddr2->SetTop(form.edStepAddr->Top() + 2);                                     // 107
    // Hangs 25 pixels below the caption beside the field, so the caption's measured height pushes
    // the button and, through it, OK and Cancel.
    form.btStepChangeAddr->SetTop(form.lbStepAddr2->Top() + form.lbStepAddr2->Height() + 25); // 108
    form.btStepOk->SetTop(form.btStepChangeAddr->Top());                                      // 109
    form.btStepCancel->SetTop(form.btStepChangeAddr->Top());                                  // 110
    form.edStepUstIK->SetTop(form.edStepLetter->Top());                                       // 111
    form.lbStepUstIK->SetTop(form.edStepUstIK->Top() + 2);                                    // 112
    // Centres the hint in the lower half of the panel: with a height of 200 and a text 20 high,
    // (100 - 20) / 2 + 100 = 140.
    form.lbStepUstIK2->SetTop(Div(Div(form.PanelUstIK->Height(), 2) - form.lbStepUstIK2->Height(), 2) +
                              Div(form.PanelUstIK->Height(), 2));                          // 113
    // Splits sPanel9 into three equal bands for field, hint and button. With a height of 240, a
    // field 30 high, a hint 20 high and a button 30 high, the tops are 25 + 5 = 30, 30 + 80 + 5 =
    // 115 and 25 + 160 = 185.
    form.edUst->SetTop(Div(Div(form.sPanel9->Height(), 3) - form.edUst->Height(), 2) + 5); // 114
    form.lbUst->SetTop(form.edUst->Top() + 2);                                             // 115
    form.lbUst2->SetTop(Div(Div(form.sPanel9->Height(), 3) - form.lbUst2->Height(), 2) +
                        Div(form.sPanel9->Height(), 3) + 5); // 116
    form.btNext->SetTop(Div(Div(form.sPanel9->Height(), 3) - form.btNext->Height(), 2) +
                        Div(2 * form.sPanel9->Height(), 3));                                     // 117
    form.sLabel3->SetTop(Fraction(form.sPanel14->Height(), 0.05));                               // 118
    form.sLabel2->SetTop(Fraction(form.sPanel14->Height(), 0.22));                               // 119
    form.sButton1->SetTop(Fraction(form.sPanel14->Height(), 0.95, -form.sButton1->Height()));    // 120
    if (IsMaximized) {                                                                           // group 7
        form.sLabel3->SetTop(Fraction(form.sPanel14->Height(), 0.2));                            // 121
        form.sLabel2->SetTop(Fraction(form.sPanel14->Height(), 0.35));                           // 122
        form.sButton1->SetTop(Fraction(form.sPanel14->Height(), 0.8, -form.sButton1->Height())); // 123
    }
    // Uses the same three bands as sPanel9. Both panels have 0.47 of sPanel2's height, so controls
    // of equal height stand at the same level in each.
    form.edTres->SetTop(Div(Div(form.sPanel10->Height(), 3) - form.edTres->Height(), 2) + 5); // 124
    form.lbTres->SetTop(form.edTres->Top() + 2);                                              // 125
    form.lbTres2->SetTop(Div(Div(form.sPanel10->Height(), 3) - form.lbTres2->Height(), 2) +
                         Div(form.sPanel10->Height(), 3) + 5); // 126
    form.btCloseSetting->SetTop(Div(Div(form.sPanel10->Height(), 3) - form.btCloseSetting->Height(), 2) +
                                Div(2 * form.sPanel10->Height(), 3));   // 127
    // Fills the space between the top and bottom bars, counting from sPanel1's height: a bar 60
    // high and sPanel4 at 560 give a height of 500. The fractions that follow need this new
    // height, so the two steps must stay ahead of them.
    form.sPanel3->SetTop(form.sPanel1->Height());                       // 128
    form.sPanel3->SetHeight(form.sPanel4->Top() - form.sPanel3->Top()); // 129
    form.lbStateIK->SetTop(Fraction(form.sPanel3->Height(), 0.03));     // 130
    form.lbStateRL->SetTop(form.lbStateIK->Top());                      // 131
    form.shAlarmRL->SetTop(Fraction(form.sPanel3->Height(), 0.09));     // 132
    form.shAlarmIK->SetTop(form.shAlarmRL->Top());                      // 133
    // Centres one control on another through the doubled middle line. A shape at 45 that is 40
    // high and a text 20 high give (90 + 40 - 20) / 2 = 55, and both then have their middle at 65.
    // The same formula centres captions, fields and gauges sideways further down.
    form.lbRLState->SetTop(
        Div(2 * form.shAlarmRL->Top() + form.shAlarmRL->Height() - form.lbRLState->Height(), 2)); // 134
    form.lbIKState->SetTop(form.lbRLState->Top());                                                // 135
    form.cZone1->SetTop(Fraction(form.sPanel3->Height(), 0.97, -form.cZone1->Height()));          // 136
    form.cZone2->SetTop(form.cZone1->Top());                                                      // 137
    if (IsMaximized) {                                                                            // group 8
        // Stacks caption, shape and gauge with the gaps 20 and 10, which are the 30 taken off
        // here. With 500 available and heights of 20, 40 and 310, the caption starts at (500 - 30
        // - 20 - 40 - 310) / 2 = 50, the shape at 90 and the gauge at 140. The gauge ends at 450,
        // which again leaves 50.
        form.lbStateIK->SetTop(Div(form.sPanel3->Height() - 30 - form.lbStateIK->Height() -
                                       form.shAlarmRL->Height() - form.cZone1->Height(),
                                   2));                                                // 138
        form.lbStateRL->SetTop(form.lbStateIK->Top());                                 // 139
        form.shAlarmRL->SetTop(form.lbStateIK->Top() + form.lbStateIK->Height() + 20); // 140
        form.shAlarmIK->SetTop(form.shAlarmRL->Top());                                 // 141
        form.lbRLState->SetTop(
            Div(2 * form.shAlarmRL->Top() + form.shAlarmRL->Height() - form.lbRLState->Height(), 2)); // 142
        form.lbIKState->SetTop(form.lbRLState->Top());                                                // 143
        form.cZone1->SetTop(form.shAlarmRL->Top() + form.shAlarmRL->Height() + 10);                   // 144
        form.cZone2->SetTop(form.cZone1->Top());                                                      // 145
    }
    // Stands after group 8 so that it reads the gauge's final top in either window state; the
    // scale image and its labels then need no maximized version of their own.
    form.PaintBox1->SetTop(form.cZone1->Top());                                                     // 146
    form.Image1->SetTop(form.cZone1->Top());                                                        // 147
    // The scale labels run from top to bottom as Label4, Label3, Label2 and Label1, 115 pixels
    // apart. With Image1 at 100 they stand at 90, 205, 320 and 435; the spacing is fixed and does
    // not follow the image's height.
    form.Label4->SetTop(form.Image1->Top() - 10);                                                   // 148
    form.Label3->SetTop(form.Label4->Top() + 115);                                                  // 149
    form.Label2->SetTop(form.Label3->Top() + 115);                                                  // 150
    form.Label1->SetTop(form.Label2->Top() + 115);                                                  // 151
    form.lbStepUst->SetTop(Fraction(form.PanelSetup->Height(), 0.03));                              // 152
    form.sLabel4->SetTop(form.lbStepUst->Top());                                                    // 153
    form.edRLValue->SetTop(Fraction(form.PanelUst->Height(), 0.09));                                // 154
    form.edIKValue->SetTop(form.edRLValue->Top());                                                  // 155
    // Puts the gauge's bottom edge at 97 percent of the panel, so its top depends on its own
    // height. cIKUst and imScale copy that top, which keeps the scale level with both gauges.
    form.cRLUst->SetTop(Fraction(form.PanelUst->Height(), 0.97, -form.cRLUst->Height()));           // 156
    form.cIKUst->SetTop(form.cRLUst->Top());                                                        // 157
    form.imScale->SetTop(form.cRLUst->Top());                                                       // 158
    form.edStepTres->SetTop(Fraction(form.PanelSetup->Height(), 0.05));                             // 159
    form.cStepZone1->SetTop(Fraction(form.PanelSetup->Height(), 0.95, -form.cStepZone1->Height())); // 160
    form.StepPaintBox1->SetTop(form.cStepZone1->Top());                                             // 161
    form.Image4->SetTop(form.cStepZone1->Top());                                                    // 162
    // Fixed distances from the image's top: with Image4 at 100 the labels stand at 422, 311, 195
    // and 58, from Label5 at the bottom to Label8 at the top. The track bar goes to 148 and its
    // caption to 128.
    form.Label5->SetTop(form.Image4->Top() + 322);                                                  // 163
    form.Label6->SetTop(form.Image4->Top() + 211);                                                  // 164
    form.Label7->SetTop(form.Image4->Top() + 95);                                                   // 165
    form.Label8->SetTop(form.Image4->Top() - 42);                                                   // 166
    form.tbTreshold->SetTop(form.Image4->Top() + 48);                                               // 167
    form.lbTreshold_RL->SetTop(form.tbTreshold->Top() - 20);                                        // 168
    if (IsMaximized) {                                                                              // group 9
        // Centres caption, value and gauge as one stack; the 20 covers the gaps of 10 set in steps
        // 171 and 173.
        form.lbStepUst->SetTop(Div(form.PanelSetup->Height() - 20 - form.lbStepUst->Height() -
                                       form.edRLValue->Height() - form.cRLUst->Height(),
                                   2));                                                // 169
        form.sLabel4->SetTop(form.lbStepUst->Top());                                   // 170
        form.edRLValue->SetTop(form.lbStepUst->Top() + form.lbStepUst->Height() + 10); // 171
        form.edIKValue->SetTop(form.edRLValue->Top());                                 // 172
        form.cRLUst->SetTop(form.edRLValue->Height() + form.edRLValue->Top() + 10);    // 173
        form.cIKUst->SetTop(form.cRLUst->Top());                                       // 174
        form.imScale->SetTop(form.cRLUst->Top());                                      // 175
        // A second stack for the other screen, made of the value field and the gauge with a gap of
        // 25. With a panel 500 high and heights of 30 and 305, the field starts at (500 - 30 - 25
        // - 305) / 2 = 70 and the gauge at 125, ending 70 above the bottom.
        form.edStepTres->SetTop(
            Div(form.PanelSetup->Height() - form.edStepTres->Height() - 25 - form.cStepZone1->Height(),
                2));                                                                      // 176
        form.cStepZone1->SetTop(form.edStepTres->Height() + form.edStepTres->Top() + 25); // 177
        form.StepPaintBox1->SetTop(form.cStepZone1->Top());                               // 178
        form.Image4->SetTop(form.cStepZone1->Top());                                      // 179
        // The distances from step 163 on are written a second time here, because Image4 has moved
        // again. A change to one set must be made in both, or the two window states will disagree.
        form.Label5->SetTop(form.Image4->Top() + 322);                                    // 180
        form.Label6->SetTop(form.Image4->Top() + 211);                                    // 181
        form.Label7->SetTop(form.Image4->Top() + 95);                                     // 182
        form.Label8->SetTop(form.Image4->Top() - 42);                                     // 183
        form.tbTreshold->SetTop(form.Image4->Top() + 48);                                 // 184
        form.lbTreshold_RL->SetTop(form.tbTreshold->Top() - 20);                          // 185
    }
    form.cbLanguage->SetTop(
        Div(form.sPanel3->Height() - form.cbLanguage->Height() - form.lbLanguage->Height() - 6, 2)); // 186
    form.lbLanguage->SetTop(form.cbLanguage->Top() + form.lbLanguage->Height() + 12);                // 187
    // Centred in the bottom band like lbStepAddress2, then raised by 25 pixels.
    form.lbStepSpeed2->SetTop(form.PanelSpeed->Height() - form.lbStepSpeed2->Height() -
                              Div(Div(form.sPanel6->Height(), 3) - form.lbStepSpeed2->Height(), 2) -
                              25);                                                              // 188
    // Centres the step panels in PanelSetup. The tops of their contents, set above, are relative
    // to each panel, so moving a panel carries its controls along and leaves those values right.
    form.PanelAddress->SetTop(Div(form.PanelSetup->Height() - form.PanelAddress->Height(), 2)); // 189
    form.PanelLetter->SetTop(Div(form.PanelSetup->Height() - form.PanelLetter->Height(), 2));   // 190
    form.PanelNumberChange->SetTop(
        Div(form.PanelSetup->Height() - form.PanelNumberChange->Height(), 2));                  // 191
    form.PanelRxPower->SetTop(Div(form.PanelSetup->Height() - form.PanelRxPower->Height(), 2)); // 192
    form.PanelSpeed->SetTop(Div(form.PanelSetup->Height() - form.PanelSpeed->Height(), 2));     // 193
    // From here on the steps mostly set lefts and widths. They depend on how wide the labels are,
    // so the texts of the chosen language must be in place before the layout runs.
    form.lbStep->SetLeft(Div(form.PanelStep->Width() - form.lbStep->Width(), 2));               // 194
    form.sLabel1->SetLeft(Div(form.sPanel12->Width() - form.sLabel1->Width(), 2));              // 195
    // Centres the caption in the space to the left of its field, then moves it 8 pixels right.
    // With the field at 150 and a caption 100 wide, the left is 25 + 8 = 33.
    form.lbAddress->SetLeft(Div(form.cbAddress->Left() - form.lbAddress->Width(), 2) + 8);      // 196
    form.lbAddress2->SetLeft(Div(form.sPanel6->Width() - form.lbAddress2->Width(), 2));         // 197
    // Centres caption and box together with a gap of 30. With a panel 400 wide, a caption of 90
    // and a box of 80, the caption starts at (400 - 90 - 80 - 30) / 2 = 100 and the box at 220, so
    // 100 pixels remain on the right as well.
    form.lbStepAddress->SetLeft(
        Div(form.PanelAddress->Width() - form.lbStepAddress->Width() - form.cbStepAddress->Width() - 30,
            2));                                                                                     // 198
    form.cbStepAddress->SetLeft(form.lbStepAddress->Left() + form.lbStepAddress->Width() + 30);      // 199
    form.lbStepAddress2->SetLeft(Div(form.PanelAddress->Width() - form.lbStepAddress2->Width(), 2)); // 200
    form.lbRxPower->SetLeft(Div(form.edRxPower->Left() - form.lbRxPower->Width(), 2) + 4);           // 201
    form.lbRxPower2->SetLeft(Div(form.sPanel7->Width() - form.lbRxPower2->Width(), 2));              // 202
    // Centres three parts with the gaps 30 and 8, which steps 204 and 206 use again. With a panel
    // 400 wide and parts of 100, 60 and 20, the row starts at 91, the field stands at 221 and the
    // last label at 289. It ends at 309, again 91 from the edge.
    form.lbStepRxPower->SetLeft(Div(form.PanelRxPower->Width() - form.lbStepRxPower->Width() -
                                        form.sLabel5->Width() - 30 - form.edStepRxPower->Width() - 8,
                                    2));                                                             // 203
    form.edStepRxPower->SetLeft(form.lbStepRxPower->Left() + form.lbStepRxPower->Width() + 30);      // 204
    form.lbStepRxPower2->SetLeft(Div(form.PanelRxPower->Width() - form.lbStepRxPower2->Width(), 2)); // 205
    form.sLabel5->SetLeft(form.edStepRxPower->Left() + form.edStepRxPower->Width() + 8);             // 206
    form.lbLetter->SetLeft(Div(form.edLetter->Left() - form.lbLetter->Width(), 2));                  // 207
    form.lbLetter2->SetLeft(Div(form.sPanel8->Width() - form.lbLetter2->Width(), 2));                // 208
    form.lbStepLetter->SetLeft(Div(
        form.PanelLetter->Width() - form.lbStepLetter->Width() - form.edStepRxPower->Width() - 30, 2)); // 209
    form.edStepLetter->SetLeft(form.lbStepLetter->Left() + form.lbStepLetter->Width() + 30);            // 210
    form.lbStepLetter2->SetLeft(Div(form.PanelLetter->Width() - form.lbStepLetter2->Width(), 2));       // 211
    // Takes over the left of edStepLetter, which depends on the width of lbStepLetter's text, so
    // another language can shift this field too. Its own caption is then centred in the space to
    // the left.
    form.edStepUstIK->SetLeft(form.edStepLetter->Left());                                               // 213
    form.lbStepUstIK->SetLeft(Div(form.edStepUstIK->Left() - form.lbStepUstIK->Width(), 2));            // 214
    form.sLabel7->SetLeft(Div(form.sPanel15->Width() - form.sLabel7->Width(), 2));                      // 215
    form.sLabel2->SetLeft(Div(form.sPanel14->Width() - form.sLabel2->Width(), 2));                      // 216
    form.sLabel3->SetLeft(Div(form.sPanel14->Width() - form.sLabel3->Width(), 2));                      // 217
    form.sButton1->SetLeft(Div(form.sPanel14->Width() - form.sButton1->Width(), 2));                    // 218
    form.lbAddr->SetLeft(Div(form.sPanel16->Width() - form.lbAddr->Width(), 2));                        // 219
    form.btChangeAddr->SetLeft(Div(form.sPanel16->Width() - form.btChangeAddr->Width(), 2));            // 220
    form.lbAddr2->SetLeft(Div(form.edAddr->Left() - form.lbAddr2->Width(), 2) + 15);                    // 221
    form.lbStepAddr->SetLeft(Div(form.PanelNumberChange->Width() - form.lbStepAddr->Width(), 2));       // 222
    form.btStepChangeAddr->SetLeft(
        Div(form.PanelNumberChange->Width() - form.btStepChangeAddr->Width(), 2));               // 223
    form.lbStepAddr2->SetLeft(Div(form.edStepAddr->Left() - form.lbStepAddr2->Width(), 2) - 30); // 224
    form.lbUst->SetLeft(Div(form.edUst->Left() - form.lbUst->Width(), 2));                       // 225
    form.lbUst2->SetLeft(Div(form.sPanel9->Width() - form.lbUst2->Width(), 2));                  // 226
    form.lbTres->SetLeft(Div(form.edTres->Left() - form.lbTres->Width(), 2));                    // 227
    form.lbTres2->SetLeft(Div(form.sPanel10->Width() - form.lbTres2->Width(), 2));               // 228
    form.lbSpeed->SetLeft(Div(form.cbSpeed->Left() - form.lbSpeed->Width(), 2));                 // 229
    // With a row 300 wide and a hint 100 wide, the left is 100 for a language whose shift is 0 and
    // 110 for one whose shift is 10.
    form.lbSpeed2->SetLeft(Div(form.sPanel11->Width() - form.lbSpeed2->Width(), 2) +
                           block.SpeedHintShift);                              // 230
    form.lbSpeed3->SetLeft(form.cbSpeed->Left() + form.cbSpeed->Width() + 10); // 231
    // The 38 is the gap of 30 before the box and the gap of 8 after it, as set in steps 233 and
    // 235.
    form.lbStepSpeed->SetLeft(Div(form.PanelSpeed->Width() - form.lbStepSpeed->Width() -
                                      form.cbStepSpeed->Width() - 38 - form.lbStepSpeed3->Width(),
                                  2));                                                         // 232
    form.cbStepSpeed->SetLeft(form.lbStepSpeed->Left() + form.lbStepSpeed->Width() + 30);      // 233
    form.lbStepSpeed2->SetLeft(Div(form.PanelSpeed->Width() - form.lbStepSpeed2->Width(), 2)); // 234
    form.lbStepSpeed3->SetLeft(form.cbStepSpeed->Left() + form.cbStepSpeed->Width() + 8);      // 235
    // The margins must go back to 0 before anything is measured. If a maximized run left them
    // wide, sPanel3 would come out narrower, and group 10 would then take its quarter from a width
    // already reduced, giving a different layout on each run.
    form.pnLeft->SetWidth(0);                                                                  // 236
    form.pnRight->SetWidth(0);                                                                 // 237
    form.PanelStep->SetLeft(form.pnLeft->Width());                                             // 238
    form.PanelSetup->SetLeft(form.pnLeft->Width() + form.PanelStep->Width());                  // 239
    // Reads the left edge of pnRight after its width has changed, so with a margin of 0 it stands
    // for the right end of the area. An edge at 2000 and PanelStep 300 wide leave 1700 for
    // PanelSetup.
    form.PanelSetup->SetWidth(form.pnRight->Left() - form.PanelStep->Width());                 // 240
    form.sPanel5->SetLeft(form.pnLeft->Width());                                               // 241
    // Uses the width of sPanel5 for both side columns, so sPanel2 ends exactly at the right margin
    // when the two are equally wide. sPanel3 then takes what lies between them: a form 2000 wide
    // with columns of 300 leaves 1400.
    form.sPanel2->SetLeft(form.Width() - form.pnRight->Width() - form.sPanel5->Width());       // 242
    form.sPanel3->SetLeft(form.sPanel5->Left() + form.sPanel5->Width());                       // 243
    form.sPanel3->SetWidth(form.sPanel2->Left() - form.sPanel3->Left());                       // 244
    // The two shapes stand 5 percent in from either side of sPanel3: at a width of 400, one starts
    // at about 20 and the other ends at about 380. Captions and gauges are centred on them
    // afterwards, so the shapes have to be placed first.
    form.shAlarmRL->SetLeft(Fraction(form.sPanel3->Width(), 0.05));                            // 245
    form.lbStateRL->SetLeft(
        Div(2 * form.shAlarmRL->Left() + form.shAlarmRL->Width() - form.lbStateRL->Width(), 2)); // 246
    form.lbRLState->SetLeft(
        Div(2 * form.shAlarmRL->Left() + form.shAlarmRL->Width() - form.lbRLState->Width(), 2)); // 247
    form.shAlarmIK->SetLeft(Fraction(form.sPanel3->Width(), 0.95, -form.shAlarmIK->Width()));    // 248
    form.lbStateIK->SetLeft(
        Div(2 * form.shAlarmIK->Left() + form.shAlarmIK->Width() - form.lbStateIK->Width(), 2)); // 249
    form.lbIKState->SetLeft(
        Div(2 * form.shAlarmIK->Left() + form.shAlarmIK->Width() - form.lbIKState->Width(), 2)); // 250
    form.cZone1->SetLeft(
        Div(2 * form.shAlarmRL->Left() + form.shAlarmRL->Width() - form.cZone1->Width(), 2)); // 251
    form.cZone2->SetLeft(
        Div(2 * form.shAlarmIK->Left() + form.shAlarmIK->Width() - form.cZone2->Width(), 2)); // 252
    if (IsMaximized) {                                                                        // group 10
        // Both margins take a quarter of the width that sPanel3 got with no margins, so both lines
        // must run before sPanel3 is resized below. In a form 2000 wide with side columns of 300,
        // sPanel3 was 1400, so each margin becomes 350 and the later steps bring sPanel3 down to
        // 700.
        form.pnLeft->SetWidth(Fraction(form.sPanel3->Width(), 0.25));                         // 254
        form.pnRight->SetWidth(Fraction(form.sPanel3->Width(), 0.25));                        // 255
        form.PanelStep->SetLeft(form.pnLeft->Width());                                        // 256
        form.PanelSetup->SetLeft(form.pnLeft->Width() + form.PanelStep->Width());             // 257
        // Takes off the left margin as well, which the normal step 240 can leave out because it is
        // 0 there. With pnRight at 1650, PanelStep 300 wide and a margin of 350, the width is
        // 1000.
        form.PanelSetup->SetWidth(form.pnRight->Left() - form.PanelStep->Width() -
                                  form.pnLeft->Width());                                     // 258
        form.sPanel5->SetLeft(form.pnLeft->Width());                                         // 259
        form.sPanel2->SetLeft(form.Width() - form.pnRight->Width() - form.sPanel5->Width()); // 260
        form.sPanel3->SetLeft(form.sPanel5->Left() + form.sPanel5->Width());                 // 261
        form.sPanel3->SetWidth(form.sPanel2->Left() - form.sPanel3->Left());                 // 262
        // Centres the two shapes as a pair with 100 pixels between them: in a width of 700, shapes
        // of 50 each start at (700 - 50 - 100 - 50) / 2 = 250 and at 400.
        form.shAlarmRL->SetLeft(
            Div(form.sPanel3->Width() - form.shAlarmRL->Width() - 100 - form.shAlarmIK->Width(), 2)); // 263
        form.lbStateRL->SetLeft(
            Div(2 * form.shAlarmRL->Left() + form.shAlarmRL->Width() - form.lbStateRL->Width(), 2)); // 264
        form.lbRLState->SetLeft(
            Div(2 * form.shAlarmRL->Left() + form.shAlarmRL->Width() - form.lbRLState->Width(), 2)); // 265
        form.shAlarmIK->SetLeft(form.shAlarmRL->Left() + form.shAlarmRL->Width() + 100);             // 266
        form.lbStateIK->SetLeft(
            Div(2 * form.shAlarmIK->Left() + form.shAlarmIK->Width() - form.lbStateIK->Width(), 2)); // 267
        form.lbIKState->SetLeft(
            Div(2 * form.shAlarmIK->Left() + form.shAlarmIK->Width() - form.lbIKState->Width(), 2)); // 268
        form.cZone1->SetLeft(
            Div(2 * form.shAlarmRL->Left() + form.shAlarmRL->Width() - form.cZone1->Width(), 2)); // 269
        form.cZone2->SetLeft(
            Div(2 * form.shAlarmIK->Left() + form.shAlarmIK->Width() - form.cZone2->Width(), 2)); // 270
    }
    // Placed after group 10, so one set of steps serves both window states. A gauge at 100 that is
    // 40 wide puts the image at 165, and an image 20 wide puts its labels at 205.
    form.Image1->SetLeft(form.cZone1->Left() + form.cZone1->Width() + 25); // 271
    form.PaintBox1->SetLeft(form.cZone1->Left());                          // 272
    form.Label1->SetLeft(form.Image1->Left() + form.Image1->Width() + 20); // 273
    form.sBevel2->SetLeft(form.cZone2->Left() - 25);                       // 274
    form.Label2->SetLeft(form.Label1->Left());                             // 275
    form.Label3->SetLeft(form.Label1->Left());                             // 276
    form.Label4->SetLeft(form.Label1->Left());                             // 277
    form.lbStepUst->SetLeft(Fraction(form.PanelSetup->Width(), 0.15));     // 278
    form.edIKValue->SetLeft(
        Div(2 * form.lbStepUst->Left() + form.lbStepUst->Width() - form.edIKValue->Width(), 2)); // 279
    form.sLabel4->SetLeft(Fraction(form.PanelUst->Width(), 0.85, -form.sLabel4->Width()));       // 280
    form.edRLValue->SetLeft(
        Div(2 * form.sLabel4->Left() + form.sLabel4->Width() - form.edRLValue->Width(), 2)); // 281
    form.cIKUst->SetLeft(
        Div(2 * form.lbStepUst->Left() + form.lbStepUst->Width() - form.cIKUst->Width(), 2)); // 282
    form.cRLUst->SetLeft(
        Div(2 * form.sLabel4->Left() + form.sLabel4->Width() - form.cRLUst->Width(), 2)); // 283
    // Centres the scale in the gap between the two gauges. With cIKUst from 100 to 140, cRLUst at
    // 340 and a scale 60 wide, the left is (340 - 100 - 40 - 60) / 2 + 140 = 210, which leaves 70
    // pixels on either side.
    form.imScale->SetLeft(
        Div(form.cRLUst->Left() - form.cIKUst->Left() - form.cIKUst->Width() - form.imScale->Width(), 2) +
        form.cIKUst->Left() + form.cIKUst->Width());                           // 284
    // Starts a chain that runs from left to right: Label8, then Image4, then cStepZone1, each 15
    // pixels after the one before. In a panel 500 wide, a label 30 wide starts at about 100, an
    // image 40 wide at 145 and the gauge at 200.
    form.Label8->SetLeft(Fraction(form.PanelSetup->Width(), 0.2));             // 285
    form.Label7->SetLeft(form.Label8->Left());                                 // 286
    form.Label6->SetLeft(form.Label8->Left());                                 // 287
    form.Label5->SetLeft(form.Label8->Left());                                 // 288
    form.Image4->SetLeft(form.Label8->Left() + form.Label8->Width() + 15);     // 289
    form.cStepZone1->SetLeft(form.Image4->Left() + form.Image4->Width() + 15); // 290
    form.edStepTres->SetLeft(
        Div(2 * form.cStepZone1->Left() + form.cStepZone1->Width() - form.edStepTres->Width(), 2)); // 291
    form.StepPaintBox1->SetLeft(form.cStepZone1->Left());                                           // 292
    // The only sideways step in this group that depends on the language. tbTreshold is centred on
    // this label next, so the shift moves the track bar with it.
    form.lbTreshold_RL->SetLeft(Fraction(form.PanelSetup->Width(), 0.8, -form.lbTreshold_RL->Width(),
                                         block.ThresholdLabelShift)); // 293
    form.tbTreshold->SetLeft(Div(
        2 * form.lbTreshold_RL->Left() + form.lbTreshold_RL->Width() - form.tbTreshold->Width(), 2)); // 294
    if (IsMaximized) { // group 11
        // Sets the two captions 70 pixels apart and centres them as a pair; the value fields, the
        // gauges and the scale are then placed again from the new captions.
        form.lbStepUst->SetLeft(
            Div(form.PanelSetup->Width() - form.lbStepUst->Width() - 70 - form.sLabel4->Width(), 2)); // 295
        form.edIKValue->SetLeft(
            Div(2 * form.lbStepUst->Left() + form.lbStepUst->Width() - form.edIKValue->Width(), 2)); // 296
        form.sLabel4->SetLeft(form.lbStepUst->Left() + form.lbStepUst->Width() + 70);                // 297
        form.edRLValue->SetLeft(
            Div(2 * form.sLabel4->Left() + form.sLabel4->Width() - form.edRLValue->Width(), 2)); // 298
        form.cIKUst->SetLeft(
            Div(2 * form.lbStepUst->Left() + form.lbStepUst->Width() - form.cIKUst->Width(), 2)); // 299
        form.cRLUst->SetLeft(
            Div(2 * form.sLabel4->Left() + form.sLabel4->Width() - form.cRLUst->Width(), 2)); // 300
        form.imScale->SetLeft(
            Div(form.cRLUst->Left() - form.cIKUst->Left() - form.cIKUst->Width() - form.imScale->Width(), 2) +
            form.cIKUst->Left() + form.cIKUst->Width()); // 301
        // Centres the whole row of label, image, gauge and threshold caption with the gaps 30, 30
        // and 50. With a panel 700 wide and parts of 40, 50, 40 and 100, the row starts at (700 -
        // 40 - 30 - 50 - 30 - 40 - 50 - 100) / 2 = 180. The others follow at 250, 330 and 420, and
        // the row ends at 520.
        form.Label8->SetLeft(Div(form.PanelSetup->Width() - form.Label8->Width() - 30 - form.Image4->Width() -
                                     30 - form.cStepZone1->Width() - 50 - form.lbTreshold_RL->Width(),
                                 2));                                              // 302
        form.Label7->SetLeft(form.Label8->Left());                                 // 303
        form.Label6->SetLeft(form.Label8->Left());                                 // 304
        form.Label5->SetLeft(form.Label8->Left());                                 // 305
        form.Image4->SetLeft(form.Label8->Left() + form.Label8->Width() + 30);     // 306
        form.cStepZone1->SetLeft(form.Image4->Left() + form.Image4->Width() + 30); // 307
        form.edStepTres->SetLeft(
            Div(2 * form.cStepZone1->Left() + form.cStepZone1->Width() - form.edStepTres->Width(), 2)); // 308
        form.StepPaintBox1->SetLeft(form.cStepZone1->Left());                                           // 309
        form.lbTreshold_RL->SetLeft(form.cStepZone1->Left() + form.cStepZone1->Width() + 50);           // 310
        form.tbTreshold->SetLeft(
            Div(2 * form.lbTreshold_RL->Left() + form.lbTreshold_RL->Width() - form.tbTreshold->Width(),
                2)); // 311
    }
    form.cbLanguage->SetLeft(Div(form.Width() - form.cbLanguage->Width(), 2));                 // 312
    form.lbLanguage->SetLeft(Div(form.Width() - form.lbLanguage->Width(), 2));                 // 313
    // Needs the final width of sPanel3, which group 10 may have reduced, so it cannot move up
    // among the earlier centring steps.
    form.pbWaitTres->SetLeft(Div(form.sPanel3->Width() - form.pbWaitTres->Width(), 2));        // 314
    form.lbWaitTres->SetLeft(Div(form.sPanel3->Width() - form.lbWaitTres->Width(), 2));        // 315
    // The same applies to PanelSetup: its width is settled in step 240 or 258, and these five
    // panels are centred in it only afterwards.
    form.PanelAddress->SetLeft(Div(form.PanelSetup->Width() - form.PanelAddress->Width(), 2)); // 316
    form.PanelLetter->SetLeft(Div(form.PanelSetup->Width() - form.PanelLetter->Width(), 2));   // 317
    form.PanelNumberChange->SetLeft(
        Div(form.PanelSetup->Width() - form.PanelNumberChange->Width(), 2));                   // 318
    form.PanelRxPower->SetLeft(Div(form.PanelSetup->Width() - form.PanelRxPower->Width(), 2)); // 319
    form.PanelSpeed->SetLeft(Div(form.PanelSetup->Width() - form.PanelSpeed->Width(), 2));     // 320
}

} // namespace

// Arranges the finished window in place and keeps no results of its own, so it can be called again
// after a change of size, language or window state. The controls must exist, since their pointers
// are used without a test.
void ArrangeMainForm(TfrmMainDesign& form, int language) {
    ArrangeConnectionScreens(form);
    // A language without a row skips the whole block, so the main screens keep the positions they
    // had, while the connection screens and the width below are still set.
    if (const LanguageBlock* block = BlockFor(language)) {
        ArrangeBlock(form, *block);
    }
    // Runs for every language and after the block, so step 221 centres lbAddr2 by the width it has
    // on entry. Moving this line up would change where that label lands.
    form.lbAddr2->SetWidth(121); // T1
}

} // namespace layout
