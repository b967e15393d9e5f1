#include "app/frm_master_setting.h"

#include "app/frm_main.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "texts/text_variables.h"

#include <algorithm>
#include <string>

TfrmMasterSetting* frmMasterSetting = nullptr;

TfrmMasterSetting::TfrmMasterSetting(ui::TComponent* owner) : TfrmMasterSettingDesign(owner) {}

void TfrmMasterSetting::FormCreate(ui::TObject*) {
    lbMasterSetting->SetCaption(texts::TxtRunWizard);
    btYes->SetCaption(texts::TxtYes);
    btNo->SetCaption(texts::TxtNo);
    SetCaption(texts::TxtWizardTitle);
    if (frmMain != nullptr) {
        frmMain->lbSearch->Hide();
    }
}

void TfrmMasterSetting::FormClose(ui::TObject*, ui::TCloseAction& action) {
    // Closed from its title bar the question has no answer yet: closing it declines the wizard,
    // or the window would be left without any screen to go on from.
    if (!answered && frmMain != nullptr) {
        Decline();
    }
    action = ui::caFree;
    // The form is freed after closing, so the global must not keep pointing at it; a pointer to
    // another instance stays.
    if (frmMasterSetting == this) {
        frmMasterSetting = nullptr;
    }
}

void TfrmMasterSetting::btNoClick(ui::TObject*) {
    Decline();
    Close();
}

void TfrmMasterSetting::Decline() {
    answered = true;
    TfrmMain& form = *frmMain;
    form.sPanel1->Show();
    form.sPanel3->Show();
    form.sPanel4->Show();
    form.sPanel5->Show();
    form.sPanel2->Show();
    form.sPanel9->Hide();
    form.sPanel10->Hide();
    form.lbSearch->Hide();
    Workflow.main.InfoThread->Start();
}

void TfrmMasterSetting::btYesClick(ui::TObject*) {
    answered = true;
    TfrmMain& form = *frmMain;
    form.sPanel1->Show();
    form.sPanel4->Show();
    form.sPanel3->Hide();
    form.shState->Brush().SetColor(0x8000);
    form.shStatus->Brush().SetColor(0x8000);
    form.PanelStep->Show();
    form.PanelSetup->Show();
    form.btBack->Show();
    form.btNextStep->Show();
    form.btContinue->Hide();
    Workflow.main.WizardStep = 1;
    form.lbStep->Font().SetSize(18);
    form.lbHint->Font().SetSize(12);
    const std::string step = texts::TxtStep + std::to_string(Workflow.main.WizardStep) + ": ";
    if (Workflow.main.AddressFound[0] == 1) {
        // A sensor answered at 0, the number sensors come with: step 1 renumbers it.
        form.PanelNumberChange->Show();
        form.lbState->SetCaption("");
        form.lbStep->SetCaption(step + texts::TxtStepSetNumber);
        form.lbHint->SetCaption(texts::TxtHintSetNumber);
        form.lbStatus->SetCaption("");
        Workflow.main.WizardRenumberFirst = true;
    } else {
        form.PanelAddress->Show();
        form.lbState->SetCaption("");
        form.lbStep->SetCaption(step + texts::TxtStepChooseSensor);
        form.lbHint->SetCaption(texts::TxtHintChooseSensor + texts::TxtClickNext);
        const auto found =
            std::count(Workflow.main.AddressFound.begin(), Workflow.main.AddressFound.end(), 1);
        form.lbStepAddress2->SetCaption(texts::TxtSensorCount + std::to_string(found));
        form.lbStatus->SetCaption("");
        Workflow.main.WizardRenumberFirst = false;
    }
    form.lbState->SetLeft((form.shState->Width() - form.lbState->Width()) / 2);
    form.lbState->SetTop((form.shState->Height() - form.lbState->Height()) / 2);
    form.lbStatus->SetLeft((form.shStatus->Width() - form.lbStatus->Width()) / 2);
    form.lbStatus->SetTop((form.shStatus->Height() - form.lbStatus->Height()) / 2);
    form.lbStep->SetLeft((form.PanelStep->Width() - form.lbStep->Width()) / 2);
    form.lbStep->SetTop((form.sBevel1->Top() - form.lbStep->Height()) / 2);
    Close();
}
