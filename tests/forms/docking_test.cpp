#include "forms/frm_main_design.h"
#include "work_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

ui::TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

class MainDocking : public ::testing::Test {
protected:
    ScopedWorkDir dir;
    std::unique_ptr<TfrmMainDesign> form{ui::NewForm<TfrmMainDesign>(nullptr)};
};

// With the bars hidden the client panels reach from the top of the client area to the status bar.
TEST_F(MainDocking, BarsHiddenAtDesign) {
    EXPECT_EQ(form->StatusBar1->BoundsRect(), Bounds(0, 546, 1016, 19));
    form->pnSelect->Show();
    EXPECT_EQ(form->pnSelect->BoundsRect(), Bounds(0, 0, 1016, 546));
    form->pnSelect->Hide();
    form->pnManual->Show();
    EXPECT_EQ(form->pnManual->BoundsRect(), Bounds(0, 0, 1016, 546));
}

TEST_F(MainDocking, BarsShownTakeTheirRoomAndGiveItBack) {
    form->pnSelect->Show();
    form->pnManual->Show();
    form->sPanel1->Show();
    form->sPanel4->Show();
    EXPECT_EQ(form->sPanel1->BoundsRect(), Bounds(0, 0, 1016, 46));
    EXPECT_EQ(form->sPanel4->Top(), 500);
    EXPECT_EQ(form->sPanel4->Height(), 46);
    // The status bar lies lowest.
    EXPECT_EQ(form->StatusBar1->BoundsRect(), Bounds(0, 546, 1016, 19));
    EXPECT_EQ(form->pnSelect->BoundsRect(), Bounds(0, 46, 1016, 454));
    EXPECT_EQ(form->pnManual->BoundsRect(), Bounds(0, 46, 1016, 454));
    EXPECT_EQ(form->pnLeft->BoundsRect(), Bounds(0, 46, 0, 454));
    EXPECT_EQ(form->pnRight->BoundsRect(), Bounds(1016, 46, 0, 454));

    form->sPanel1->Hide();
    EXPECT_EQ(form->pnSelect->BoundsRect(), Bounds(0, 0, 1016, 500));
    form->StatusBar1->Hide();
    EXPECT_EQ(form->sPanel4->Top(), 519);
    EXPECT_EQ(form->pnManual->BoundsRect(), Bounds(0, 0, 1016, 519));
}

// The bevels and borders of the definitions give the insets of the docked children.
TEST_F(MainDocking, InsetsOfTheBarsAndTheWorkSide) {
    EXPECT_EQ(form->shState->BoundsRect(), Bounds(121, 1, 890, 40));
    EXPECT_EQ(form->sSpeedButton1->BoundsRect(), Bounds(1, 1, 40, 40));
    EXPECT_EQ(form->sbtSound->BoundsRect(), Bounds(41, 1, 40, 40));
    EXPECT_EQ(form->sbtLang->BoundsRect(), Bounds(81, 1, 40, 40));
    EXPECT_EQ(form->shStatus->BoundsRect(), Bounds(1, 1, 1010, 40));
    EXPECT_EQ(form->PanelUst->BoundsRect(), Bounds(0, 0, 562, 450));
    // Controls that are not docked keep their design places.
    EXPECT_EQ(form->Image5->BoundsRect(), Bounds(899, 2, 115, 40));
    EXPECT_EQ(form->lbStatus->Left(), 151);
}

// Widening a margin re-places the docked panels at once.
TEST_F(MainDocking, MarginWidthsApplyAtOnce) {
    form->pnSelect->Show();
    form->pnManual->Show();
    form->sPanel1->Show();
    form->sPanel4->Show();
    form->pnLeft->SetWidth(120);
    EXPECT_EQ(form->pnSelect->Left(), 120);
    EXPECT_EQ(form->pnSelect->Width(), 896);
    form->pnRight->SetWidth(130);
    EXPECT_EQ(form->pnRight->Left(), 886);
    EXPECT_EQ(form->pnManual->BoundsRect(), Bounds(120, 46, 766, 454));
    EXPECT_EQ(form->pnLeft->BoundsRect(), Bounds(0, 46, 120, 454));
}

ui::TControl* TopmostAt(ui::TWinControl& parent, ui::TControl& over) {
    return parent.ControlAtPos({over.Left() + over.Width() / 2, over.Top() + over.Height() / 2});
}

// Three buttons of the short setup lie at one place: the later one above the earlier.
TEST_F(MainDocking, LaterButtonsOfTheTextSideLieAbove) {
    form->PanelStep->Show();
    form->btContinue->Show();
    form->btEndSetting->Show();
    form->btContinue2->Show();
    EXPECT_EQ(TopmostAt(*form->PanelStep, *form->btContinue), form->btContinue2);
    form->btContinue2->Hide();
    EXPECT_EQ(TopmostAt(*form->PanelStep, *form->btContinue), form->btEndSetting);
    form->btEndSetting->Hide();
    EXPECT_EQ(TopmostAt(*form->PanelStep, *form->btContinue), form->btContinue);
}

TEST_F(MainDocking, OverlapsFollowCreationOrder) {
    // The language panel lies above the text side of the wizard.
    form->PanelStep->Show();
    form->sPanel13->Show();
    EXPECT_EQ(TopmostAt(*form, *form->sPanel13), form->sPanel13);
    // sbtRussian, were it shown, lies under sbtEnglish.
    form->sbtRussian->Show();
    EXPECT_EQ(TopmostAt(*form->sPanel13, *form->sbtRussian), form->sbtEnglish);
    // The paint boxes lie over their gauges; the state text and the logo over the state shape.
    form->cStepZone1->Show();
    form->StepPaintBox1->Show();
    EXPECT_EQ(TopmostAt(*form->PanelSetup, *form->cStepZone1), form->StepPaintBox1);
    EXPECT_EQ(TopmostAt(*form->sPanel3, *form->cZone1), form->PaintBox1);
    EXPECT_EQ(TopmostAt(*form->sPanel1, *form->Image5), form->Image5);
    EXPECT_EQ(TopmostAt(*form->sPanel1, *form->lbState), form->lbState);
}

} // namespace
