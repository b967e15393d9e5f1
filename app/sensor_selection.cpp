// The status read of the chosen sensor and the choice of its number.
#include "app/frm_main.h"
#include "app/line_exchange.h"
#include "app/state_display.h"
#include "app/status_exchange.h"
#include "app/text_conversion.h"
#include "app/workflow_state.h"
#include "link/bus_protocol.h"
#include "link/exchange_result.h"
#include "link/sensor_status.h"
#include "platform/services/file_system.h"
#include "texts/text_variables.h"

#include <array>
#include <cmath>
#include <string>

namespace {

// The sensor numbers the combo offers are 0 to 31.
constexpr std::int32_t MaxSensorNumber = 31;

// What the display takes from Sensor, copied while the read holds the line.
struct StatusCopy {
    std::uint16_t Address = 0;
    std::uint8_t State = 0;
    std::int32_t Letter = 0;
    float SupplyVoltage = 0.0f;
    bool SupplyKnown = true;
    std::int32_t Speed = 0;
};

} // namespace

void TfrmMain::actOprosExecute(ui::TObject*) {
    StatusBar1->Panels()[1].SetText("COM " + std::to_string(Workflow.line.LineSettings.PortNumber));
    const std::uint16_t address = SensorExchange([](BREVTALVO1& sensor) { return sensor.Address; });
    edAddr->SetText(std::to_string(address));
    StatusBar1->Panels()[2].SetText(texts::TxtUniqueNumber + std::to_string(address));

    StatusCopy status;
    const int read = SensorExchange([&](BREVTALVO1& sensor) {
        std::array<std::uint8_t, 8> reply{};
        const int result =
            sensor.RequestRegister(sensor.Address, StatusRegister, 0, ReadStatus, reply.data());
        if (result == ExchangeOk) {
            DecodeStatus(sensor, reply.data(), Workflow.line.SupplyVoltageTable);
        }
        status = {sensor.Address,       sensor.State,       sensor.Letter,
                  sensor.SupplyVoltage, sensor.SupplyKnown, sensor.Speed};
        return result;
    });

    ShowStateRow(*this, SelectionStateRow(status.State));
    CentreChannelLabels(*this);
    edLetter->SetText(std::to_string(status.Letter));
    // No voltage for a code past the table, as in the polls' display.
    edRxPower->SetText(status.SupplyKnown ? std::to_string(std::lround(status.SupplyVoltage)) : "");
    if (status.Speed >= 0 && status.Speed <= 2) {
        cbSpeed->SetItemIndex(2 - status.Speed);
    }
    if (read == ExchangeOk) {
        // Back on duty, with the threshold and speed the sensor has.
        SensorExchange([](BREVTALVO1& sensor) {
            std::array<std::uint8_t, 8> reply{};
            const int result = RequestStatusRegister(
                sensor, ConfigByte(sensor.Threshold, sensor.Speed, ModeDuty), WriteConfig, reply.data());
            if (result == ExchangeOk) {
                sensor.Level = reply[StatusOutLevel];
            }
            return result;
        });
    }
}

void TfrmMain::cbChange2Execute(ui::TObject*) {
    DefocusControl(cbAddress, false);
    const std::int32_t number = StrToInt(DeleteFirst(cbAddress->Text(), 2));
    // A typed number that is no sensor number (255 or -1 would reach every sensor at once) leaves
    // the sensor as it is.
    if (number < 0 || number > MaxSensorNumber) {
        return;
    }
    const auto address = static_cast<std::uint16_t>(number);
    // Under the hold, so that a poll never goes to a half-changed address.
    SensorExchange([address](BREVTALVO1& sensor) { sensor.Address = address; });
    if (Workflow.main.SensorFound) {
        actOpros->Execute();
    }
}

void TfrmMain::Timer4Timer(ui::TObject*) {
    Workflow.main.SoundReady = true;
    Timer4->SetEnabled(false);
}

void TfrmMain::sbtSoundClick(ui::TObject*) {
    CloseLanguagePanel();
    // A glyph file that is missing leaves the glyph; the switch goes all the same.
    const std::string& glyph = Workflow.main.SoundOn ? SoundOffGlyphFile : SoundOnGlyphFile;
    if (platform::FileExists(platform::NativePath(glyph))) {
        sbtSound->Glyph().LoadFromFile(glyph);
    }
    Workflow.main.SoundOn = !Workflow.main.SoundOn;
}

void TfrmMain::cbSpeedChange(ui::TObject*) {
    const int item = cbSpeed->ItemIndex();
    StatusExchange(
        [item](BREVTALVO1& sensor) {
            if (item >= 0 && item <= 2) {
                sensor.Speed = 2 - item;
            }
            return ConfigByte(sensor.Threshold, sensor.Speed, sensor.Mode);
        },
        WriteConfig, FieldLevel | FieldMode | FieldSpeed);
}
