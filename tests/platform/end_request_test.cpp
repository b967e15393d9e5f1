#include "platform/end_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Calls counted on the watcher's thread, waited for on the test's.
class Calls {
public:
    std::function<void()> Call() {
        return [this] {
            std::lock_guard lock(mutex);
            ++count;
            called.notify_all();
        };
    }
    bool WaitFor(int n) {
        std::unique_lock lock(mutex);
        return called.wait_for(lock, std::chrono::seconds(10), [&] { return count >= n; });
    }
    int Count() {
        std::lock_guard lock(mutex);
        return count;
    }

private:
    std::mutex mutex;
    std::condition_variable called;
    int count = 0;
};

void (*Handler(int signal))(int) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

constexpr int EndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The first request of each kind reaches the call on its own thread. Requests that follow, of every
// kind, are the same end: the process lives on (the end must not be cut short by the default
// action) and the call does not run again. A later call waits for a first request anew.
TEST(EndRequestTest, FirstRequestReachesTheCallAndRepeatsAreTheSameEnd) {
    for (const int first : EndSignals) {
        Calls ends;
        platform::CallOnEndRequest(ends.Call());
        ASSERT_EQ(::raise(first), 0);
        ASSERT_TRUE(ends.WaitFor(1)) << first;
        for (const int again : EndSignals) {
            ASSERT_EQ(::raise(again), 0);
            EXPECT_NE(Handler(again), SIG_DFL) << again;
        }
        // The repeats were sent before the next call: not a first request for it either.
        Calls next;
        platform::CallOnEndRequest(next.Call());
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(next.WaitFor(1));
        // Once this one has come, every request before it has been read.
        Calls last;
        platform::CallOnEndRequest(last.Call());
        ASSERT_EQ(::raise(SIGHUP), 0);
        ASSERT_TRUE(last.WaitFor(1));
        EXPECT_EQ(ends.Count(), 1) << first;
        EXPECT_EQ(next.Count(), 1) << first;
    }
    platform::CallOnEndRequest({});
}

// A program entry run again in the same process (a test after a test) arms the signals again; an
// empty call gives them back their usual effect.
TEST(EndRequestTest, EachCallArmsTheSignalsAgainAndAnEmptyOneDisarmsThem) {
    Calls calls;
    for (int round = 1; round <= 2; ++round) {
        platform::CallOnEndRequest(calls.Call());
        ASSERT_NE(Handler(SIGTERM), SIG_DFL) << "round " << round;
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(calls.WaitFor(round));
    }
    platform::CallOnEndRequest(calls.Call());
    platform::CallOnEndRequest({});
    for (const int signal : EndSignals) {
        EXPECT_EQ(Handler(signal), SIG_DFL) << signal;
    }
}

// An end that never finishes (a line that hangs the teardown) is cut at the deadline, two seconds
// after the first request, with a status; the repeats do not end it sooner or by a signal.
TEST(EndRequestDeathTest, AnEndThatNeverFinishesIsCutAtTheDeadlineWithAStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Clock::time_point start = Clock::now();
    EXPECT_EXIT(
        {
            platform::CallOnEndRequest([] {});
            ::raise(SIGTERM);
            ::raise(SIGINT);
            ::raise(SIGTERM);
            // Far past the deadline, which ends the process first.
            std::this_thread::sleep_for(std::chrono::seconds(60));
            std::_Exit(99);
        },
        ::testing::ExitedWithCode(platform::EndDeadlineStatus), "The end took too long");
    const auto took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::seconds(2));
    EXPECT_LT(took, std::chrono::seconds(15));
}

} // namespace
