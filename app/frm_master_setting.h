#pragma once

#include "forms/frm_master_setting_design.h"

// The setup-question dialog: run the setup wizard or go to the monitoring screen.
class TfrmMasterSetting : public TfrmMasterSettingDesign {
public:
    explicit TfrmMasterSetting(ui::TComponent* owner);

    void FormCreate(ui::TObject* sender) override;
    void FormClose(ui::TObject* sender, ui::TCloseAction& action) override;
    void btYesClick(ui::TObject* sender) override;
    void btNoClick(ui::TObject* sender) override;

private:
    // The answer no: the monitoring screen and the polling thread.
    void Decline();

    bool answered = false;
};

extern TfrmMasterSetting* frmMasterSetting;
