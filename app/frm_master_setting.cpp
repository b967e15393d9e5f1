#include "app/frm_master_setting.h"

TfrmMasterSetting* frmMasterSetting = nullptr;

TfrmMasterSetting::TfrmMasterSetting(ui::TComponent* owner) : TfrmMasterSettingDesign(owner) {}
