#pragma once

#include "ui/controls.h"

#include <cstdint>
#include <string>
#include <vector>

class TfrmMain;
struct RaisedPlaces;

// One panel that gives the current sensor a new number: the monitoring screen's and the wizard's
// renumbering step follow the same rules and differ only in what this describes.
struct NumberChangePanel {
    ui::TsLabel* Prompt = nullptr;
    ui::TsEdit* Number = nullptr;
    ui::TsButton* Change = nullptr;
    ui::TsButton* Ok = nullptr;
    ui::TsButton* Cancel = nullptr;
    int PromptLeftEditing = 0;
    // Pixels the prompt and the edit move up while a number is being edited, and where they were.
    int PromptRaise = 0;
    int NumberRaise = 0;
    RaisedPlaces* Places = nullptr;
    bool FocusNumber = false;
    // Confirming puts the current number back into the edit before the checks, as abandoning does.
    bool ConfirmShowsNumber = false;
    // After a refusal the edit shows the number of this combo's selected item, or of its text.
    ui::TsComboBox* Shown = nullptr;
    bool ShowsSelectedItem = false;
    // The combos that hold the found numbers; the current number's item moves to their end.
    std::vector<ui::TsComboBox*> Combos;
    // The edits that show the number once a confirmation is through.
    std::vector<ui::TsEdit*> Shows;
};

NumberChangePanel MonitoringNumberPanel(TfrmMain& form);
NumberChangePanel WizardNumberPanel(TfrmMain& form);

void BeginNumberChange(const NumberChangePanel& panel);
void NumberTextChanged(const NumberChangePanel& panel);
void AbandonNumberChange(const NumberChangePanel& panel);
// The numbers in use are those of cbAddress's items.
void ConfirmNumberChange(TfrmMain& form, const NumberChangePanel& panel);

// Only the digits and Backspace get through; anything else becomes no key (0).
void FilterNumberKey(char16_t& key);
// A number above the highest sensor number in the edit, however long, becomes that number; text
// that is no number raises the conversion error.
void LimitTypedNumber(ui::TsEdit& edit);
// 0 to 31: the numbers a sensor can have on the bus.
bool IsSensorNumber(std::int32_t number);

// Sensor's address, read under the line's hold.
std::uint16_t CurrentAddress();
// The combo item of a sensor number: two blanks and the decimal number.
std::string NumberItem(std::uint16_t address);
// Every item of the number goes from the combo.
void RemoveNumberItems(ui::TsComboBox& combo, std::uint16_t address);
