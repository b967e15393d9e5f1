#include "platform/critical_section.h"
#include "platform/tick_count.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Re-entrant for its owner, as the Windows one: a handler that enters twice must not lock itself out.
TEST(CriticalSectionTest, OwnerMayEnterAgainOthersWait) {
    platform::CriticalSection section;
    std::atomic<bool> otherIn{false};
    std::thread other;
    {
        platform::CriticalSectionLock outer(section);
        platform::CriticalSectionLock inner(section);
        other = std::thread([&] {
            platform::CriticalSectionLock lock(section);
            otherIn = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(otherIn.load());
    }
    other.join();
    EXPECT_TRUE(otherIn.load());
}

TEST(TickCountTest, OffsetMovesTheCountAndItWraps) {
    platform::SetTickCountOffset(0);
    const std::uint32_t plain = platform::GetTickCount();
    platform::SetTickCountOffset(0u - plain - 5); // five milliseconds before the wrap
    const std::uint32_t before = platform::GetTickCount();
    platform::Sleep(20);
    const std::uint32_t after = platform::GetTickCount();
    platform::SetTickCountOffset(0);
    EXPECT_GE(before, 0xFFFFFFFFu - 100);
    EXPECT_LT(after, before); // wrapped past zero
    EXPECT_GE(static_cast<std::uint32_t>(after - before), 19u);
    EXPECT_LT(static_cast<std::uint32_t>(after - before), 1000u);
}

} // namespace
