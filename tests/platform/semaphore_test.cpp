/*
 * Follows the count of a semaphore through waits, releases and scoped guards, reading it back
 * after the steps that matter. Zero-length waits keep most checks on one thread; the endless wait
 * needs a second thread to release it.
 */
#include "platform/semaphore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using platform::Infinite;
using platform::Semaphore;
using platform::SemaphoreGuard;

TEST(SemaphoreTest, CountStaysBetweenZeroAndMaximum) {
    Semaphore semaphore(1, 2);
    EXPECT_TRUE(semaphore.Wait(0));
    EXPECT_FALSE(semaphore.Wait(0));
    std::int32_t previous = -1;
    // The count is 0 here, and the release reports the count from before it added one.
    EXPECT_TRUE(semaphore.Release(1, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_TRUE(semaphore.Release());
    EXPECT_EQ(semaphore.Count(), 2);
    // Past the maximum the release fails and changes nothing.
    previous = -1;
    EXPECT_FALSE(semaphore.Release(1, &previous));
    EXPECT_EQ(previous, -1);
    EXPECT_EQ(semaphore.Count(), 2);
    EXPECT_FALSE(semaphore.Release(0));
    EXPECT_TRUE(semaphore.Wait(0));
    // The count is 1, and 1 + 2 would pass the maximum of 2. The release adds nothing, not even
    // the one that would fit.
    EXPECT_FALSE(semaphore.Release(2));
    EXPECT_EQ(semaphore.Count(), 1);
}

TEST(SemaphoreTest, RefusesCountsOutsideTheRules) {
    EXPECT_THROW(Semaphore(3, 2), std::invalid_argument);
    EXPECT_THROW(Semaphore(-1, 2), std::invalid_argument);
    EXPECT_THROW(Semaphore(0, 0), std::invalid_argument);
    EXPECT_NO_THROW(Semaphore(0, 1));
}

TEST(SemaphoreTest, WaitTimesOutAfterAboutItsTime) {
    Semaphore semaphore(0, 2);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(semaphore.Wait(30));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The bounds leave 1 ms of slack below the 30 ms asked for and a wide one above, as a busy
    // machine can wake the thread late.
    EXPECT_GE(elapsed, std::chrono::milliseconds(29));
    EXPECT_LT(elapsed, std::chrono::milliseconds(1000));
}

TEST(SemaphoreTest, InfiniteWaitEndsOnRelease) {
    Semaphore semaphore(0, 2);
    std::thread releaser([&semaphore] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        semaphore.Release();
    });
    EXPECT_TRUE(semaphore.Wait(Infinite));
    releaser.join();
    EXPECT_EQ(semaphore.Count(), 0);
}

TEST(SemaphoreTest, GuardGivesBackOnlyWhatItTook) {
    Semaphore semaphore(1, 2);
    {
        SemaphoreGuard guard(semaphore);
        EXPECT_TRUE(guard.Acquired());
        EXPECT_EQ(semaphore.Count(), 0);
        // The first guard holds the one count, so this one gives up after 10 ms. If it released
        // anyway, the count after the block would be 2.
        SemaphoreGuard second(semaphore, 10);
        EXPECT_FALSE(second.Acquired());
    }
    EXPECT_EQ(semaphore.Count(), 1);
}

} // namespace
