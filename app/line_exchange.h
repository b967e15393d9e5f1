#pragma once

#include "app/workflow_state.h"
#include "platform/semaphore.h"

#include <utility>

// One exchange with the sensor line: InfoSemaphore is held from before the request's fields are
// read from Sensor until what the reply gives is stored back, and for nothing else. exchange is
// called with Sensor and returns what the caller wants back (usually the exchange result).
template <class Exchange> auto SensorExchange(Exchange&& exchange) {
    platform::SemaphoreGuard hold(*InfoSemaphore);
    return std::forward<Exchange>(exchange)(*Sensor);
}
