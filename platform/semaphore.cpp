/*
 * Keeps the count under one mutex: Wait sleeps on a condition variable until a unit is there to
 * take, Release adds units and wakes the sleepers.
 */
#include "platform/semaphore.h"

#include <chrono>
#include <stdexcept>

namespace platform {

Semaphore::Semaphore(std::int32_t initialCount, std::int32_t maximumCount)
    : count(initialCount), maximum(maximumCount) {
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        throw std::invalid_argument("semaphore count out of range");
    }
}

bool Semaphore::Wait(std::uint32_t timeoutMs) {
    std::unique_lock lock(mutex);
    const auto ready = [this] { return count > 0; };
    if (timeoutMs == Infinite) {
        available.wait(lock, ready);
    } else if (!available.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
        return false;
    }
    --count;
    return true;
}

bool Semaphore::Release(std::int32_t releaseCount, std::int32_t* previousCount) {
    {
        std::lock_guard lock(mutex);
        // Subtracting avoids the overflow that count + releaseCount could have. With maximum 5 and
        // count 3, a release of 3 is refused.
        if (releaseCount <= 0 || releaseCount > maximum - count) {
            return false;
        }
        if (previousCount != nullptr) {
            *previousCount = count;
        }
        count += releaseCount;
    }
    // One release may serve several waiters, so all wake; those that find no unit left wait on.
    available.notify_all();
    return true;
}

std::int32_t Semaphore::Count() const {
    std::lock_guard lock(mutex);
    return count;
}

} // namespace platform
