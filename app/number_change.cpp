// The change of the current sensor's number: the monitoring screen's panel and the rules the
// wizard's renumbering step shares with it.
#include "app/number_change.h"

#include "app/frm_main.h"
#include "app/line_exchange.h"
#include "app/text_conversion.h"
#include "app/workflow_state.h"
#include "link/bus_protocol.h"
#include "link/exchange_result.h"
#include "texts/text_variables.h"
#include "ui/application.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int BusNumbers = 32;
constexpr int HighestNumber = BusNumbers - 1;
constexpr int EditingPromptSize = 10;
constexpr int EditingPromptWidth = 150;
constexpr int IdlePromptHeight = 18;
constexpr int IdlePromptWidth = 121;
constexpr int IdlePromptLeft = 44;
constexpr char16_t Backspace = 8;

// The prompt and the edit back where the change found them, unless a layout run since then has
// placed them for the idle look already (they no longer stand raised together): then those places
// stand, as after a resize the old ones would be wrong.
void PutBack(const NumberChangePanel& panel) {
    RaisedPlaces& places = *panel.Places;
    if (places.PromptTop && places.NumberTop &&
        panel.Prompt->Top() == *places.PromptTop - panel.PromptRaise &&
        panel.Number->Top() == *places.NumberTop - panel.NumberRaise) {
        panel.Prompt->SetTop(*places.PromptTop);
        panel.Number->SetTop(*places.NumberTop);
    }
    places = {};
}

// The edit of the idle panel shows the sensor's current number.
void ShowCurrentNumber(const NumberChangePanel& panel) {
    panel.Number->SetText(std::to_string(CurrentAddress()));
}

// Back to the idle look; the edit keeps its text unless showNumber.
void RestorePanel(const NumberChangePanel& panel, bool showNumber) {
    panel.Ok->Hide();
    panel.Cancel->Hide();
    panel.Change->Show();
    panel.Prompt->Font().SetHeight(IdlePromptHeight);
    panel.Prompt->SetWidth(IdlePromptWidth);
    panel.Prompt->SetLeft(IdlePromptLeft);
    panel.Prompt->SetCaption(texts::TxtCurrentNumber);
    if (panel.Places != nullptr) {
        PutBack(panel);
    }
    panel.Number->SetEnabled(false);
    if (showNumber) {
        ShowCurrentNumber(panel);
    }
}

// The numbers the items of cbAddress hold; only bus numbers have a flag.
std::array<bool, BusNumbers> NumbersInUse(const ui::TsComboBox& combo) {
    std::array<bool, BusNumbers> inUse{};
    for (const std::string& item : combo.Items().Items()) {
        const std::int32_t number = StrToInt(DeleteFirst(item, 2));
        if (IsSensorNumber(number)) {
            inUse[static_cast<std::size_t>(number)] = true;
        }
    }
    return inUse;
}

// What the edit shows after a refusal. The selected item, not the text of the combo, which may
// have been typed over; with no item selected, the current number.
std::string NumberAfterRefusal(const NumberChangePanel& panel) {
    const ui::TsComboBox& combo = *panel.Shown;
    if (!panel.ShowsSelectedItem) {
        return DeleteFirst(combo.Text(), 2);
    }
    const int index = combo.ItemIndex();
    if (index < 0 || index >= combo.Items().Count()) {
        return std::to_string(CurrentAddress());
    }
    return DeleteFirst(combo.Items()[index], 2);
}

// The new number as ParamAddress to the current one; the sensor answers under the new number
// from the moment it confirms, so the address changes in the same hold. The address afterwards.
std::uint16_t WriteNumber(std::int32_t number) {
    return SensorExchange([number](BREVTALVO1& sensor) {
        std::array<std::uint8_t, 8> reply{};
        if (sensor.WriteParameter(sensor.Address, ParamAddress, static_cast<std::uint8_t>(number),
                                  reply.data()) == ExchangeOk) {
            sensor.Address = static_cast<std::uint16_t>(number);
        }
        return sensor.Address;
    });
}

} // namespace

NumberChangePanel MonitoringNumberPanel(TfrmMain& form) {
    NumberChangePanel panel;
    panel.Prompt = form.lbAddr2;
    panel.Number = form.edAddr;
    panel.Change = form.btChangeAddr;
    panel.Ok = form.btOk;
    panel.Cancel = form.btCancel;
    panel.PromptLeftEditing = 18;
    panel.FocusNumber = true;
    panel.Shown = form.cbAddress;
    panel.ShowsSelectedItem = true;
    panel.Combos = {form.cbAddress};
    panel.Shows = {form.edAddr};
    return panel;
}

NumberChangePanel WizardNumberPanel(TfrmMain& form) {
    NumberChangePanel panel;
    panel.Prompt = form.lbStepAddr2;
    panel.Number = form.edStepAddr;
    panel.Change = form.btStepChangeAddr;
    panel.Ok = form.btStepOk;
    panel.Cancel = form.btStepCancel;
    panel.PromptLeftEditing = 30;
    panel.PromptRaise = 10;
    panel.NumberRaise = 5;
    panel.Places = &form.StepNumberPlaces;
    panel.ConfirmShowsNumber = true;
    panel.Shown = form.cbStepAddress;
    panel.Combos = {form.cbAddress, form.cbStepAddress};
    panel.Shows = {form.edStepAddr, form.edAddr};
    return panel;
}

void BeginNumberChange(const NumberChangePanel& panel) {
    panel.Ok->Show();
    panel.Cancel->Show();
    panel.Change->Hide();
    panel.Prompt->Font().SetSize(EditingPromptSize);
    panel.Prompt->SetWidth(EditingPromptWidth);
    panel.Prompt->SetLeft(panel.PromptLeftEditing);
    panel.Prompt->SetCaption(texts::TxtCurrentNumberIs + std::to_string(CurrentAddress()) +
                             texts::TxtEnterNewNumber);
    if (panel.Places != nullptr) {
        panel.Places->PromptTop = panel.Prompt->Top();
        panel.Places->NumberTop = panel.Number->Top();
    }
    panel.Prompt->SetTop(panel.Prompt->Top() - panel.PromptRaise);
    panel.Number->SetTop(panel.Number->Top() - panel.NumberRaise);
    panel.Number->SetEnabled(true);
    if (panel.FocusNumber) {
        panel.Number->SetFocus();
    }
    panel.Number->SetText("");
    panel.Ok->SetEnabled(false);
}

void NumberTextChanged(const NumberChangePanel& panel) {
    const std::string text = panel.Number->Text();
    if (text.empty()) {
        panel.Ok->SetEnabled(false);
        return;
    }
    panel.Ok->SetEnabled(true);
    LimitTypedNumber(*panel.Number);
}

void AbandonNumberChange(const NumberChangePanel& panel) {
    RestorePanel(panel, true);
}

void ConfirmNumberChange(TfrmMain& form, const NumberChangePanel& panel) {
    const std::string text = panel.Number->Text();
    // Idle before any check, so that every outcome ends there.
    RestorePanel(panel, panel.ConfirmShowsNumber);
    const std::array<bool, BusNumbers> inUse = NumbersInUse(*form.cbAddress);
    if (text.empty()) {
        ui::Application.MessageBox(texts::TxtEmptyValue);
        return;
    }
    // Above 31 is 31, as the edit makes it. Pasted text that is no number goes to the error box,
    // and the idle panel shows the current number, not that text.
    std::int32_t number = 0;
    try {
        number = std::min(StrToIntClamped(text), HighestNumber);
    } catch (const EConvertError&) {
        ShowCurrentNumber(panel);
        throw;
    }
    if (IsSensorNumber(number) && inUse[static_cast<std::size_t>(number)]) {
        ui::Application.MessageBox(texts::TxtAddressInUse);
        panel.Number->SetText(NumberAfterRefusal(panel));
        return;
    }
    const std::uint16_t current = CurrentAddress();
    for (ui::TsComboBox* combo : panel.Combos) {
        RemoveNumberItems(*combo, current);
    }
    std::uint16_t address = 0;
    // Only a bus number other than the default 0 is ever sent: a pasted negative number is
    // refused as 0 is.
    if (number >= 1 && number <= HighestNumber) {
        address = WriteNumber(number);
        // The sensor answers under its new number from now on: the status bar says which.
        if (address == number) {
            form.StatusBar1->Panels()[2].SetText(texts::TxtUniqueNumber + std::to_string(address));
        }
    } else {
        ui::Application.MessageBox(texts::TxtEnterNonZero);
        address = CurrentAddress();
    }
    for (ui::TsComboBox* combo : panel.Combos) {
        combo->SetItemIndex(combo->Items().Add(NumberItem(address)));
    }
    for (ui::TsEdit* edit : panel.Shows) {
        edit->SetText(std::to_string(address));
    }
}

void FilterNumberKey(char16_t& key) {
    if ((key < u'0' || key > u'9') && key != Backspace) {
        key = 0;
    }
}

void LimitTypedNumber(ui::TsEdit& edit) {
    if (StrToIntClamped(edit.Text()) > HighestNumber) {
        edit.SetText(std::to_string(HighestNumber));
    }
}

bool IsSensorNumber(std::int32_t number) {
    return number >= 0 && number < BusNumbers;
}

std::uint16_t CurrentAddress() {
    return SensorExchange([](BREVTALVO1& sensor) { return sensor.Address; });
}

std::string NumberItem(std::uint16_t address) {
    return "  " + std::to_string(address);
}

void RemoveNumberItems(ui::TsComboBox& combo, std::uint16_t address) {
    const std::string item = NumberItem(address);
    for (int i = combo.Items().Count() - 1; i >= 0; --i) {
        if (combo.Items()[i] == item) {
            combo.Items().Delete(i);
        }
    }
}

void TfrmMain::btChangeAddrClick(ui::TObject*) {
    BeginNumberChange(MonitoringNumberPanel(*this));
}

void TfrmMain::edAddrChange(ui::TObject*) {
    NumberTextChanged(MonitoringNumberPanel(*this));
}

void TfrmMain::btCancelClick(ui::TObject*) {
    AbandonNumberChange(MonitoringNumberPanel(*this));
}

void TfrmMain::btOkClick(ui::TObject*) {
    ConfirmNumberChange(*this, MonitoringNumberPanel(*this));
}

void TfrmMain::edAddrKeyPress(ui::TObject*, char16_t& key) {
    FilterNumberKey(key);
}
