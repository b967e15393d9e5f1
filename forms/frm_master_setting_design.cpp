// Kept by hand, as frm_main_design.cpp: change a value here, the declarations in the header when a
// control or handler comes or goes, and the tests in tests/forms/.
#include "forms/frm_master_setting_design.h"

#include "forms/design_values.h"

using forms::BindHandler;
using forms::NewControl;
using forms::SetDesignFont;

TfrmMasterSettingDesign::TfrmMasterSettingDesign(ui::TComponent* owner) : ui::TForm(owner) {
    SetName("frmMasterSetting");
    SetBorderStyle(ui::bsDialog);
    SetBorderIcons({ui::biSystemMenu});
    SetPosition(ui::poMainFormCenter);
    SetDesignFont(Font(), "Tahoma", -11);
    SetCaption("Мастер настройки");
    SetClientWidth(341);
    SetClientHeight(155);

    lbMasterSetting = NewControl<ui::TsLabel>(this, this, "lbMasterSetting");
    SetDesignFont(lbMasterSetting->Font(), "Tahoma", -16);
    lbMasterSetting->SetParentFont(false);
    lbMasterSetting->SetAutoSize(false);
    lbMasterSetting->SetAlignment(ui::taCenter);
    lbMasterSetting->SetCaption("Хотите ли вы запустить мастер настройки?");
    lbMasterSetting->SetBounds(8, 40, 319, 19);
    btYes = NewControl<ui::TBitBtn>(this, this, "btYes");
    btYes->SetKind(ui::bkYes);
    // Stays after SetKind, since in the VCL a kind brings its own caption and would replace this
    // one.
    btYes->SetCaption("&Да");
    btYes->SetBounds(64, 88, 75, 25);
    btYes->SetVisible(false);
    btNo = NewControl<ui::TBitBtn>(this, this, "btNo");
    btNo->SetKind(ui::bkNo);
    btNo->SetCaption("&Нет");
    btNo->SetBounds(200, 88, 75, 25);
    btNo->SetVisible(false);
    sButton1 = NewControl<ui::TsButton>(this, this, "sButton1");
    sButton1->SetCaption("Да");
    // Covers btYes exactly, so moving one button of a pair means moving the other.
    sButton1->SetBounds(64, 88, 75, 25);
    sButton2 = NewControl<ui::TsButton>(this, this, "sButton2");
    sButton2->SetCaption("Нет");
    sButton2->SetBounds(200, 88, 75, 25);
    // Handlers are bound last, so that setting the design values runs none of them.
    BindEvents();
}

void TfrmMasterSettingDesign::BindEvents() {
    btYes->OnClick = BindHandler(this, &TfrmMasterSettingDesign::btYesClick);
    btNo->OnClick = BindHandler(this, &TfrmMasterSettingDesign::btNoClick);
    // Reuses the handler of btYes; the sender tells the two buttons apart.
    sButton1->OnClick = BindHandler(this, &TfrmMasterSettingDesign::btYesClick);
    sButton2->OnClick = BindHandler(this, &TfrmMasterSettingDesign::btNoClick);
    OnCreate = BindHandler(this, &TfrmMasterSettingDesign::FormCreate);
    OnClose = BindHandler(this, &TfrmMasterSettingDesign::FormClose);
}
