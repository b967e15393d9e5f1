/*
 * Makes a 32-bit millisecond tick from the steady clock, or from a held reading, and adds the test
 * offset to it.
 */
#include "platform/tick_count.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {

namespace {
std::atomic<std::uint32_t> tickOffset{0};
std::atomic<bool> tickHeld{false};
std::atomic<std::uint32_t> heldTick{0};

std::uint32_t SteadyMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}
} // namespace

std::uint32_t GetTickCount() {
    const std::uint32_t base = tickHeld.load() ? heldTick.load() : SteadyMs();
    // Unsigned addition wraps: a base of 0xFFFFFFF0 with an offset of 0x20 gives 0x10.
    return base + tickOffset.load(std::memory_order_relaxed);
}

void HoldTickCount(bool held) {
    // Stored before the flag, so a caller that sees the hold also finds its reading.
    heldTick = SteadyMs();
    tickHeld = held;
}

void Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetTickCountOffset(std::uint32_t offset) {
    tickOffset.store(offset, std::memory_order_relaxed);
}

} // namespace platform
