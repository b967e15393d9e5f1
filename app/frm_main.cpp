#include "app/frm_main.h"

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(ui::TComponent* owner) : TfrmMainDesign(owner) {}
