/*
 * Packs and unpacks the bit fields of status register 35 and turns supply codes into volts. A
 * table must go through FillSupplyVoltageTable before any decoding uses it. DecodeStatusReading
 * then builds a plain StatusReading, and ApplyStatus copies the parts picked by a bit mask into
 * the sensor.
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
    // Nothing is masked, so speed and mode must stay within 0 to 3 and threshold within 0 to 15.
    // Threshold 5, speed 2, mode 1 give 80 + 8 + 1 = 89; a speed of 4 would raise the threshold by
    // one.
    return static_cast<std::uint8_t>(threshold * 16 + speed * 4 + mode);
}

void FillSupplyVoltageTable(VoltageTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Code 100 gives 255.49, stored as 255, that is 25.5 V.
        table[i] = static_cast<std::int32_t>(std::lround(70.01 + 1.8548 * static_cast<double>(i)));
    }
}

// Reads out[1] to out[4], so out must hold at least five bytes.
StatusReading DecodeStatusReading(const std::uint8_t* out, const VoltageTable& table) {
    const std::uint8_t config = out[StatusOutConfig];
    const std::uint8_t letterState = out[StatusOutLetterState];
    const std::uint8_t supplyCode = out[StatusOutSupply];
    StatusReading reading;
    // A byte of 43 (binary 101011) gives state 5 and letter 3.
    reading.State = static_cast<std::uint8_t>((letterState >> 3) & 7);
    reading.Letter = letterState & 7;
    reading.SupplyKnown = supplyCode < table.size();
    if (reading.SupplyKnown) {
        // Integer division drops the tenths: 255 becomes 25.0.
        reading.SupplyVoltage = static_cast<float>(table[supplyCode] / 10);
    }
    reading.Speed = (config >> 2) & 3;
    reading.Level = out[StatusOutLevel];
    reading.Mode = config & 3;
    reading.Threshold = static_cast<std::uint8_t>(config >> 4);
    return reading;
}

void ApplyStatus(BREVTALVO1& sensor, const StatusReading& reading, unsigned fields) {
    if (fields & FieldState) {
        sensor.State = reading.State;
    }
    if (fields & FieldLetter) {
        sensor.Letter = reading.Letter;
    }
    // A code past the table has no voltage: SupplyVoltage keeps the previous one, marked unknown.
    if (fields & FieldSupplyVoltage) {
        sensor.SupplyKnown = reading.SupplyKnown;
        if (reading.SupplyKnown) {
            sensor.SupplyVoltage = reading.SupplyVoltage;
        }
    }
    if (fields & FieldSpeed) {
        sensor.Speed = reading.Speed;
    }
    if (fields & FieldLevel) {
        sensor.Level = reading.Level;
    }
    if (fields & FieldMode) {
        sensor.Mode = reading.Mode;
    }
    if (fields & FieldThreshold) {
        sensor.Threshold = reading.Threshold;
    }
}

void DecodeStatus(BREVTALVO1& sensor, const std::uint8_t* out, const VoltageTable& table, unsigned fields) {
    // All fields are decoded whatever the mask; it limits only what is stored.
    ApplyStatus(sensor, DecodeStatusReading(out, table), fields);
}
