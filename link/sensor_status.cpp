/*
 * Translates between the packed bytes of the status register and the sensor's fields. ConfigByte
 * packs threshold, speed and mode in the layout that DecodeStatus unpacks, so the two must change
 * together. DecodeStatus expects a voltage table already filled by FillSupplyVoltageTable, and
 * leaves the fields outside its mask as they were.
 */
#include "link/sensor_status.h"

#include "link/brev_talvo1.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr std::array<std::pair<ModelCode, SensorModel>, 3> Models{{
    {ModelCode50, SensorModel::Model50},
    {ModelCode100, SensorModel::Model100},
    {ModelCode200, SensorModel::Model200},
}};

} // namespace

SensorModel ModelOfCode(std::uint8_t modelCode) {
    const auto found = std::find_if(Models.begin(), Models.end(),
                                    [modelCode](const auto& m) { return m.first == modelCode; });
    return found == Models.end() ? SensorModel::None : found->second;
}

std::uint8_t ConfigByte(std::uint8_t threshold, std::int32_t speed, std::int32_t mode) {
    // Nothing is masked: threshold must lie in 0 to 15, speed and mode in 0 to 3, or they spill
    // into neighbouring bits. Threshold 5, speed 2, mode 1 give 80 + 8 + 1 = 89.
    return static_cast<std::uint8_t>(threshold * 16 + speed * 4 + mode);
}

void FillSupplyVoltageTable(VoltageTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Code 100 gives 70.01 + 185.48 = 255.49, stored as 255 tenths.
        table[i] = static_cast<std::int32_t>(std::lround(70.01 + 1.8548 * static_cast<double>(i)));
    }
}

void DecodeStatus(BREVTALVO1& sensor, const std::uint8_t* out, const VoltageTable& table, unsigned fields) {
    const std::uint8_t config = out[StatusOutConfig];
    const std::uint8_t letterState = out[StatusOutLetterState];
    const std::uint8_t supplyCode = out[StatusOutSupply];
    if (fields & FieldState) {
        // A byte of 43 holds state 5 and letter 3.
        sensor.State = static_cast<std::uint8_t>((letterState >> 3) & 7);
    }
    if (fields & FieldLetter) {
        sensor.Letter = letterState & 7;
    }
    // A code past the table has no voltage: SupplyVoltage keeps the previous one, marked unknown.
    if (fields & FieldSupplyVoltage) {
        sensor.SupplyKnown = supplyCode < table.size();
        if (sensor.SupplyKnown) {
            // The integer division drops the tenths: 255 becomes 25 volts.
            sensor.SupplyVoltage = static_cast<float>(table[supplyCode] / 10);
        }
    }
    if (fields & FieldSpeed) {
        sensor.Speed = (config >> 2) & 3;
    }
    if (fields & FieldLevel) {
        sensor.Level = out[StatusOutLevel];
    }
    if (fields & FieldMode) {
        sensor.Mode = config & 3;
    }
    if (fields & FieldThreshold) {
        sensor.Threshold = static_cast<std::uint8_t>(config >> 4);
    }
}
