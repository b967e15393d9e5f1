#pragma once

#include "app/line_exchange.h"
#include "link/brev_talvo1.h"
#include "link/bus_protocol.h"
#include "link/exchange_result.h"
#include "link/sensor_status.h"

#include <array>
#include <cstdint>

// The six reply bytes a register-35 request hands back, in a buffer of eight.
using StatusReplyBytes = std::array<std::uint8_t, 8>;

struct NothingAfter {
    void operator()(const BREVTALVO1&) const {}
};

// A register-35 request of sensor, inside the caller's hold; a WriteConfig notes the mode it sends.
inline int RequestStatusRegister(BREVTALVO1& sensor, std::uint8_t data, std::uint8_t subCommand,
                                 std::uint8_t* out) {
    if (subCommand == WriteConfig) {
        Workflow.line.ModeWritten = data & 3;
    }
    return sensor.RequestRegister(sensor.Address, StatusRegister, data, subCommand, out);
}

// One register-35 request to Sensor's address as one exchange: dataOf(Sensor) gives the data
// byte from Sensor's fields inside the hold, and on success the fields named are decoded from the
// reply into Sensor; then after(Sensor) runs (to copy fields out), still inside the hold. The
// reply bytes go to reply when given.
template <class DataOf, class After = NothingAfter>
int StatusExchange(DataOf dataOf, std::uint8_t subCommand, unsigned fields, StatusReplyBytes* reply = nullptr,
                   After after = {}) {
    return SensorExchange([&](BREVTALVO1& sensor) {
        StatusReplyBytes out{};
        const int result = RequestStatusRegister(sensor, dataOf(sensor), subCommand, out.data());
        if (result == ExchangeOk && fields != 0) {
            DecodeStatus(sensor, out.data(), Workflow.line.SupplyVoltageTable, fields);
        }
        after(static_cast<const BREVTALVO1&>(sensor));
        if (reply != nullptr) {
            *reply = out;
        }
        return result;
    });
}

// The data byte of a plain read.
inline auto DataByte(std::uint8_t data) {
    return [data](const BREVTALVO1&) { return data; };
}

// WriteConfig with Sensor's threshold and speed and the given mode.
inline auto ConfigWithMode(std::int32_t mode) {
    return [mode](const BREVTALVO1& sensor) { return ConfigByte(sensor.Threshold, sensor.Speed, mode); };
}

// WriteConfig with the given threshold code and Sensor's speed and mode.
inline auto ConfigWithThreshold(std::uint8_t threshold) {
    return [threshold](const BREVTALVO1& sensor) { return ConfigByte(threshold, sensor.Speed, sensor.Mode); };
}

// The mode bits of a reply's configuration byte.
inline std::int32_t ReplyMode(const StatusReplyBytes& reply) {
    return reply[StatusOutConfig] & 3;
}
