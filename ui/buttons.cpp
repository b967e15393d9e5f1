/*
 * Implements the push, glyph and speed buttons, the glyph button on top of a table of kinds.
 * Picking a kind copies its caption, modal result and default or cancel role into the button's
 * ordinary properties, which can then be changed one by one. A glyph reports its own edits to the
 * peer through an OnChange hook set in the constructor.
 */
#include "ui/buttons.h"

#include "ui/form.h"

#include <array>
#include <utility>

namespace ui {

namespace {

struct KindInfo {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
};

// The first row doubles as the fallback of Info, so bkCustom has to stay in front.
constexpr std::array<KindInfo, 11> Kinds{{
    {bkCustom, "", mrNone},
    {bkOK, "OK", mrOk},
    {bkCancel, "Cancel", mrCancel},
    {bkHelp, "&Help", mrNone},
    {bkYes, "&Yes", mrYes},
    {bkNo, "&No", mrNo},
    {bkClose, "&Close", mrNone},
    {bkAbort, "Abort", mrAbort},
    {bkRetry, "&Retry", mrRetry},
    {bkIgnore, "&Ignore", mrIgnore},
    {bkAll, "&All", 12},
}};

const KindInfo& Info(TBitBtnKind kind) {
    for (const auto& k : Kinds)
        if (k.Kind == kind)
            return k;
    return Kinds[0];
}

} // namespace

TsButton::TsButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 75, 25);
}

void TsButton::SetDefault(bool value) {
    if (AssignIfChanged(default_, value))
        Changed(TChange::TextStyle);
}

void TsButton::SetCancel(bool value) {
    // Unlike SetDefault, this tells the peer nothing.
    cancel_ = value;
}

void TsButton::Click() {
    TCustomForm* form = ParentForm();
    if (form != nullptr && modalResult_ != mrNone)
        form->SetModalResult(modalResult_);
    TWinControl::Click();
}

TBitBtn::TBitBtn(TComponent* owner) : TsButton(owner) {
    glyph_.OnChange = [this] { Changed(TChange::Picture); };
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    // Setting the same kind again returns here, so a caption changed since then stays.
    if (!AssignIfChanged(kind_, kind))
        return;
    // bkCustom leaves caption, result and roles as they are. Going from bkCancel to bkOK gives the
    // caption OK, the result mrOk, default on and cancel off.
    if (kind != bkCustom) {
        SetCaption(KindCaption(kind));
        SetModalResult(KindModalResult(kind));
        SetDefault(kind == bkOK || kind == bkYes);
        SetCancel(kind == bkCancel || kind == bkNo);
    }
    Changed(TChange::Picture);
}

void TBitBtn::SetLayout(TButtonLayout layout) {
    if (AssignIfChanged(layout_, layout))
        Changed(TChange::Picture);
}

TModalResult TBitBtn::KindModalResult(TBitBtnKind kind) {
    return Info(kind).Result;
}

std::string TBitBtn::KindCaption(TBitBtnKind kind) {
    return Info(kind).Caption;
}

TsSpeedButton::TsSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 23, 22);
    glyph_.OnChange = [this] { Changed(TChange::Picture); };
}

void TsSpeedButton::SetLayout(TButtonLayout layout) {
    if (AssignIfChanged(layout_, layout))
        Changed(TChange::Picture);
}

void TsSpeedButton::SetFlat(bool flat) {
    if (AssignIfChanged(flat_, flat))
        Changed(TChange::Frame);
}

void TsSpeedButton::SetDown(bool down) {
    if (AssignIfChanged(down_, down))
        Changed(TChange::Value);
}

} // namespace ui
