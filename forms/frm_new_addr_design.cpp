// Kept by hand, as frm_main_design.cpp: change a value here, the declarations in the header when a
// control or handler comes or goes, and the tests in tests/forms/.
#include "forms/frm_new_addr_design.h"

#include "forms/design_values.h"

using forms::BindHandler;
using forms::NewControl;
using forms::SetDesignFont;

TfrmNewAddrDesign::TfrmNewAddrDesign(ui::TComponent* owner) : ui::TForm(owner) {
    SetName("frmNewAddr");
    SetBorderStyle(ui::bsDialog);
    SetBorderIcons({ui::biSystemMenu});
    SetPosition(ui::poMainFormCenter);
    SetDesignFont(Font(), "Tahoma", -11);
    SetCaption("Логический номер");
    SetClientWidth(242);
    SetClientHeight(172);

    lbNewAddr = NewControl<ui::TsLabel>(this, this, "lbNewAddr");
    SetDesignFont(lbNewAddr->Font(), "Tahoma", -16, {}, 0x443002);
    lbNewAddr->SetParentFont(false);
    lbNewAddr->SetCaption("Введите логический номер");
    lbNewAddr->SetBounds(15, 24, 198, 19);
    edNewAddr = NewControl<ui::TsEdit>(this, this, "edNewAddr");
    SetDesignFont(edNewAddr->Font(), "Tahoma", -19);
    edNewAddr->SetParentFont(false);
    edNewAddr->SetColor(ui::clWhite);
    // Limits typing to two characters, so 99 is the largest decimal number that fits.
    edNewAddr->SetMaxLength(2);
    // Set while OnChange is still empty, so edNewAddrChange does not run for this starting value.
    edNewAddr->SetCaption("0");
    edNewAddr->SetBounds(99, 56, 50, 31);
    bitbtOK = NewControl<ui::TBitBtn>(this, this, "bitbtOK");
    // No caption follows, so the button keeps the text that its kind gives it.
    bitbtOK->SetKind(ui::bkOK);
    bitbtOK->SetBounds(88, 112, 75, 25);
    // Handlers are bound last, so that setting the design values runs none of them.
    BindEvents();
}

void TfrmNewAddrDesign::BindEvents() {
    edNewAddr->OnChange = BindHandler(this, &TfrmNewAddrDesign::edNewAddrChange);
    edNewAddr->OnKeyPress = BindHandler(this, &TfrmNewAddrDesign::edNewAddrKeyPress);
    bitbtOK->OnClick = BindHandler(this, &TfrmNewAddrDesign::bitbtOKClick);
    OnCreate = BindHandler(this, &TfrmNewAddrDesign::FormCreate);
    OnClose = BindHandler(this, &TfrmNewAddrDesign::FormClose);
}
