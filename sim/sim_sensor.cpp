/*
 * Plays one sensor: decides whether it hears a frame, acts on the request and builds the
 * eight-byte reply. Hears checks line format, length, CRC and address, and Answer relies on those
 * checks when it reads the frame. Requests can change the sensor's own Status, Address and
 * BaudRate, which then apply to the next frame. Every reply is sealed with its CRC last, once the
 * other bytes are in place.
 */
#include "sim/sim_sensor.h"

#include "link/brev_win32_base_port.h"
#include "link/bus_protocol.h"
#include "link/crc8.h"
#include "link/sensor_status.h"

namespace sim {

namespace {

constexpr std::uint8_t SensorByteSize = 8;
constexpr std::uint8_t SensorParity = 0;

std::uint8_t LevelFor(const SensorStatus& status, std::uint8_t subCommand) {
    switch (subCommand) {
    case ReadIRLevel:
        return status.IRLevel;
    case ReadMWLevel:
        return status.MWLevel;
    default: // ReadStatus and WriteConfig: the level the mode is adjusting
        return (status.Config & 3) == ModeIRAdjust ? status.IRLevel : status.MWLevel;
    }
}

bool KnownSubCommand(std::uint8_t subCommand) {
    return subCommand == ReadStatus || subCommand == WriteConfig || subCommand == ReadIRLevel ||
           subCommand == ReadMWLevel;
}

} // namespace

// The CRC covers all bytes but the last, which it overwrites, so length must be at least 1.
void SealFrame(std::uint8_t* frame, std::size_t length) {
    frame[length - 1] = Crc8(frame, length - 1);
}

bool SimSensor::Hears(const std::vector<std::uint8_t>& frame, const LineFormat& format) const {
    if (format.BaudRate != BaudRate || format.ByteSize != SensorByteSize || format.Parity != SensorParity) {
        return false;
    }
    // The length is tested first, so that a frame that is too short never reaches the CRC and
    // back().
    if (frame.size() < IdentifyFrameLength || Crc8(frame.data(), frame.size() - 1) != frame.back()) {
        return false;
    }
    return frame[0] == Address || frame[0] == BroadcastAddress;
}

// State and Letter share one byte: State 5 and Letter 3 give 5 << 3 | 3 = 43. The masks keep each
// within three bits, and the final 0 holds the place of the CRC.
Reply SimSensor::StatusReply(std::uint8_t subCommand) const {
    Reply reply{Address,           ReplyRegisterRequest,
                Status.Spare,      LevelFor(Status, subCommand),
                Status.Config,     static_cast<std::uint8_t>((Status.State & 7) << 3 | (Status.Letter & 7)),
                Status.SupplyCode, 0};
    SealFrame(reply.data(), reply.size());
    return reply;
}

// Call it only with a frame that Hears accepted, as frame[1] is read without a length test.
std::optional<Reply> SimSensor::Answer(const std::vector<std::uint8_t>& frame) {
    const std::uint8_t function = frame[1];
    if (function == FunctionIdentify && frame.size() == IdentifyFrameLength) {
        Reply reply{Address, ReplyIdentify, 0, Model, 0, 0, 0, 0};
        SealFrame(reply.data(), reply.size());
        return reply;
    }
    if (frame.size() != RequestFrameLength) {
        return std::nullopt;
    }
    if (function == FunctionRegisterRequest) {
        const std::uint8_t reg = frame[2];
        const std::uint8_t subCommand = frame[4];
        if (reg != StatusRegister || !KnownSubCommand(subCommand)) {
            return std::nullopt;
        }
        if (subCommand == WriteConfig) {
            // Stored before the reply is built, so the reply carries the new configuration and the
            // level that its mode selects.
            Status.Config = frame[3];
        }
        return StatusReply(subCommand);
    }
    if (function == FunctionParameterWrite) {
        const std::uint8_t parameter = frame[2];
        const std::uint8_t value = frame[3];
        // The confirmation echoes the parameter and value and leaves from the old address.
        Reply reply{Address, ReplyParameterWrite, parameter, value, 0, 0, 0, 0};
        SealFrame(reply.data(), reply.size());
        // The reply is already sealed, so these changes do not alter it. BroadcastAddress is
        // confirmed but not taken as a sensor's own number, and other parameters are echoed
        // without changing anything.
        if (parameter == ParamAddress && value != BroadcastAddress) {
            Address = value;
        } else if (parameter == ParamBaudIndex) {
            BaudRate = BaudRateOf(value);
        }
        return reply;
    }
    return std::nullopt;
}

} // namespace sim
