#pragma once

// Kept by hand; the top of frm_new_addr_design.cpp says how to change it.

#include "ui/controls.h"

// The number dialog as its definition builds it; TfrmNewAddr overrides the handlers.
class TfrmNewAddrDesign : public ui::TForm {
public:
    // Builds the tree and binds the events. Create the window with ui::NewForm or
    // TApplication::CreateForm: their AfterConstruction then runs OnCreate, so FormCreate runs
    // on the whole tree and on the finished derived object.
    explicit TfrmNewAddrDesign(ui::TComponent* owner);

    // Controls, in creation order.
    ui::TsLabel* lbNewAddr = nullptr;
    ui::TsEdit* edNewAddr = nullptr;
    ui::TBitBtn* bitbtOK = nullptr;

    // Event handlers, each bound to the events the definition names.
    virtual void FormCreate(ui::TObject*) {}
    virtual void FormClose(ui::TObject*, ui::TCloseAction&) {}
    virtual void edNewAddrChange(ui::TObject*) {}
    virtual void edNewAddrKeyPress(ui::TObject*, char16_t&) {}
    virtual void bitbtOKClick(ui::TObject*) {}

private:
    void BindEvents();
};
