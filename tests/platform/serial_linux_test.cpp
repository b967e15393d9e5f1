#include "platform/serial_device.h"
#include "pty_pair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>

namespace {

using platform::CommState;
using platform::CommTimeouts;
using platform::OpenSerialDevice;
using Clock = std::chrono::steady_clock;

using SerialLinuxTest = PtyPair;

// A pseudo-terminal keeps speed, stop bits and the parity kind; it drops PARENB and forces CS8 (the
// full mapping is checked without a terminal in serial_termios_test).
TEST_F(SerialLinuxTest, StateReachesTheTerminal) {
    auto device = OpenSerialDevice(Com7);
    ASSERT_NE(device, nullptr);
    struct Case {
        CommState State;
        speed_t Speed;
        tcflag_t ParityKind;
        bool TwoStopBits;
    };
    const Case cases[] = {
        {{1200, 8, 0, 0, true, true}, B1200, 0, false},
        {{19200, 8, 1, 2, true, true}, B19200, PARODD, true},
        {{9600, 8, 2, 0, false, true}, B9600, 0, false},
        {{2400, 8, 3, 1, true, true}, B2400, PARODD | CMSPAR, true}, // one and a half: two
        {{4800, 8, 4, 0, true, true}, B4800, CMSPAR, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(device->SetState(c.State)) << c.State.BaudRate;
        const termios tio = SlaveSettings();
        EXPECT_EQ(::cfgetospeed(&tio), c.Speed);
        EXPECT_EQ(tio.c_cflag & (PARODD | CMSPAR), c.ParityKind) << c.State.BaudRate;
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.TwoStopBits);
        EXPECT_EQ((tio.c_iflag & INPCK) != 0, c.State.ParityCheck);
        CommState back;
        ASSERT_TRUE(device->GetState(back));
        EXPECT_EQ(back.BaudRate, c.State.BaudRate);
        EXPECT_EQ(back.StopBits, c.State.StopBits == 0 ? 0 : 2);
        EXPECT_EQ(back.AbortOnError, c.State.AbortOnError);
    }
}

TEST_F(SerialLinuxTest, RefusedStateChangesNothing) {
    auto device = OpenSerialDevice(Com7);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->SetState({9600, 8, 0, 0, true, true}));
    EXPECT_FALSE(device->SetState({12345, 8, 1, 0, true, true}));
    EXPECT_FALSE(device->SetState({9600, 9, 1, 0, true, true}));
    EXPECT_FALSE(device->SetState({9600, 8, 5, 0, true, true}));
    EXPECT_FALSE(device->SetState({9600, 8, 1, 3, true, true}));
    const termios tio = SlaveSettings();
    EXPECT_EQ(::cfgetospeed(&tio), B9600);
    EXPECT_EQ(tio.c_cflag & PARODD, 0u);
}

// Every byte value passes both ways unchanged: no line editing, translation or flow control.
TEST_F(SerialLinuxTest, PassesEveryByteUnchanged) {
    auto device = OpenSerialDevice(Com7);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->SetTimeouts({100, 1, 100, 1, 100}));
    std::array<std::uint8_t, 256> bytes{};
    std::iota(bytes.begin(), bytes.end(), 0);

    std::uint32_t done = 0;
    ASSERT_TRUE(device->Write(bytes.data(), bytes.size(), done));
    EXPECT_EQ(done, bytes.size());
    std::array<std::uint8_t, 256> seen{};
    std::size_t got = 0;
    while (got < seen.size()) {
        pollfd entry{master, POLLIN, 0};
        ASSERT_EQ(::poll(&entry, 1, 1000), 1);
        const ssize_t n = ::read(master, seen.data() + got, seen.size() - got);
        ASSERT_GT(n, 0);
        got += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(seen, bytes);

    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    seen.fill(0);
    ASSERT_TRUE(device->Read(seen.data(), seen.size(), done));
    EXPECT_EQ(done, seen.size());
    EXPECT_EQ(seen, bytes);
}

TEST_F(SerialLinuxTest, ReadEndsAtTheTotalTimeoutWithWhatCame) {
    auto device = OpenSerialDevice(Com7);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->SetTimeouts({40, 1, 40, 1, 40}));
    const std::uint8_t three[] = {1, 2, 3};
    ASSERT_EQ(::write(master, three, 3), 3);
    std::array<std::uint8_t, 8> buffer{};
    std::uint32_t done = 99;
    const auto start = Clock::now();
    EXPECT_TRUE(device->Read(buffer.data(), 8, done)); // a time-out is not a failure of the call
    const auto elapsed = Clock::now() - start;
    EXPECT_EQ(done, 3u);
    EXPECT_GE(elapsed, std::chrono::milliseconds(39));
    EXPECT_LT(elapsed, std::chrono::milliseconds(400));
}

// The search waits out one time-out per silent number: it must never end early, and not late by
// more than a loaded machine's scheduling keeps a wake-up waiting. How close to the deadline it
// ends is a figure for the benchmarks (the search's silent number), not for this test. Best of
// three, as a busy machine only ever makes a wake-up later.
TEST_F(SerialLinuxTest, TotalTimeoutEndsAtItsDeadline) {
    auto device = OpenSerialDevice(Com7);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->SetTimeouts({0, 1, 392, 1, 40})); // 8 bytes: 400 ms
    auto best = std::chrono::nanoseconds::max();
    for (int i = 0; i < 3; ++i) {
        std::array<std::uint8_t, 8> buffer{};
        std::uint32_t done = 99;
        const auto start = Clock::now();
        EXPECT_TRUE(device->Read(buffer.data(), 8, done));
        const auto late = Clock::now() - start - std::chrono::milliseconds(400);
        EXPECT_EQ(done, 0u);
        EXPECT_GE(late, std::chrono::nanoseconds::zero());
        best = std::min<std::chrono::nanoseconds>(best, late);
    }
    EXPECT_LT(best, std::chrono::milliseconds(20));
}

// Bytes that keep coming closer than the interval keep the read going until the total time-out.
TEST_F(SerialLinuxTest, IntervalCountsFromTheLastByte) {
    auto device = OpenSerialDevice(Com7);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->SetTimeouts({60, 10, 0, 0, 0})); // interval 60, total 10 ms per byte
    std::thread line([this] {
        const std::uint8_t byte = 0x55;
        for (int i = 0; i < 3; ++i) {
            ::write(master, &byte, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    std::array<std::uint8_t, 20> buffer{};
    std::uint32_t done = 0;
    const auto start = Clock::now();
    EXPECT_TRUE(device->Read(buffer.data(), 20, done));
    const auto elapsed = Clock::now() - start;
    line.join();
    EXPECT_EQ(done, 3u);
    // Last byte at about 40 ms, then 60 ms of silence; the total limit (200 ms) is not reached.
    EXPECT_GE(elapsed, std::chrono::milliseconds(95));
    EXPECT_LT(elapsed, std::chrono::milliseconds(195));
}

TEST_F(SerialLinuxTest, SecondOpenOfABusyDeviceFails) {
    auto first = OpenSerialDevice(Com7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(OpenSerialDevice(Com7), nullptr);
    first.reset();
    EXPECT_NE(OpenSerialDevice(Com7), nullptr);
}

TEST_F(SerialLinuxTest, MissingDeviceFails) {
    ::setenv(platform::SerialMapVariable, "COM7=/dev/orvale-no-such-device", 1);
    EXPECT_EQ(OpenSerialDevice(Com7), nullptr);
    EXPECT_EQ(OpenSerialDevice("\\\\.\\COM8"), nullptr); // not in the map at all
    ::setenv(platform::SerialMapVariable, "COM7=/dev/null", 1);
    EXPECT_EQ(OpenSerialDevice(Com7), nullptr); // not a terminal
}

TEST_F(SerialLinuxTest, VanishedDeviceFailsEveryCall) {
    auto device = OpenSerialDevice(Com7);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->SetTimeouts({2000, 1, 2000, 1, 2000}));
    std::thread unplug([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        CloseMaster();
    });
    std::array<std::uint8_t, 8> buffer{};
    std::uint32_t done = 99;
    const auto start = Clock::now();
    EXPECT_FALSE(device->Read(buffer.data(), 8, done));
    const auto elapsed = Clock::now() - start;
    unplug.join();
    EXPECT_EQ(done, 0u);
    EXPECT_LT(elapsed, std::chrono::milliseconds(1000));
    EXPECT_FALSE(device->Write(buffer.data(), 8, done));
    EXPECT_FALSE(device->Read(buffer.data(), 8, done));
}

// A device that is missing or no terminal is named once on standard error, however often the
// search tries it; a terminal opens without a word.
TEST_F(SerialLinuxTest, DeviceThatIsMissingOrNoTerminalIsNamedOnce) {
    std::string folder = (std::filesystem::temp_directory_path() / "orvale-serial-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string file = folder + "/file";
    std::ofstream(file) << "not a line";
    std::filesystem::create_directory(folder + "/folder");
    std::filesystem::create_symlink("/dev/null", folder + "/null");
    std::filesystem::create_symlink(folder + "/gone", folder + "/dangling");
    constexpr const char* noTerminal = " is no terminal; the search passes it over\n";
    constexpr const char* missing = " does not exist\n";
    struct Case {
        const char* Port;
        std::string Device;
        const char* Named;
    };
    const Case cases[] = {
        {"COM8", file, noTerminal},
        {"COM9", folder + "/folder", noTerminal},
        {"COM10", folder + "/null", noTerminal},
        {"COM11", folder + "/missing", missing},
        {"COM12", folder + "/dangling", missing},
        {"COM13", file + "/below-a-file", missing},
    };
    std::string map = "COM7=" + slavePath;
    std::string expected;
    for (const auto& c : cases) {
        map += std::string(";") + c.Port + "=" + c.Device;
        expected += c.Port + (": " + c.Device) + c.Named;
    }
    ::setenv(platform::SerialMapVariable, map.c_str(), 1);

    testing::internal::CaptureStderr();
    for (int search = 0; search < 2; ++search) {
        for (const auto& c : cases) {
            EXPECT_EQ(OpenSerialDevice(std::string("\\\\.\\") + c.Port), nullptr) << c.Port;
        }
        EXPECT_NE(OpenSerialDevice(Com7), nullptr);
    }
    const std::string named = testing::internal::GetCapturedStderr();
    std::filesystem::remove_all(folder);

    EXPECT_EQ(named, expected);
}

} // namespace
