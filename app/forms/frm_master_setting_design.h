#pragma once

// Generated from the window definitions; edit the definitions and regenerate rather than by hand.

#include "ui/controls.h"

// The setup-question dialog as its definition builds it; TfrmMasterSetting overrides the handlers.
class TfrmMasterSettingDesign : public ui::TForm {
public:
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
