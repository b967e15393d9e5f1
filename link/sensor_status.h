#pragma once

#include <array>
#include <cstdint>

class BREVTALVO1;

// Positions in the six bytes a register-35 request hands back (out[n] is reply byte n + 2).
inline constexpr int StatusOutLevel = 1;
inline constexpr int StatusOutConfig = 2;      // ConfigByte
inline constexpr int StatusOutLetterState = 3; // bits 0-2 letter, bits 3-5 state
inline constexpr int StatusOutSupply = 4;      // supply-voltage code
inline constexpr int IdentifyOutModel = 1;

enum SensorMode : std::int32_t {
    ModeDuty = 0,
    ModeIRAdjust = 1,
    ModeAdjust = 2,
    ModeThreshold = 3,
};

// Sensor state 6: the displays keep what they show.
inline constexpr std::uint8_t StateUnchanged = 6;

// Model codes of the identify reply that mark a sensor of the series.
enum ModelCode : std::uint8_t {
    ModelCode50 = 25,
    ModelCode100 = 26,
    ModelCode200 = 47,
};
enum class SensorModel { None, Model50, Model100, Model200 };
SensorModel ModelOfCode(std::uint8_t modelCode);

// Threshold in bits 4-7, speed in bits 2-3, mode in bits 0-1.
std::uint8_t ConfigByte(std::uint8_t threshold, std::int32_t speed, std::int32_t mode);

// Supply voltages in tenths of a volt by supply-voltage code 0 to 179.
inline constexpr std::size_t SupplyVoltageCodes = 180;
using VoltageTable = std::array<std::int32_t, SupplyVoltageCodes>;
void FillSupplyVoltageTable(VoltageTable& table);

// The parts of a status reply a handler takes; FullStatus is the poll's and the selection's.
enum StatusField : unsigned {
    FieldState = 1u << 0,
    FieldLetter = 1u << 1,
    FieldSupplyVoltage = 1u << 2,
    FieldSpeed = 1u << 3,
    FieldLevel = 1u << 4,
    FieldMode = 1u << 5,
    FieldThreshold = 1u << 6,
    FullStatus = 0x7F,
};

// One register-35 reply, decoded. SupplyVoltage is in whole volts and 0 while SupplyKnown is false
// (a code past the table).
struct StatusReading {
    std::uint8_t State = 0;
    std::int32_t Letter = 0;
    float SupplyVoltage = 0.0f;
    bool SupplyKnown = true;
    std::int32_t Speed = 0;
    std::int32_t Level = 0;
    std::int32_t Mode = 0;
    std::uint8_t Threshold = 0;
};

// The decode of the six reply bytes alone; the sensor is not touched.
StatusReading DecodeStatusReading(const std::uint8_t* out, const VoltageTable& table);

// Stores the fields of reading named in fields into the sensor, in the fixed order state, letter,
// supply voltage, speed, level, mode, threshold. An unknown supply keeps the previous
// SupplyVoltage and clears SupplyKnown.
void ApplyStatus(BREVTALVO1& sensor, const StatusReading& reading, unsigned fields = FullStatus);

// The decode of a reply into the sensor: DecodeStatusReading, then ApplyStatus.
void DecodeStatus(BREVTALVO1& sensor, const std::uint8_t* out, const VoltageTable& table,
                  unsigned fields = FullStatus);
