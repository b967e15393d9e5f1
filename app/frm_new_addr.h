#pragma once

#include "app/forms/frm_new_addr_design.h"

// The number dialog; created at start and never shown.
class TfrmNewAddr : public TfrmNewAddrDesign {
public:
    explicit TfrmNewAddr(ui::TComponent* owner);
};

extern TfrmNewAddr* frmNewAddr;
