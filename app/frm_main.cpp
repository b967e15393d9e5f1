#include "app/frm_main.h"

#include "app/close_broadcast.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "layout/arrange_main_form.h"
#include "platform/services/file_system.h"
#include "texts/text_variables.h"
#include "texts/translate_main_form.h"
#include "ui/application.h"

#include <cstring>
#include <iostream>
#include <limits>
#include <memory>

TfrmMain* frmMain = nullptr;

namespace {

// The offered version as a float, as versions are compared; a number past the float's range (1e39)
// cannot be made one (that is undefined) and is plainly newer, or older, than any version.
bool OffersNewerVersion(float program, double offered) {
    constexpr double highest = std::numeric_limits<float>::max();
    if (offered > highest) {
        return true;
    }
    if (!(offered >= -highest)) { // far below, or not a number
        return false;
    }
    return program < static_cast<float>(offered);
}

} // namespace

TfrmMain::TfrmMain(ui::TComponent* owner) : TfrmMainDesign(owner) {
    Workflow.main.InfoThread.reset(new TReqInfoThread(true));
    Workflow.main.InfoThread->SetFreeOnTerminate(false);
    Workflow.line.InfoSemaphore = std::make_unique<platform::Semaphore>(1, 2);
    Workflow.main.VoltsPerStep = 5.0f / 255.0f;
    Workflow.main.AddressFound.fill(0);
    FillSupplyVoltageTable(Workflow.line.SupplyVoltageTable);
}

TfrmMain::~TfrmMain() {
    // The window goes before the process ends: no display may run on it any more.
    Workflow.main.InfoThread.reset();
    if (frmMain == this) {
        frmMain = nullptr;
    }
}

void TfrmMain::FormCreate(ui::TObject*) {
    Workflow.main.InstanceMutex.emplace(platform::InstanceLock::TryAcquire(InstanceMutexName));
    // A lock that cannot be made anywhere cannot tell a second instance either: run as the first,
    // and say that a second one would go unnoticed.
    if (Workflow.main.InstanceMutex->GetStatus() == platform::InstanceLock::Status::HeldElsewhere) {
        ui::Application.MessageBox(SecondInstanceMessage);
        ui::Application.SetShowMainForm(false);
        ui::Application.Terminate();
    } else if (Workflow.main.InstanceMutex->GetStatus() == platform::InstanceLock::Status::Unavailable) {
        std::cerr << "No single-instance lock could be taken (" << std::strerror(Workflow.main.InstanceMutex->Error())
                  << "): a second instance will run beside this one unnoticed\n";
    }

    const std::string settingsFile = platform::GetCurrentDir() + SettingsFileName;
    Workflow.main.SettingsIni = std::make_unique<platform::IniFile>(platform::NativePath(settingsFile));
    // A language write killed midway leaves its temporary file; nothing else would remove it.
    Workflow.main.SettingsIni->RemoveStaleTemporaries();
    // One read for both keys; a pipe or a device in the file's place counts as no file.
    if (const platform::IniValues settings = Workflow.main.SettingsIni->Read(); settings.Exists()) {
        Workflow.main.StartLanguage = settings.ReadInteger("General", "Language", 0);
        Workflow.main.Language = settings.ReadInteger("General", "Language", 1);
        texts::TranslateMainForm(*this, Workflow.main.Language);
        layout::ArrangeMainForm(*this, Workflow.main.Language);
        pnSelect->Show();
    } else {
        FirstLaunchPrompt();
    }

    lbAddr2->SetWidth(121);
    Workflow.line.Sensor = std::make_unique<BREVTALVO1>(InitialAddress, Workflow.line.LinePort);
    DefocusControl(cbAddress, false);
    DefocusControl(cbSpeed, false);
    DefocusControl(cbStepAddress, false);
    lbUst2->SetCaption(texts::TxtAlignHint);
    lbTres2->SetCaption(texts::TxtThresholdHint);
    StatusBar1->Panels()[4].SetText(texts::TxtBrand);
    // A missing picture ends the handler here, in the standard error box.
    Image1->Picture().LoadFromFile(ScalePictureFile);
    CheckVersion();
}

void TfrmMain::FirstLaunchPrompt() {
    lbLanguage->Show();
    cbLanguage->Show();
    lbLanguage->SetCaption("It is the first launch of the program. Please choose the language");
    const int h = Height();
    const int w = Width();
    cbLanguage->SetTop((h - cbLanguage->Height() - lbLanguage->Height() - 32) / 2);
    lbLanguage->SetTop(cbLanguage->Top() - lbLanguage->Height() - 12);
    lbLanguage->SetLeft((w - lbLanguage->Width()) / 2);
    cbLanguage->SetLeft((w - cbLanguage->Width()) / 2);
}

void TfrmMain::CheckVersion() {
    const platform::IniFile versionFile(platform::NativePath(platform::GetCurrentDir() + VersionFileName));
    const double version = versionFile.Read().ReadFloat("Info", "Version", 1.0);
    if (OffersNewerVersion(ProgramVersion, version)) {
        StatusBar1->Panels()[3].SetText(texts::TxtNewVersion);
        StatusBar1->SetCursor(ui::crHandPoint);
        Workflow.main.UpdateAvailable = true;
    } else {
        StatusBar1->Panels()[3].SetText(texts::TxtLatestVersion);
        Workflow.main.UpdateAvailable = false;
    }
}

void TfrmMain::FormClose(ui::TObject*, ui::TCloseAction&) {
    // The thread first, so that no poll follows the broadcast on the line.
    if (Workflow.main.InfoThread != nullptr) {
        Workflow.main.InfoThread->Shutdown(); // terminates, runs a display still pending, waits for the end
        Workflow.main.InfoThread.reset();
    }
    SendCloseBroadcast();
}

void TfrmMain::FormResize(ui::TObject*) {
    DefocusControl(cbAddress, false);
    DefocusControl(cbStepAddress, false);
    layout::IsMaximized = WindowState() == ui::wsMaximized;
    layout::ArrangeMainForm(*this, Workflow.main.Language);
    SetSensorCountHint();
}

void TfrmMain::SetSensorCountHint() {
    lbAddress2->SetCaption(Workflow.main.SensorCount > 1 ? texts::TxtChooseSensor : texts::TxtOneSensor);
}
