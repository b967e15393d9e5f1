#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

inline constexpr std::uint32_t Infinite = 0xFFFFFFFF;

// A counting semaphore with the Windows rules: a count between 0 and a maximum, a wait that takes
// one unit or times out, and a release that fails (and changes nothing) when it would pass the maximum.
class Semaphore {
public:
    // Throws std::invalid_argument unless 0 <= initialCount <= maximumCount and maximumCount > 0.
    Semaphore(std::int32_t initialCount, std::int32_t maximumCount);
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // True when a unit was taken, false after timeoutMs (Infinite waits for ever).
    bool Wait(std::uint32_t timeoutMs = Infinite);
    // Adds count units; false when count is not positive or the maximum would be passed.
    // previousCount, when given, receives the count before a successful release.
    bool Release(std::int32_t count = 1, std::int32_t* previousCount = nullptr);

    std::int32_t Count() const;
    std::int32_t MaximumCount() const { return maximum; }

private:
    mutable std::mutex mutex;
    std::condition_variable available;
    std::int32_t count;
    const std::int32_t maximum;
};

// Takes one unit for its lifetime; Acquired() tells whether the wait succeeded.
class SemaphoreGuard {
public:
    explicit SemaphoreGuard(Semaphore& semaphore, std::uint32_t timeoutMs = Infinite)
        : semaphore(semaphore), acquired(semaphore.Wait(timeoutMs)) {}
    ~SemaphoreGuard() {
        if (acquired) {
            semaphore.Release();
        }
    }
    SemaphoreGuard(const SemaphoreGuard&) = delete;
    SemaphoreGuard& operator=(const SemaphoreGuard&) = delete;

    bool Acquired() const { return acquired; }

private:
    Semaphore& semaphore;
    bool acquired;
};

} // namespace platform
