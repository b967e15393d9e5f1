#pragma once

// Kept by hand; the top of frm_master_setting_design.cpp says how to change it.

#include "ui/controls.h"

// The setup-question dialog as its definition builds it; TfrmMasterSetting overrides the handlers.
class TfrmMasterSettingDesign : public ui::TForm {
public:
    // Builds the tree and binds the events. Create the window with ui::NewForm or
    // TApplication::CreateForm: their AfterConstruction then runs OnCreate, so FormCreate runs
    // on the whole tree and on the finished derived object.
    explicit TfrmMasterSettingDesign(ui::TComponent* owner);

    // Controls, in creation order.
    ui::TsLabel* lbMasterSetting = nullptr;
    ui::TBitBtn* btYes = nullptr;
    ui::TBitBtn* btNo = nullptr;
    ui::TsButton* sButton1 = nullptr;
    ui::TsButton* sButton2 = nullptr;

    // Event handlers, each bound to the events the definition names.
    virtual void FormCreate(ui::TObject*) {}
    virtual void FormClose(ui::TObject*, ui::TCloseAction&) {}
    virtual void btYesClick(ui::TObject*) {}
    virtual void btNoClick(ui::TObject*) {}

private:
    void BindEvents();
};
