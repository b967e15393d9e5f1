// The six-step setup wizard: sensor choice or renumbering, supply voltage, receiver letter,
// crossing speed, adjustment and threshold, and Done, which hands over to the polling thread.
#include "app/setup_wizard.h"

#include "app/frm_main.h"
#include "app/line_exchange.h"
#include "app/model_text.h"
#include "app/number_change.h"
#include "app/number_format.h"
#include "app/req_info_thread.h"
#include "app/state_display.h"
#include "app/status_exchange.h"
#include "app/text_conversion.h"
#include "app/workflow_state.h"
#include "link/exchange_result.h"
#include "link/sensor_status.h"
#include "texts/text_variables.h"
#include "ui/application.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t StepPauseMs = 300;
constexpr std::uint32_t ChoicePauseMs = 1000;
constexpr int HintFontSize = 12;
constexpr float LowestNormalSupply = 9.0f;
constexpr float HighestNormalSupply = 30.0f;

enum class Way { Next, Back };

using Steps = void (*)(TfrmMain&);

// One step change: the title sizes of lbStep by language (0 keeps the size) and what it does.
struct Transition {
    std::int16_t From;
    Way Direction;
    bool SetsFonts;
    std::array<int, 5> TitleSize; // for the languages of TitleLanguages
    Steps Run;
};

// The position here is the column in TitleSize: language 6 takes the fifth size. Languages 4 and 5
// have no column and keep the title size they find.
constexpr std::array<std::int32_t, 5> TitleLanguages{0, 1, 2, 3, 6};

// step is only the number shown; WizardStep still holds the step being left while a transition
// runs. Centring comes last because it measures the label with its new caption.
void SetTitle(TfrmMain& form, int step, const std::string& title) {
    form.lbStep->SetCaption(texts::TxtStep + std::to_string(step) + ": " + title);
    CentreStepTitle(form);
}

// One identify of the current number; its result, with the reply and the number it went to.
int IdentifyCurrent(std::array<std::uint8_t, 8>& reply, std::uint16_t& address) {
    // The number is copied under the same hold and before the request goes out, so address names
    // the sensor that was asked even when the identify fails.
    return SensorExchange([&](BREVTALVO1& sensor) {
        address = sensor.Address;
        return sensor.Identify(sensor.Address, reply.data());
    });
}

// WriteConfig with the sensor's threshold and speed; a good reply gives Level and Mode.
void WriteMode(std::int32_t mode) {
    StatusExchange(ConfigWithMode(mode), WriteConfig, FieldLevel | FieldMode);
}

// Runs field inside an exchange, so that the value is not taken while a poll is decoding into
// Sensor. The plain auto return hands the caller a copy.
template <class Field> auto ReadSensor(Field field) {
    return SensorExchange([&](BREVTALVO1& sensor) { return field(sensor); });
}

std::int32_t StoredSpeed() {
    return ReadSensor([](const BREVTALVO1& sensor) { return sensor.Speed; });
}

// Works from the stored letter, so a caller that needs a fresh one has to read the status first,
// as NextFromSupply does. Letter 0 counts as wrong; other values show as their number on green.
void ShowLetter(TfrmMain& form) {
    const std::int32_t letter = ReadSensor([](const BREVTALVO1& sensor) { return sensor.Letter; });
    if (letter == 0) {
        form.edStepLetter->SetText("?");
        form.shStatus->Brush().SetColor(ColourRed);
        form.lbHint->SetCaption(texts::TxtHintLetter);
        form.lbStatus->SetCaption(texts::TxtLetterWrong);
    } else {
        form.edStepLetter->SetText(std::to_string(letter));
        form.shStatus->Brush().SetColor(ColourGreen);
        form.lbHint->SetCaption(texts::TxtHintLetter2);
        form.lbStatus->SetCaption("");
    }
}

void Finish(TfrmMain& form) {
    WriteMode(ModeDuty);
    form.Timer_ReqID->SetEnabled(true);
    ui::Application.MessageBox(texts::TxtConfigDone);
    form.Timer_ReqID->SetEnabled(false);
    RestoreMonitoringScreen(form);
    Workflow.main.InfoThread->Start();
    SelectSpeedItem(*form.cbSpeed, StoredSpeed());
}

// Next, by the step it leaves.

void NextFromChoice(TfrmMain& form) {
    (Workflow.main.WizardRenumberFirst ? form.PanelNumberChange : form.PanelAddress)->Hide();
    form.PanelRxPower->Show();
    SetTitle(form, 2, texts::TxtStepSupply);
    form.lbHint->SetCaption(texts::TxtHintSupply);
    form.Timer_RxPower->SetEnabled(true);
    form.Timer_ReqID->SetEnabled(false);
    form.btBack->SetEnabled(true);
}

void NextFromSupply(TfrmMain& form) {
    form.Timer_ReqID->SetEnabled(true);
    SetTitle(form, 3, texts::TxtStepLetter);
    form.PanelRxPower->Hide();
    form.PanelLetter->Show();
    // A failed read leaves the sensor's fields as they were.
    StatusExchange(DataByte(0), ReadStatus, FullStatus);
    ShowLetter(form);
    CentreStepTitle(form);
    CentreStatusLabel(form);
}

void NextFromLetter(TfrmMain& form) {
    form.Timer_ReqID->SetEnabled(true);
    form.shStatus->Brush().SetColor(ColourGreen);
    form.PanelLetter->Hide();
    form.PanelSpeed->Show();
    SetTitle(form, 4, texts::TxtStepSpeed);
    form.lbHint->SetCaption(texts::TxtHintSpeed);
    SelectSpeedItem(*form.cbStepSpeed, StoredSpeed());
}

void NextFromSpeed(TfrmMain& form) {
    form.shStatus->Brush().SetColor(ColourGreen);
    form.PanelUst->Show();
    form.PanelSpeed->Hide();
    form.lbHint->SetCaption(texts::TxtHintAdjust);
    WriteMode(ModeAdjust);
    form.Timer_Ust->SetEnabled(true);
    form.Timer_ReqID->SetEnabled(false);
    SetTitle(form, 5, texts::TxtStepAdjust);
}

void NextFromAdjustment(TfrmMain& form) {
    form.shStatus->Brush().SetColor(ColourGreen);
    form.PanelUst->Hide();
    SetTitle(form, 6, texts::TxtStepMWThreshold);
    form.lbHint->SetCaption(texts::TxtHintMWThreshold + texts::TxtClickBackDone);
    WriteMode(ModeThreshold);
    form.Timer_Tres->SetEnabled(true);
    form.Timer_ReqID->SetEnabled(false);
    ShowThresholdControls(form, true);
    form.btNextStep->SetCaption(texts::TxtDone);
}

// Next at the last step is Done whatever its caption: a language change gives the button the
// caption of its language, and Next must not lead past the last step then.
void NextFromThreshold(TfrmMain& form) {
    Finish(form);
}

// Back, by the step it leaves.

void BackFromSupply(TfrmMain& form) {
    form.btBack->SetEnabled(false);
    form.PanelRxPower->Hide();
    if (Workflow.main.WizardRenumberFirst) {
        form.PanelNumberChange->Show();
        SetTitle(form, 1, texts::TxtStepSetNumber);
        form.lbHint->SetCaption(texts::TxtHintSetNumber);
        form.lbStatus->SetCaption("");
    } else {
        form.PanelAddress->Show();
        SetTitle(form, 1, texts::TxtStepChooseSensor);
        form.lbHint->SetCaption(texts::TxtHintChooseSensor + texts::TxtClickNext);
    }
    form.Timer_ReqID->SetEnabled(true);
}

void BackFromLetter(TfrmMain& form) {
    form.PanelLetter->Hide();
    form.PanelRxPower->Show();
    form.Timer_ReqID->SetEnabled(false);
    SetTitle(form, 2, texts::TxtStepSupply);
    form.lbHint->SetCaption(texts::TxtHintSupply);
    form.Timer_RxPower->SetEnabled(true);
}

void BackFromSpeed(TfrmMain& form) {
    SetTitle(form, 3, texts::TxtStepLetter);
    form.PanelSpeed->Hide();
    form.PanelLetter->Show();
    form.Timer_ReqID->SetEnabled(true);
    ShowLetter(form); // from the stored letter: nothing is read
}

// The sensor stays in adjustment: nothing is written.
void BackFromAdjustment(TfrmMain& form) {
    SetTitle(form, 4, texts::TxtStepSpeed);
    form.shStatus->Brush().SetColor(ColourGreen);
    form.lbStatus->SetCaption("");
    form.lbHint->SetCaption(texts::TxtHintSpeed);
    form.PanelUst->Hide();
    form.PanelSpeed->Show();
    form.Timer_ReqID->SetEnabled(true);
    SelectSpeedItem(*form.cbStepSpeed, StoredSpeed());
}

void BackFromThreshold(TfrmMain& form) {
    form.Timer_ReqID->SetEnabled(false);
    StatusExchange(DataByte(2), ReadStatus, 0); // the reply is not used
    SetTitle(form, 5, texts::TxtStepAdjustIR);
    form.shStatus->Brush().SetColor(ColourGreen);
    form.PanelUst->Show();
    form.PanelTres->Hide();
    form.lbHint->SetCaption(texts::TxtHintAdjust);
    WriteMode(ModeAdjust);
    form.Timer_Ust->SetEnabled(true);
    ShowThresholdControls(form, false);
    form.Timer_Tres->SetEnabled(false);
    form.btNextStep->SetCaption(texts::TxtNext);
}

// StepFrame finds a row by step and direction, so the order of the rows is free, but a pair may
// stand only once: a second would not be reached. For example, Next from step 5 in language 2 sets
// the title to size 12, while language 6 has 0 there and keeps the size left by the step before.
constexpr std::array<Transition, 11> Transitions{{
    {1, Way::Next, true, {18, 18, 16, 14, 18}, NextFromChoice},
    {2, Way::Next, true, {18, 18, 13, 15, 18}, NextFromSupply},
    {3, Way::Next, true, {16, 16, 13, 15, 16}, NextFromLetter},
    {4, Way::Next, true, {16, 16, 16, 16, 18}, NextFromSpeed},
    {5, Way::Next, true, {16, 16, 12, 16, 0}, NextFromAdjustment},
    {6, Way::Next, false, {}, NextFromThreshold},
    {2, Way::Back, true, {18, 18, 14, 18, 18}, BackFromSupply},
    {3, Way::Back, true, {18, 18, 16, 18, 18}, BackFromLetter},
    {4, Way::Back, true, {18, 18, 13, 18, 18}, BackFromSpeed},
    {5, Way::Back, true, {16, 16, 12, 16, 16}, BackFromAdjustment},
    {6, Way::Back, true, {16, 16, 16, 16, 16}, BackFromThreshold},
}};

void SetTitleFonts(TfrmMain& form, const Transition& transition) {
    const auto column = std::find(TitleLanguages.begin(), TitleLanguages.end(), Workflow.main.Language);
    if (column != TitleLanguages.end()) {
        const int size = transition.TitleSize[static_cast<std::size_t>(column - TitleLanguages.begin())];
        if (size != 0) {
            form.lbStep->Font().SetSize(size);
        }
    }
    form.lbHint->Font().SetSize(HintFontSize);
}

// What every click of Next and Back does around the step change.
void StepFrame(TfrmMain& form, Way way) {
    // An end asked for meanwhile leaves the step as it is: the end puts the sensor back on duty.
    if (!ui::Application.Pause(StepPauseMs)) {
        return;
    }
    for (ui::TTimer* timer : {form.Timer_RxPower, form.Timer_Ust, form.Timer_UstIK, form.Timer_Tres}) {
        timer->SetEnabled(false);
    }
    std::array<std::uint8_t, 8> reply{};
    std::uint16_t address = 0;
    IdentifyCurrent(reply, address); // keeps the sensor awake; the reply is not used
    form.StatusBar1->Panels()[2].SetText(texts::TxtUniqueNumber + std::to_string(address));
    const auto transition = std::find_if(Transitions.begin(), Transitions.end(), [way](const Transition& t) {
        return t.From == Workflow.main.WizardStep && t.Direction == way;
    });
    if (transition != Transitions.end()) {
        if (transition->SetsFonts) {
            SetTitleFonts(form, *transition);
        }
        transition->Run(form);
    }
    Workflow.main.WizardStep =
        static_cast<std::int16_t>(Workflow.main.WizardStep + (way == Way::Next ? 1 : -1));
    CentreStatusLabel(form);
    CentreStateLabel(form);
}

} // namespace

void CentreStepTitle(TfrmMainDesign& form) {
    // A panel 400 wide and a label 150 wide give a left edge of 125. The place has to be worked
    // out again after a change of caption or font.
    form.lbStep->SetLeft((form.PanelStep->Width() - form.lbStep->Width()) / 2);
}

// The items run against the speeds: speed 2 is item 0 and speed 0 is item 2. A speed outside 0 to
// 2 leaves the selection as it is.
void SelectSpeedItem(ui::TsComboBox& combo, std::int32_t speed) {
    if (speed >= 0 && speed <= 2) {
        combo.SetItemIndex(2 - speed);
    }
}

// Hiding covers more than showing: the controls of the second list are hidden along with the rest,
// but showing leaves them as they are.
void ShowThresholdControls(TfrmMainDesign& form, bool show) {
    for (ui::TControl* control : std::initializer_list<ui::TControl*>{
             form.StepPaintBox1, form.cStepZone1, form.tbTreshold, form.lbTreshold_RL, form.Image4,
             form.Label5, form.Label6, form.Label7, form.Label8, form.edStepTres}) {
        control->SetVisible(show);
    }
    if (!show) {
        for (ui::TControl* control : std::initializer_list<ui::TControl*>{
                 form.lbStepTres2, form.lbTresholLevel, form.btStepPlus, form.btStepMinus}) {
            control->Hide();
        }
    }
}

void RestoreMonitoringScreen(TfrmMain& form) {
    form.PanelSetup->Hide();
    form.PanelStep->Hide();
    for (ui::TControl* panel : {form.sPanel1, form.sPanel3, form.sPanel4, form.sPanel5, form.sPanel2}) {
        panel->Show();
    }
    for (ui::TControl* control :
         std::initializer_list<ui::TControl*>{form.sPanel9, form.sPanel10, form.lbSearch}) {
        control->Hide();
    }
    ShowThresholdControls(form, false);
    form.Timer_Tres->SetEnabled(false);

    form.shState->Brush().SetColor(ColourGreen);
    form.lbState->SetCaption(texts::TxtNorm);
    form.shStatus->Brush().SetColor(ColourGreen);
    form.lbStatus->SetCaption(texts::TxtNoiseNormal);
    CentreStateLabel(form);
    CentreStatusLabel(form);
    form.cZone1->SetForeColor(ColourGreen);
    form.shAlarmIK->Brush().SetColor(ColourGreen);
    form.shAlarmRL->Brush().SetColor(ColourGreen);
    form.lbRLState->SetCaption(texts::TxtNormCaps);
    form.lbIKState->SetCaption(texts::TxtNormCaps);
    form.cZone2->SetProgress(form.cZone2->MinValue());
    form.GreyedChannels.reset();
}

void TfrmMain::btNextStepClick(ui::TObject*) {
    StepFrame(*this, Way::Next);
}

void TfrmMain::btBackClick(ui::TObject*) {
    StepFrame(*this, Way::Back);
}

void TfrmMain::cbStepAddressChange(ui::TObject*) {
    // A text that is no number ends here in the standard error box; the address stays.
    const auto address = static_cast<std::uint16_t>(StrToInt(DeleteFirst(cbStepAddress->Text(), 2)));
    SensorExchange([address](BREVTALVO1& sensor) { sensor.Address = address; });
    if (!ui::Application.Pause(ChoicePauseMs)) {
        return;
    }
    std::array<std::uint8_t, 8> reply{};
    std::uint16_t asked = 0;
    if (IdentifyCurrent(reply, asked) == ExchangeOk) {
        if (const std::string* model = ModelText(reply[IdentifyOutModel])) {
            StatusBar1->Panels()[0].SetText(*model);
        }
        StatusBar1->Panels()[2].SetText(texts::TxtUniqueNumber + std::to_string(asked));
    }
    cbAddress->SetItemIndex(cbStepAddress->ItemIndex());
    edAddr->SetText(std::to_string(address));
    edAddr->SetAlignment(ui::taCenter);
}

void TfrmMain::cbStepAddressCloseUp(ui::TObject*) {
    DefocusControl(cbStepAddress, false);
}

// The panel description is built anew for each of the four number events; what has to last from
// begin to end, the raised places, lies behind its Places pointer.
void TfrmMain::btStepChangeAddrClick(ui::TObject*) {
    BeginNumberChange(WizardNumberPanel(*this));
}

void TfrmMain::edStepAddrChange(ui::TObject*) {
    NumberTextChanged(WizardNumberPanel(*this));
}

void TfrmMain::btStepOkClick(ui::TObject*) {
    ConfirmNumberChange(*this, WizardNumberPanel(*this));
}

void TfrmMain::btStepCancelClick(ui::TObject*) {
    AbandonNumberChange(WizardNumberPanel(*this));
}

void TfrmMain::Timer_RxPowerTimer(ui::TObject*) {
    if (ReadFailed(StatusExchange(DataByte(0), ReadStatus, FieldSupplyVoltage))) {
        edStepRxPower->SetText(""); // not the last value: nothing is known of the supply now
    } else {
        // A code past the table may be a supply above the table's 40 V: no value, abnormal.
        const auto [volts, known] = ReadSensor([](const BREVTALVO1& sensor) {
            return std::pair{sensor.SupplyVoltage, sensor.SupplyKnown};
        });
        edStepRxPower->SetText(known ? FormatFloat("0", volts) : "");
        const bool normal = known && volts >= LowestNormalSupply && volts <= HighestNormalSupply;
        shStatus->Brush().SetColor(normal ? ColourGreen : ColourYellow);
        lbStatus->SetCaption(normal ? texts::TxtSupplyNormal : texts::TxtSupplyAbnormal);
    }
    CentreStatusLabel(*this);
}

void TfrmMain::Timer_ReqIDTimer(ui::TObject*) {
    std::array<std::uint8_t, 8> reply{};
    std::uint16_t address = 0;
    const int result = IdentifyCurrent(reply, address);
    // Once the polling thread runs, it keeps the line and shows what it loses. Before that (the
    // setup question, wizard steps 1, 3 and 4) this identify is the screen's read of the sensor.
    if (Workflow.main.InfoThread != nullptr && Workflow.main.InfoThread->Started()) {
        return;
    }
    const bool wasLost = GreyedChannels.has_value();
    if (!ReadFailed(result) && wasLost && Workflow.main.WizardStep == 3) {
        ShowLetter(*this); // the letter step's bar and text, as before the loss
        CentreStatusLabel(*this);
    }
}

void TfrmMain::cbStepSpeedChange(ui::TObject*) {
    const int item = cbStepSpeed->ItemIndex();
    if (item >= 0 && item <= 2) {
        // The inverse of SelectSpeedItem: item 0 stores speed 2. With no item selected (-1) the
        // stored speed stays and is written out again.
        SensorExchange([item](BREVTALVO1& sensor) { sensor.Speed = 2 - item; });
    }
    StatusExchange(
        [](const BREVTALVO1& sensor) { return ConfigByte(sensor.Threshold, sensor.Speed, sensor.Mode); },
        WriteConfig, FieldLevel | FieldMode | FieldSpeed);
}
