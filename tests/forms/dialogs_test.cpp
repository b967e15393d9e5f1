/*
 * Builds each of the two small dialogs once and compares it with its design values, without
 * showing it or clicking anything. Besides plain properties, the tests cover how a bitmap button's
 * kind supplies its modal result and caption, and which of two overlapping buttons is found at a
 * point.
 */
#include "forms/frm_master_setting_design.h"
#include "forms/frm_new_addr_design.h"
#include "work_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SetupQuestionDesign, VisibleSkinnedButtonsOverHiddenBitmapButtons) {
    ScopedWorkDir dir;
    std::unique_ptr<TfrmMasterSettingDesign> form{ui::NewForm<TfrmMasterSettingDesign>(nullptr)};
    EXPECT_EQ(form->Caption(), "Мастер настройки");
    EXPECT_EQ(form->ClientWidth(), 341);
    EXPECT_EQ(form->ClientHeight(), 155);
    EXPECT_EQ(form->BorderStyle(), ui::bsDialog);
    EXPECT_EQ(form->BorderIcons(), ui::TBorderIcons{ui::biSystemMenu});
    EXPECT_EQ(form->Position(), ui::poMainFormCenter);
    EXPECT_EQ(form->lbMasterSetting->Caption(), "Хотите ли вы запустить мастер настройки?");
    EXPECT_FALSE(form->lbMasterSetting->AutoSize());
    // The kinds give their modal results; the design captions replace the kinds' own.
    EXPECT_EQ(form->btYes->Kind(), ui::bkYes);
    EXPECT_EQ(form->btYes->Caption(), "&Да");
    EXPECT_EQ(form->btYes->ModalResult(), ui::mrYes);
    EXPECT_EQ(form->btNo->Caption(), "&Нет");
    EXPECT_EQ(form->btNo->ModalResult(), ui::mrNo);
    EXPECT_FALSE(form->btYes->Visible());
    EXPECT_EQ(form->sButton1->Caption(), "Да");
    // Each skinned button covers exactly the same rectangle as its hidden bitmap button. The two
    // pairs have to be moved together.
    EXPECT_EQ(form->sButton1->BoundsRect(), form->btYes->BoundsRect());
    EXPECT_EQ(form->sButton2->BoundsRect(), form->btNo->BoundsRect());
    // The visible button has no modal result, unlike the hidden btYes with mrYes, so the answer
    // cannot come from this property.
    EXPECT_EQ(form->sButton1->ModalResult(), ui::mrNone);
    // The point lies in the rectangle shared by sButton1 and btYes, and the lookup must return the
    // visible one.
    EXPECT_EQ(form->ControlAtPos({100, 100}), form->sButton1);
}

TEST(NumberDialogDesign, Values) {
    ScopedWorkDir dir;
    std::unique_ptr<TfrmNewAddrDesign> form{ui::NewForm<TfrmNewAddrDesign>(nullptr)};
    EXPECT_EQ(form->Caption(), "Логический номер");
    EXPECT_EQ(form->ClientWidth(), 242);
    EXPECT_EQ(form->ClientHeight(), 172);
    EXPECT_EQ(form->lbNewAddr->Font().Color(), 0x443002);
    EXPECT_EQ(form->lbNewAddr->Font().Height(), -16);
    EXPECT_EQ(form->edNewAddr->Text(), "0");
    // At most two characters fit, so "99" can be entered and "100" cannot.
    EXPECT_EQ(form->edNewAddr->MaxLength(), 2);
    EXPECT_EQ(form->edNewAddr->Color(), ui::clWhite);
    // The OK kind brings its own caption.
    EXPECT_EQ(form->bitbtOK->Kind(), ui::bkOK);
    // Compared with the library's own caption for the kind rather than a literal, so the test
    // holds if that wording changes.
    EXPECT_EQ(form->bitbtOK->Caption(), ui::TBitBtn::KindCaption(ui::bkOK));
    EXPECT_EQ(form->bitbtOK->ModalResult(), ui::mrOk);
}

} // namespace
