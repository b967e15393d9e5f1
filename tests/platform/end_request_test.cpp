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

} // namespace
