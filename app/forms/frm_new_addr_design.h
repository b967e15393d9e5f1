#pragma once

// Generated from the window definitions; edit the definitions and regenerate rather than by hand.

#include "ui/controls.h"

// The number dialog as its definition builds it; TfrmNewAddr overrides the handlers.
class TfrmNewAddrDesign : public ui::TForm {
public:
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
