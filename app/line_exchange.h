#pragma once

#include "app/workflow_state.h"
#include "link/bus_protocol.h"
#include "platform/semaphore.h"

#include <array>
#include <cstdint>
#include <utility>

// One exchange with the sensor line: InfoSemaphore is held from before the request's fields are
// read from Sensor until what the reply gives is stored back, and for nothing else. exchange is
// called with Sensor and returns what the caller wants back (usually the exchange result).
template <class Exchange> auto SensorExchange(Exchange&& exchange) {
    platform::SemaphoreGuard hold(*Workflow.line.InfoSemaphore);
    return std::forward<Exchange>(exchange)(*Workflow.line.Sensor);
}

// The speeds of the line: the search's, and the one every sensor is switched to after a find.
inline constexpr std::int32_t SearchBaudIndex = 0; // 1200 baud
inline constexpr std::int32_t SearchTimeoutMs = 300;
inline constexpr std::int32_t LineBaudIndex = 3; // 9600 baud
inline constexpr std::int32_t LineTimeoutMs = 150;

// Tells every sensor on the line the speed of baudIndex; the caller holds InfoSemaphore. Several
// sensors answer at once, so the result says little.
inline int BroadcastBaudIndex(BREVTALVO1& sensor, std::int32_t baudIndex) {
    std::array<std::uint8_t, 8> reply{};
    return sensor.WriteParameter(BroadcastAddress, ParamBaudIndex, static_cast<std::uint8_t>(baudIndex),
                                 reply.data());
}
