// The update link, the manual and the web site, and the caret and selection of the value fields.
#include "app/frm_main.h"
#include "app/workflow_state.h"
#include "platform/services/shell_opener.h"
#include "ui/application.h"

namespace {

// The caret step: no selection, no caret in the field.
void HideFieldCaret(ui::TsEdit& edit) {
    edit.SetSelLength(0);
    edit.HideCaret();
}

} // namespace

void TfrmMain::StatusBar1Click(ui::TObject*) {
    if (!Workflow.main.UpdateAvailable) {
        return;
    }
    // The shell reports nothing we act on: the program ends on time whether the page opened or not.
    platform::GetShellOpener()->ShellExecute("open", DownloadPageAddress, platform::ShowCommand::ShowNormal);
    // A running timer keeps its period, so the end stays three seconds after the first click.
    TimerUpgrade->SetEnabled(true);
}

void TfrmMain::TimerUpgradeTimer(ui::TObject*) {
    // Leaves the message loop without closing the window; the program entry then stops the polling
    // thread and sends the close broadcast.
    ui::Application.Terminate();
}

void TfrmMain::sSpeedButton1Click(ui::TObject*) {
    platform::GetShellOpener()->ShellExecute("", ManualFile, platform::ShowCommand::Restore);
}

void TfrmMain::Image5Click(ui::TObject*) {
    platform::GetShellOpener()->ShellExecute("open", WebSiteAddress, platform::ShowCommand::ShowNormal);
}

void TfrmMain::edRxPowerMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    HideFieldCaret(*edRxPower);
}

void TfrmMain::edUstMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    HideFieldCaret(*edUst);
}

void TfrmMain::edTresMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    HideFieldCaret(*edTres);
}

void TfrmMain::edLetterMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    HideFieldCaret(*edLetter);
}

void TfrmMain::edValueMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    HideFieldCaret(*edValue);
}

void TfrmMain::FormPaint(ui::TObject*) {
    edRxPower->SetSelStart(0);
    edUst->SetSelStart(0);
    edTres->SetSelStart(0);
    edValue->SetSelStart(0);
}

void TfrmMain::HandFocusToSupplyField(ui::TsComboBox* combo) {
    DefocusControl(combo, false);
    // The field is disabled until the first good poll: then the combo just lets the focus go,
    // with no error box for a list the user merely closed.
    if (!edRxPower->CanFocus()) {
        return;
    }
    edRxPower->SetFocus();
    HideFieldCaret(*edRxPower);
}

void TfrmMain::cbAddressCloseUp(ui::TObject*) {
    HandFocusToSupplyField(cbAddress);
}

void TfrmMain::cbSpeedCloseUp(ui::TObject*) {
    HandFocusToSupplyField(cbSpeed);
}
