#pragma once

#include "app/forms/frm_main_design.h"

// The main window of the program.
class TfrmMain : public TfrmMainDesign {
public:
    explicit TfrmMain(ui::TComponent* owner);
};

extern TfrmMain* frmMain;
