#include "app/frm_new_addr.h"

#include "app/frm_main.h"
#include "app/line_exchange.h"
#include "app/number_change.h"
#include "app/text_conversion.h"
#include "app/workflow_state.h"
#include "link/bus_protocol.h"
#include "link/exchange_result.h"

#include <algorithm>
#include <array>
#include <string>

TfrmNewAddr* frmNewAddr = nullptr;

namespace {

// The prompt by the language read at start, in the dialog's own numbering.
struct PromptOfLanguage {
    std::int32_t Language;
    const char* Prompt;
};
constexpr std::array<PromptOfLanguage, 4> PromptTable{{
    {0, "Введите логический номер"},
    {1, "Enter a new address"},
    {2, "Geben Sie die Einheitsadresse"},
    {3, "Geben Sie die Einheitsadresse"},
}};
constexpr const char* OtherPrompt = "Enter a new addressр";

// Parameter 3 with value 0 is what the dialog sends for the number 0.
constexpr std::uint8_t ParamDefaultNumber = 3;

} // namespace

TfrmNewAddr::TfrmNewAddr(ui::TComponent* owner) : TfrmNewAddrDesign(owner) {}

void TfrmNewAddr::FormCreate(ui::TObject*) {
    const auto found = std::find_if(PromptTable.begin(), PromptTable.end(), [](const PromptOfLanguage& p) {
        return p.Language == Workflow.main.StartLanguage;
    });
    lbNewAddr->SetCaption(found == PromptTable.end() ? OtherPrompt : found->Prompt);
}

void TfrmNewAddr::FormClose(ui::TObject*, ui::TCloseAction& action) {
    action = ui::caFree;
    if (frmNewAddr == this) {
        frmNewAddr = nullptr;
    }
}

void TfrmNewAddr::edNewAddrChange(ui::TObject*) {
    // An emptied edit waits for the next digit.
    if (!edNewAddr->Text().empty()) {
        LimitTypedNumber(*edNewAddr);
    }
}

void TfrmNewAddr::edNewAddrKeyPress(ui::TObject*, char16_t& key) {
    FilterNumberKey(key);
}

void TfrmNewAddr::bitbtOKClick(ui::TObject*) {
    if (frmMain == nullptr || edNewAddr->Text().empty()) {
        return;
    }
    // Only a sensor number is sent: a pasted -1 would go out as 255 and reach every sensor.
    const std::int32_t number = StrToIntClamped(edNewAddr->Text());
    if (!IsSensorNumber(number)) {
        return;
    }
    ui::TsComboBox& combo = *frmMain->cbAddress;
    RemoveNumberItems(combo, CurrentAddress());
    // The number changes only when the sensor confirms, the 0 as any other.
    const std::uint16_t address = SensorExchange([number](BREVTALVO1& sensor) {
        std::array<std::uint8_t, 8> reply{};
        const int result = number == 0
                               ? sensor.WriteParameter(sensor.Address, ParamDefaultNumber, 0, reply.data())
                               : sensor.WriteParameter(sensor.Address, ParamAddress,
                                                       static_cast<std::uint8_t>(number), reply.data());
        if (result == ExchangeOk) {
            sensor.Address = static_cast<std::uint16_t>(number);
        }
        return sensor.Address;
    });
    combo.SetItemIndex(combo.Items().Add(NumberItem(address)));
}
