#pragma once

#include "sim/fault.h"
#include "sim/line_format.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

// What a sensor reports in its register-35 replies.
struct SensorStatus {
    std::uint8_t MWLevel = 0;      // level byte of ReadStatus, WriteConfig and ReadMWLevel
    std::uint8_t IRLevel = 0;      // level byte of ReadIRLevel, and of the status in IR adjustment
    std::uint8_t Config = 0;       // threshold << 4 | speed << 2 | mode; WriteConfig replaces it
    std::uint8_t Letter = 1;       // receiver letter 0 to 7
    std::uint8_t State = 0;        // sensor state 0 to 7
    std::uint8_t SupplyCode = 100; // supply-voltage code (100 is 25.5 V)
    std::uint8_t Spare = 0;        // reply byte 2, which the master does not read
};

using Reply = std::array<std::uint8_t, 8>;

// One sensor on the line. It takes a frame sent at its own speed, 8 data bits and no parity
// (the stop bits do not matter to a receiver), addressed to it or to 255, and answers as below.
struct SimSensor {
    std::uint8_t Address = 1;
    std::uint8_t Model = 26;
    std::uint32_t BaudRate = 1200;
    SensorStatus Status;
    FaultScript Faults;

    bool Hears(const std::vector<std::uint8_t>& frame, const LineFormat& format) const;
    // The clean reply to a request it hears, after acting on it: WriteConfig replaces the
    // configuration byte, ParamAddress renumbers, ParamBaudIndex changes the speed (the reply still
    // goes out at the old one). No reply to an unknown function, register or sub-command.
    std::optional<Reply> Answer(const std::vector<std::uint8_t>& frame);
    // The register-35 reply for a sub-command, from the status as it is.
    Reply StatusReply(std::uint8_t subCommand) const;
};

// The frame with its CRC-8 put into the last byte.
void SealFrame(std::uint8_t* frame, std::size_t length);

} // namespace sim
