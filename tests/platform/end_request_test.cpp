#include "platform/end_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>

namespace {

// Each end signal reaches the call once instead of ending the test process; a second one would
// end it, so the dispositions go back to the defaults afterwards.
TEST(EndRequestTest, EndSignalsReachTheCallOnItsOwnThread) {
    std::mutex mutex;
    std::condition_variable called;
    int calls = 0;
    platform::CallOnEndRequest([&] {
        std::lock_guard lock(mutex);
        ++calls;
        called.notify_all();
    });
    int expected = 0;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ASSERT_EQ(::raise(signal), 0);
        ++expected;
        std::unique_lock lock(mutex);
        EXPECT_TRUE(called.wait_for(lock, std::chrono::seconds(10), [&] { return calls == expected; }))
            << signal;
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "the next one ends the process";
    }
    platform::CallOnEndRequest({});
}

// A program entry run again in the same process (a test after a test) arms the signals again; an
// empty call gives them back their usual effect.
TEST(EndRequestTest, EachCallArmsTheSignalsAgainAndAnEmptyOneDisarmsThem) {
    std::mutex mutex;
    std::condition_variable called;
    int calls = 0;
    const auto count = [&] {
        std::lock_guard lock(mutex);
        ++calls;
        called.notify_all();
    };
    const auto handler = [](int signal) {
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        return now.sa_handler;
    };
    for (int round = 1; round <= 2; ++round) {
        platform::CallOnEndRequest(count);
        ASSERT_NE(handler(SIGTERM), SIG_DFL) << "round " << round;
        ASSERT_EQ(::raise(SIGTERM), 0);
        std::unique_lock lock(mutex);
        EXPECT_TRUE(called.wait_for(lock, std::chrono::seconds(10), [&] { return calls == round; }));
    }
    platform::CallOnEndRequest(count);
    platform::CallOnEndRequest({});
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        EXPECT_EQ(handler(signal), SIG_DFL) << signal;
    }
}

} // namespace
