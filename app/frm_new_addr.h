#pragma once

#include "forms/frm_new_addr_design.h"

// The number dialog; created at start and never shown: the main window's number-change panel
// does its job.
class TfrmNewAddr : public TfrmNewAddrDesign {
public:
    explicit TfrmNewAddr(ui::TComponent* owner);

    void FormCreate(ui::TObject* sender) override;
    void FormClose(ui::TObject* sender, ui::TCloseAction& action) override;
    void edNewAddrChange(ui::TObject* sender) override;
    void edNewAddrKeyPress(ui::TObject* sender, char16_t& key) override;
    void bitbtOKClick(ui::TObject* sender) override;
};

extern TfrmNewAddr* frmNewAddr;
