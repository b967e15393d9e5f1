#include "app/frm_new_addr.h"

TfrmNewAddr* frmNewAddr = nullptr;

TfrmNewAddr::TfrmNewAddr(ui::TComponent* owner) : TfrmNewAddrDesign(owner) {}
