/*
 * Checks the replaceable function through which serial devices are opened. A test installs its own
 * opener, which hands out a dummy device and records the call, then opens a port and looks at what
 * was recorded. The opener is shared by the whole process, so each test puts the system's own back
 * with a null opener before its locals go.
 */
#include "platform/serial_device.h"
#include "platform/serial_map.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::SerialDevice;

// Reports success for each call and moves no bytes. The state and time-out getters leave the
// caller's structure as it was.
class NullDevice : public SerialDevice {
public:
    bool GetState(platform::CommState&) override { return true; }
    bool SetState(const platform::CommState&) override { return true; }
    bool GetTimeouts(platform::CommTimeouts&) override { return true; }
    bool SetTimeouts(const platform::CommTimeouts&) override { return true; }
    bool Purge(std::uint32_t) override { return true; }
    void ClearError() override {}
    // The assignment yields 0, so the comparison sets done and returns true in one step.
    bool Write(const std::uint8_t*, std::uint32_t, std::uint32_t& done) override { return (done = 0) == 0; }
    bool Read(std::uint8_t*, std::uint32_t, std::uint32_t& done) override { return (done = 0) == 0; }
};

TEST(SerialOpenerTest, InstalledOpenerIsUsedUntilRestored) {
    ::setenv(platform::SerialMapVariable, "", 1);
    std::vector<std::string> asked;
    auto previous =
        platform::SetSerialOpener([&asked](const std::string& path) -> std::unique_ptr<SerialDevice> {
            asked.push_back(path);
            return std::make_unique<NullDevice>();
        });
    // Empty means that no opener was installed before, which holds only while other tests in this
    // process restore the default.
    EXPECT_FALSE(previous);
    EXPECT_NE(platform::OpenSerialDevice("\\\\.\\COM3"), nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "\\\\.\\COM3");

    auto mine = platform::SetSerialOpener(nullptr);
    EXPECT_TRUE(mine);
    // The system's own opener: an empty device map has no COM3.
    EXPECT_EQ(platform::OpenSerialDevice("\\\\.\\COM3"), nullptr);
    EXPECT_EQ(asked.size(), 1u);
    ::unsetenv(platform::SerialMapVariable);
}

TEST(SerialOpenerTest, SwapsAndOpensFromManyThreads) {
    std::atomic<int> opened{0};
    const platform::SerialOpener opener = [&opened](const std::string&) -> std::unique_ptr<SerialDevice> {
        ++opened;
        return std::make_unique<NullDevice>();
    };
    // Installed before the threads start, so that an open that comes ahead of the first swap also
    // finds the counting opener.
    platform::SetSerialOpener(opener);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&opener, t] {
            for (int i = 0; i < 200; ++i) {
                // Threads 0 and 2 swap while threads 1 and 3 open.
                if (t % 2 == 0) {
                    platform::SetSerialOpener(opener);
                } else {
                    EXPECT_NE(platform::OpenSerialDevice("\\\\.\\COM1"), nullptr);
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The installed copy still refers to the local counter, so it must be taken out before the
    // test returns.
    platform::SetSerialOpener(nullptr);
    // Two opening threads with 200 rounds each give 400: no open was lost or fell through to the
    // system's opener during a swap.
    EXPECT_EQ(opened.load(), 400);
}

} // namespace
