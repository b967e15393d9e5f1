#pragma once

#include "link/brev_win32_base_port.h"

#include <cstdint>

// A device on the sensor bus. Each request sends one frame through Port and reads one 8-byte
// reply; on success reply bytes 2 to 7 go to out[0..5] (out holds at least six bytes), on any
// failure out is left untouched. Results: 0, -1, -2 (bad CRC), -3 (wrong reply code).
class BREVMBDevice {
public:
    BREVMBDevice(std::uint16_t address, BREVWin32BasePort& port);
    virtual ~BREVMBDevice();
    BREVMBDevice(const BREVMBDevice&) = delete;
    BREVMBDevice& operator=(const BREVMBDevice&) = delete;
    // Hook for a concrete device; nothing calls it.
    virtual void Service() = 0;

    int Identify(std::uint16_t address, std::uint8_t* out);
    int RequestRegister(std::uint16_t address, std::uint8_t reg, std::uint8_t data, std::uint8_t subCommand,
                        std::uint8_t* out);
    int WriteParameter(std::uint16_t address, std::uint8_t parameter, std::uint8_t value, std::uint8_t* out);

    BREVWin32BasePort& Port; // not owned
    std::uint16_t Address;
    // Byte 0 of the last reply taken: the number of the sensor that answered, whichever was asked.
    std::uint8_t AnsweredBy = 0;
    std::uint8_t State = 0;
    std::int32_t Mode = 0;
    std::int32_t Letter = 0;
    float SupplyVoltage = 0.0f; // whole volts
    bool SupplyKnown = true;    // false while the last supply code lay past the voltage table
    std::int32_t Level = 0;
    std::int32_t ShownThreshold = 0;

private:
    int Exchange(std::uint8_t* frame, std::uint32_t length, std::uint8_t replyCode, std::uint8_t* out);
};
