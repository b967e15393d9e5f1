#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace sim {

// The clock of the simulated line: real time since its start, plus the time that waits skipped.
// In virtual mode a wait does not wait: the clock jumps to its end at once and the jump is added
// to Skipped, so a silent sensor's read time-out costs no real time but still shows in Now.
class SimClock {
public:
    using Duration = std::chrono::microseconds;

    Duration Now() const;
    Duration Skipped() const { return Duration(skippedUs.load()); }
    void SetVirtual(bool value) { virtualTime = value; }
    bool Virtual() const { return virtualTime; }

    // Lets the clock reach t. Real mode: waits on cv (lock held by the caller), returns early when
    // woken; virtual mode: jumps. True when t has been reached.
    bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, Duration t);

private:
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::atomic<std::int64_t> skippedUs{0};
    std::atomic<bool> virtualTime{false};
};

} // namespace sim
