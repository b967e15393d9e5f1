#pragma once

#include "app/forms/frm_master_setting_design.h"

// The setup-question dialog.
class TfrmMasterSetting : public TfrmMasterSettingDesign {
public:
    explicit TfrmMasterSetting(ui::TComponent* owner);
};

extern TfrmMasterSetting* frmMasterSetting;
