#pragma once

#include "forms/frm_main_design.h"
#include "forms/frm_master_setting_design.h"
#include "forms/frm_new_addr_design.h"

#include <string>
#include <vector>

// Test windows that override every handler of a definition and log which one ran, with the name
// of the sender.
class HandlerLog {
public:
    // One handler run. Both parts are copied as strings, so an entry stays readable after the
    // sender has been destroyed.
    struct Call {
        std::string Handler;
        // Tells apart controls that share a handler. It is empty when the sender is null, is not a
        // component or has no name.
        std::string Sender;
    };
    // Entries are only ever appended here, so the order is the order of the calls and repeated
    // calls give repeated entries. It is public so that a test can clear it between steps, for
    // instance to drop what was logged while the window was being created.
    std::vector<Call> Calls;

protected:
    // The handler name is passed as text by each override and is not checked against the method,
    // so a renamed handler needs its string changed too.
    void Record(const char* handler, ui::TObject* sender) {
        // The cast gives null both for a null sender and for an object that is not a component, so
        // one test on the result covers both cases.
        auto* component = dynamic_cast<ui::TComponent*>(sender);
        Calls.push_back({handler, component ? component->Name() : std::string()});
    }
};

// Each name in MainHandlerNames has one override here that logs exactly that string, so a test can
// compare the list with the log. A handler added to the definition needs an entry in both places.
// The keyword override makes the compiler reject a method whose name or parameters no longer match
// the design class, but it does not check the logged text or the list.
class RecordingMainForm : public TfrmMainDesign, public HandlerLog {
public:
    // The design class is constructed first, then the log, then the flags get their initial false,
    // and only then does this body set Constructed. A virtual call made inside the design class's
    // constructor would not reach the overrides here, since this part of the object does not exist
    // yet.
    explicit RecordingMainForm(ui::TComponent* owner) : TfrmMainDesign(owner) { Constructed = true; }
    bool Constructed = false;
    // Copy of Constructed taken when FormCreate runs. It stays false if the handler never runs, so
    // a test should also look for "FormCreate" in the log to tell the two cases apart.
    bool ConstructedAtCreate = false;
    // Whether edNumber already existed and sat on pnManual when FormCreate ran, that is, whether
    // the handler could already use the window's controls.
    bool LastControlAtCreate = false;

    // The close action is left unnamed and untouched, so whatever the caller put there still
    // decides what closing does.
    void FormClose(ui::TObject* sender, ui::TCloseAction&) override { Record("FormClose", sender); }
    // The one handler that does more than log. It takes its snapshot during the call because by
    // the time a test can look, the window is complete in any case. A second call would overwrite
    // both flags.
    void FormCreate(ui::TObject* sender) override {
        Record("FormCreate", sender);
        ConstructedAtCreate = Constructed;
        // The null test comes first and short-circuits, so a field that is not yet set gives false
        // instead of being dereferenced.
        LastControlAtCreate = edNumber != nullptr && edNumber->Parent() == pnManual;
    }
    void FormPaint(ui::TObject* sender) override { Record("FormPaint", sender); }
    void FormResize(ui::TObject* sender) override { Record("FormResize", sender); }
    void actOprosExecute(ui::TObject* sender) override { Record("actOprosExecute", sender); }
    void btBackClick(ui::TObject* sender) override { Record("btBackClick", sender); }
    void btCancelClick(ui::TObject* sender) override { Record("btCancelClick", sender); }
    void btChangeAddrClick(ui::TObject* sender) override { Record("btChangeAddrClick", sender); }
    void btCloseSettingClick(ui::TObject* sender) override { Record("btCloseSettingClick", sender); }
    void btCloseSettingMouseEnter(ui::TObject* sender) override {
        Record("btCloseSettingMouseEnter", sender);
    }
    void btContinue2Click(ui::TObject* sender) override { Record("btContinue2Click", sender); }
    void btContinueClick(ui::TObject* sender) override { Record("btContinueClick", sender); }
    void btEndSettingClick(ui::TObject* sender) override { Record("btEndSettingClick", sender); }
    void btManualNextClick(ui::TObject* sender) override { Record("btManualNextClick", sender); }
    void btMinusClick(ui::TObject* sender) override { Record("btMinusClick", sender); }
    void btNextClick(ui::TObject* sender) override { Record("btNextClick", sender); }
    void btNextMouseEnter(ui::TObject* sender) override { Record("btNextMouseEnter", sender); }
    void btNextStepClick(ui::TObject* sender) override { Record("btNextStepClick", sender); }
    void btOkClick(ui::TObject* sender) override { Record("btOkClick", sender); }
    void btPlusClick(ui::TObject* sender) override { Record("btPlusClick", sender); }
    void btSelectNextClick(ui::TObject* sender) override { Record("btSelectNextClick", sender); }
    void btStepCancelClick(ui::TObject* sender) override { Record("btStepCancelClick", sender); }
    void btStepChangeAddrClick(ui::TObject* sender) override { Record("btStepChangeAddrClick", sender); }
    void btStepMinusClick(ui::TObject* sender) override { Record("btStepMinusClick", sender); }
    void btStepOkClick(ui::TObject* sender) override { Record("btStepOkClick", sender); }
    void btStepPlusClick(ui::TObject* sender) override { Record("btStepPlusClick", sender); }
    void cbAddressCloseUp(ui::TObject* sender) override { Record("cbAddressCloseUp", sender); }
    void cbChange2Execute(ui::TObject* sender) override { Record("cbChange2Execute", sender); }
    void cbLanguageChange(ui::TObject* sender) override { Record("cbLanguageChange", sender); }
    void cbSpeedChange(ui::TObject* sender) override { Record("cbSpeedChange", sender); }
    void cbSpeedCloseUp(ui::TObject* sender) override { Record("cbSpeedCloseUp", sender); }
    void cbStepAddressChange(ui::TObject* sender) override { Record("cbStepAddressChange", sender); }
    void cbStepAddressCloseUp(ui::TObject* sender) override { Record("cbStepAddressCloseUp", sender); }
    void cbStepSpeedChange(ui::TObject* sender) override { Record("cbStepSpeedChange", sender); }
    void CloseAllExecute(ui::TObject* sender) override { Record("CloseAllExecute", sender); }
    void edAddrChange(ui::TObject* sender) override { Record("edAddrChange", sender); }
    // The character is passed by reference so that a handler can change or swallow it. Here it is
    // left alone, and typing goes on as if no handler were bound.
    void edAddrKeyPress(ui::TObject* sender, char16_t&) override { Record("edAddrKeyPress", sender); }
    // Shift state and position are dropped in this and the other mouse handlers. The log proves
    // that the event arrived and from which control, not where the pointer was.
    void edLetterMouseMove(ui::TObject* sender, ui::TShiftState, int, int) override {
        Record("edLetterMouseMove", sender);
    }
    void edRxPowerMouseMove(ui::TObject* sender, ui::TShiftState, int, int) override {
        Record("edRxPowerMouseMove", sender);
    }
    void edStepAddrChange(ui::TObject* sender) override { Record("edStepAddrChange", sender); }
    void edTresClick(ui::TObject* sender) override { Record("edTresClick", sender); }
    void edTresMouseMove(ui::TObject* sender, ui::TShiftState, int, int) override {
        Record("edTresMouseMove", sender);
    }
    void edUstClick(ui::TObject* sender) override { Record("edUstClick", sender); }
    void edUstMouseMove(ui::TObject* sender, ui::TShiftState, int, int) override {
        Record("edUstMouseMove", sender);
    }
    void edValueMouseMove(ui::TObject* sender, ui::TShiftState, int, int) override {
        Record("edValueMouseMove", sender);
    }
    void Image1Click(ui::TObject* sender) override { Record("Image1Click", sender); }
    // Clicks and button presses on the same control have separate handlers, so one press and
    // release on Image1 may leave two entries, told apart by the handler name.
    void Image1MouseDown(ui::TObject* sender, ui::TMouseButton, ui::TShiftState, int, int) override {
        Record("Image1MouseDown", sender);
    }
    void Image4MouseDown(ui::TObject* sender, ui::TMouseButton, ui::TShiftState, int, int) override {
        Record("Image4MouseDown", sender);
    }
    void Image5Click(ui::TObject* sender) override { Record("Image5Click", sender); }
    void lbStateClick(ui::TObject* sender) override { Record("lbStateClick", sender); }
    void ModeClickExecute(ui::TObject* sender) override { Record("ModeClickExecute", sender); }
    void PaintBox1Click(ui::TObject* sender) override { Record("PaintBox1Click", sender); }
    void PaintBox1MouseDown(ui::TObject* sender, ui::TMouseButton, ui::TShiftState, int, int) override {
        Record("PaintBox1MouseDown", sender);
    }
    void ResetClickExecute(ui::TObject* sender) override { Record("ResetClickExecute", sender); }
    void sbtChinaClick(ui::TObject* sender) override { Record("sbtChinaClick", sender); }
    // The doubled letter is part of the handler's name in the design class and in
    // MainHandlerNames, so all of them have to keep the same spelling.
    void sbtDeuutschClick(ui::TObject* sender) override { Record("sbtDeuutschClick", sender); }
    void sbtEnglishClick(ui::TObject* sender) override { Record("sbtEnglishClick", sender); }
    void sbtEspaniaClick(ui::TObject* sender) override { Record("sbtEspaniaClick", sender); }
    void sbtFranceClick(ui::TObject* sender) override { Record("sbtFranceClick", sender); }
    void sbtKoreanClick(ui::TObject* sender) override { Record("sbtKoreanClick", sender); }
    void sbtLangClick(ui::TObject* sender) override { Record("sbtLangClick", sender); }
    void sbtPortugalClick(ui::TObject* sender) override { Record("sbtPortugalClick", sender); }
    void sbtRussianClick(ui::TObject* sender) override { Record("sbtRussianClick", sender); }
    void sbtSoundClick(ui::TObject* sender) override { Record("sbtSoundClick", sender); }
    void sButton1Click(ui::TObject* sender) override { Record("sButton1Click", sender); }
    void shStateMouseDown(ui::TObject* sender, ui::TMouseButton, ui::TShiftState, int, int) override {
        Record("shStateMouseDown", sender);
    }
    void sPanel12Click(ui::TObject* sender) override { Record("sPanel12Click", sender); }
    void sPanel14Click(ui::TObject* sender) override { Record("sPanel14Click", sender); }
    void sPanel15Click(ui::TObject* sender) override { Record("sPanel15Click", sender); }
    void sPanel3Click(ui::TObject* sender) override { Record("sPanel3Click", sender); }
    void sSpeedButton1Click(ui::TObject* sender) override { Record("sSpeedButton1Click", sender); }
    void StatusBar1Click(ui::TObject* sender) override { Record("StatusBar1Click", sender); }
    void StepPaintBox1Click(ui::TObject* sender) override { Record("StepPaintBox1Click", sender); }
    void StepPaintBox1MouseDown(ui::TObject* sender, ui::TMouseButton, ui::TShiftState, int, int) override {
        Record("StepPaintBox1MouseDown", sender);
    }
    void tbTresholdChange(ui::TObject* sender) override { Record("tbTresholdChange", sender); }
    // The timer handlers take only a sender, so a test can call them directly without waiting for
    // an interval to pass.
    void Timer4Timer(ui::TObject* sender) override { Record("Timer4Timer", sender); }
    void Timer_AlarmTimer(ui::TObject* sender) override { Record("Timer_AlarmTimer", sender); }
    void Timer_ReqIDTimer(ui::TObject* sender) override { Record("Timer_ReqIDTimer", sender); }
    void Timer_RxPowerTimer(ui::TObject* sender) override { Record("Timer_RxPowerTimer", sender); }
    void Timer_TresTimer(ui::TObject* sender) override { Record("Timer_TresTimer", sender); }
    void Timer_UstIKTimer(ui::TObject* sender) override { Record("Timer_UstIKTimer", sender); }
    void Timer_UstTimer(ui::TObject* sender) override { Record("Timer_UstTimer", sender); }
    void TimerSearchTimer(ui::TObject* sender) override { Record("TimerSearchTimer", sender); }
    void TimerUpgradeTimer(ui::TObject* sender) override { Record("TimerUpgradeTimer", sender); }
};

// Works like the main window's recorder but keeps no snapshot at creation: Constructed says only
// that the constructor body has run.
class RecordingMasterSetting : public TfrmMasterSettingDesign, public HandlerLog {
public:
    explicit RecordingMasterSetting(ui::TComponent* owner) : TfrmMasterSettingDesign(owner) {
        Constructed = true;
    }
    bool Constructed = false;

    // As in the main window, the close action passes through unchanged.
    void FormClose(ui::TObject* sender, ui::TCloseAction&) override { Record("FormClose", sender); }
    void FormCreate(ui::TObject* sender) override { Record("FormCreate", sender); }
    void btNoClick(ui::TObject* sender) override { Record("btNoClick", sender); }
    void btYesClick(ui::TObject* sender) override { Record("btYesClick", sender); }
};

// The number dialog's recorder, with the same construction order: design class, log, flag, then
// the body that sets the flag.
class RecordingNewAddr : public TfrmNewAddrDesign, public HandlerLog {
public:
    explicit RecordingNewAddr(ui::TComponent* owner) : TfrmNewAddrDesign(owner) { Constructed = true; }
    bool Constructed = false;

    void FormClose(ui::TObject* sender, ui::TCloseAction&) override { Record("FormClose", sender); }
    void FormCreate(ui::TObject* sender) override { Record("FormCreate", sender); }
    void bitbtOKClick(ui::TObject* sender) override { Record("bitbtOKClick", sender); }
    // Logs every change notification, whether it comes from typing or from code that sets the
    // text, as far as the edit control reports it.
    void edNewAddrChange(ui::TObject* sender) override { Record("edNewAddrChange", sender); }
    // The key is neither filtered nor altered, so the log shows that the event arrived but says
    // nothing about which characters the real dialog accepts.
    void edNewAddrKeyPress(ui::TObject* sender, char16_t&) override { Record("edNewAddrKeyPress", sender); }
};
