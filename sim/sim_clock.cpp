/*
 * Computes the line's time as real time since the start plus skipped time, and waits for a moment
 * or jumps to it.
 */
#include "sim/sim_clock.h"

namespace sim {

SimClock::Duration SimClock::Now() const {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start) + Skipped();
}

bool SimClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, Duration t) {
    const Duration now = Now();
    if (now >= t) {
        return true;
    }
    if (virtualTime) {
        skippedUs += (t - now).count();
        return true;
    }
    // Skipped time is taken off the real deadline: for t = 5 s with 2 s skipped, this waits until
    // start + 3 s.
    cv.wait_until(lock, start + (t - Skipped()));
    return Now() >= t;
}

} // namespace sim
