// The monitoring screen's short way to the adjustment and threshold screens, past the wizard's
// first steps. The polling thread runs throughout and keeps the readings on these screens.
#include "app/frm_main.h"
#include "app/setup_wizard.h"
#include "app/state_display.h"
#include "app/status_exchange.h"
#include "link/exchange_result.h"
#include "link/sensor_status.h"
#include "texts/text_variables.h"

namespace {

constexpr int StepFontSize = 18;
constexpr int HintFontSize = 12;

} // namespace

// The setup panels open only when the mode write returns ExchangeOk; after a failed exchange the
// monitoring screen stays as it was. The language panel is closed in both cases.
void TfrmMain::sButton1Click(ui::TObject*) {
    // ConfigWithMode takes threshold and speed from Sensor inside the hold, so the written byte
    // changes the mode and repeats the other two as Sensor has them.
    if (StatusExchange(ConfigWithMode(ModeAdjust), WriteConfig, FieldLevel | FieldMode) == ExchangeOk) {
        sPanel1->Show();
        sPanel4->Show();
        sPanel3->Hide();
        sPanel2->Hide();
        sPanel5->Hide();
        shStatus->Brush().SetColor(ColourGreen);
        PanelStep->Show();
        PanelSetup->Show();
        lbStep->Font().SetSize(StepFontSize);
        lbHint->Font().SetSize(HintFontSize);
        PanelUst->Show();
        lbHint->SetCaption(texts::TxtHintAdjust);
        lbStep->SetCaption(texts::TxtStepAdjust);
        CentreStepTitle(*this);
        btBack->Hide();
        btNextStep->Hide();
        btContinue->Show();
    }
    CloseLanguagePanel();
}

// Each step hides its own button and shows the next one (btContinue, btContinue2, btEndSetting),
// which keeps the steps in this order.
void TfrmMain::btContinueClick(ui::TObject*) {
    shStatus->Brush().SetColor(ColourGreen);
    lbStep->Font().SetSize(StepFontSize);
    lbHint->Font().SetSize(HintFontSize);
    PanelUstIK->Hide();
    PanelUst->Show();
    lbStep->SetCaption(texts::TxtStepAdjustIR);
    lbHint->SetCaption(texts::TxtHintAdjustIR);
    // Centred after the font size and caption are set, because both can change the title's width.
    CentreStepTitle(*this);
    StatusExchange(ConfigWithMode(ModeAdjust), WriteConfig, FieldLevel | FieldMode);
    btContinue->Hide();
    btContinue2->Show();
}

void TfrmMain::btContinue2Click(ui::TObject*) {
    lbHint->Font().SetSize(HintFontSize);
    shStatus->Brush().SetColor(ColourGreen);
    PanelUst->Hide();
    lbStep->SetCaption(texts::TxtStepMWThreshold);
    lbHint->SetCaption(texts::TxtHintMWThreshold);
    ShowThresholdControls(*this, true);
    CentreStepTitle(*this);
    StatusExchange(ConfigWithMode(ModeThreshold), WriteConfig, FieldLevel | FieldMode);
    btContinue2->Hide();
    btEndSetting->Show();
}

void TfrmMain::btEndSettingClick(ui::TObject*) {
    // Writing ModeDuty replaces the mode that the earlier steps wrote. The mask names FieldLevel
    // alone, so the mode is not decoded from this reply.
    StatusExchange(ConfigWithMode(ModeDuty), WriteConfig, FieldLevel);
    btEndSetting->Hide();
    RestoreMonitoringScreen(*this);
}
