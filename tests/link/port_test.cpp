/*
 * Checks the port's own rules against the scripted device: what Open sets, what Read and Write
 * report, when a device counts as gone and how long a write pauses. Settings go in through
 * SetSettings, which closes the port, and take effect with the next Open. The length passed to
 * Read and Write is both the count wanted and the count done, so the tests set it again before
 * each call. Tests that move the tick count offset put it back to zero, since it stays in force
 * until changed.
 */
#include "fake_line.h"
#include "link/brev_com_port.h"
#include "platform/tick_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The baud index defaults to 0, which is 1200 baud, unlike the port's own default of 3.
PortSettings Settings(std::int32_t baudIndex = 0, std::int32_t parity = 0, std::int32_t stopBits = 0,
                      std::int32_t timeoutMs = 300, std::uint32_t writeGapMs = 0) {
    return {"\\\\.\\COM3", 3, baudIndex, parity, stopBits, timeoutMs, writeGapMs};
}

using PortTest = FakeLine;

TEST_F(PortTest, ConstructorDefaults) {
    const std::uint32_t before = platform::GetTickCount();
    BREVComPort port;
    EXPECT_EQ(port.Handle, nullptr);
    EXPECT_TRUE(port.PortName.empty());
    EXPECT_EQ(port.BaudIndex, 3);
    EXPECT_EQ(port.Parity, 0);
    EXPECT_EQ(port.StopBits, 2);
    EXPECT_EQ(port.TimeoutMs, 100);
    EXPECT_EQ(port.WriteGapMs, 0u);
    // Unsigned subtraction gives the right distance even if the tick count wraps between the two
    // readings.
    EXPECT_LE(static_cast<std::uint32_t>(port.LastIoTick - before), 1000u);
}

TEST_F(PortTest, OpenSetsSpeedByBaudIndex) {
    // Indexes 0 to 4 have their own speed; anything else, negative ones included, gives 1200.
    const std::pair<std::int32_t, std::uint32_t> cases[] = {{0, 1200},  {1, 2400}, {2, 4800}, {3, 9600},
                                                            {4, 19200}, {5, 1200}, {7, 1200}, {-1, 1200}};
    for (const auto& [index, rate] : cases) {
        BREVComPort port;
        port.SetSettings(Settings(index));
        ASSERT_EQ(port.Open(), 0);
        EXPECT_EQ(line.State.BaudRate, rate) << index;
    }
}

TEST_F(PortTest, OpenChangesOnlyItsMembers) {
    struct Case {
        std::int32_t Parity;
        std::int32_t StopBits;
        std::uint8_t WantParity;
        std::uint8_t WantStopBits;
    };
    // The device starts at odd parity and one and a half stop bits.
    const Case cases[] = {{0, 0, 0, 0}, {4, 2, 4, 2}, {3, 1, 3, 1}, {5, 3, 1, 1}, {-1, -1, 1, 1}};
    for (const auto& c : cases) {
        // The fake stores what Open sets, so without this reset a row that keeps parity and stop
        // bits would see the values of the row before.
        line.State = {9600, 7, 1, 1, false, false};
        BREVComPort port;
        port.SetSettings(Settings(3, c.Parity, c.StopBits, 150));
        ASSERT_EQ(port.Open(), 0);
        EXPECT_EQ(line.State.Parity, c.WantParity) << c.Parity;
        EXPECT_EQ(line.State.StopBits, c.WantStopBits) << c.StopBits;
        EXPECT_EQ(line.State.ByteSize, 8);
        EXPECT_TRUE(line.State.ParityCheck);
        EXPECT_TRUE(line.State.AbortOnError);
    }
    // The time-out serves as both interval and constant. With the multiplier of 1, reading 8 bytes
    // may take 150 + 8 = 158 ms in total.
    EXPECT_EQ(line.Timeouts.ReadIntervalTimeout, 150u);
    EXPECT_EQ(line.Timeouts.ReadTotalTimeoutMultiplier, 1u);
    EXPECT_EQ(line.Timeouts.ReadTotalTimeoutConstant, 150u);
    EXPECT_EQ(line.Timeouts.WriteTotalTimeoutMultiplier, 1u);
    EXPECT_EQ(line.Timeouts.WriteTotalTimeoutConstant, 150u);
    ASSERT_FALSE(line.Purges.empty());
    // Opening drops only received data; the transmit side is purged by Write.
    EXPECT_EQ(line.Purges.back(), platform::PurgeRxAbort | platform::PurgeRxClear);
}

TEST_F(PortTest, FailedOpenLeavesThePortClosed) {
    line.RefuseOpen = true;
    BREVComPort port;
    port.SetSettings(Settings());
    EXPECT_EQ(port.Open(), -1);
    EXPECT_EQ(port.Handle, nullptr);

    // Both operations fail at once, touch no device and still take the tick count.
    const std::uint8_t frame[3] = {1, 5, 0xFB};
    std::uint8_t reply[8] = {};
    // The two offsets lie 100000 ms apart, so the difference checked below can only come from Read
    // taking a tick count of its own.
    platform::SetTickCountOffset(100000);
    std::uint32_t length = 3;
    EXPECT_EQ(port.Write(frame, length), -1);
    EXPECT_EQ(length, 0u);
    const std::uint32_t afterWrite = port.LastIoTick;
    platform::SetTickCountOffset(200000);
    length = 8;
    EXPECT_EQ(port.Read(reply, length), -1);
    EXPECT_EQ(length, 0u);
    const std::uint32_t afterRead = port.LastIoTick;
    platform::SetTickCountOffset(0);
    EXPECT_GE(static_cast<std::uint32_t>(afterRead - afterWrite), 100000u);
    EXPECT_TRUE(line.Written.empty());
    EXPECT_EQ(line.Reads, 0);
}

TEST_F(PortTest, SetSettingsClosesAndKeepsItsOwnPath) {
    BREVComPort port;
    PortSettings settings = Settings();
    port.SetSettings(settings);
    ASSERT_EQ(port.Open(), 0);
    ASSERT_TRUE(line.DeviceOpen);

    settings.PortName = "\\\\.\\COM4";
    EXPECT_EQ(port.SetSettings(settings), 0);
    EXPECT_FALSE(line.DeviceOpen);
    EXPECT_EQ(port.Handle, nullptr);
    const std::uint8_t frame[3] = {1, 5, 0xFB};
    std::uint32_t length = 3;
    // New settings alone do not reopen the port, so a write fails until Open is called.
    EXPECT_EQ(port.Write(frame, length), -1);

    // The caller's text changes and goes away; the port opens the path it copied.
    settings.PortName.assign(200, 'x');
    settings = PortSettings{};
    ASSERT_EQ(port.Open(), 0);
    EXPECT_EQ(line.OpenedPaths.back(), "\\\\.\\COM4");
    EXPECT_EQ(port.Close(), 0);
    EXPECT_FALSE(line.DeviceOpen);
    // Closing a closed port succeeds as well.
    EXPECT_EQ(port.Close(), 0);
}

TEST_F(PortTest, OpenOnAnOpenPortDoesNotKeepTheOldDevice) {
    BREVComPort port;
    port.SetSettings(Settings());
    ASSERT_EQ(port.Open(), 0);
    ASSERT_EQ(port.Open(), 0);
    // The count rises when a fake device is destroyed, so 1 means the second Open released the
    // first device.
    EXPECT_EQ(line.Closes, 1);
}

TEST_F(PortTest, WritePurgesThenSendsAndCountsWhatWent) {
    BREVComPort port;
    port.SetSettings(Settings());
    ASSERT_EQ(port.Open(), 0);
    const std::uint8_t frame[8] = {1, 2, 0x23, 0, 0, 0, 0, 0xE5};

    std::uint32_t length = 8;
    EXPECT_EQ(port.Write(frame, length), 0);
    EXPECT_EQ(length, 8u);
    // Received bytes are cleared before sending, so that leftovers of an earlier reply cannot be
    // read as the answer to this request.
    EXPECT_EQ(line.Purges.back(), platform::PurgeTxAbort | platform::PurgeRxAbort | platform::PurgeRxClear);
    EXPECT_EQ(line.Written.back(), Bytes(frame, frame + 8));

    line.WriteLimit = 5;
    length = 8;
    EXPECT_EQ(port.Write(frame, length), -1);
    // The device accepted 5 of 8 bytes: the call fails, yet the length tells how many went out.
    EXPECT_EQ(length, 5u);

    // A failed purge clears the error and the write goes on.
    line.WriteLimit = 0xFFFFFFFF;
    line.FailPurge = true;
    length = 8;
    EXPECT_EQ(port.Write(frame, length), 0);
    EXPECT_EQ(line.ClearErrors, 1);

    line.FailWrite = true;
    length = 8;
    EXPECT_EQ(port.Write(frame, length), -1);
    EXPECT_EQ(length, 0u);
}

TEST_F(PortTest, ReadSucceedsOnlyWithEveryByte) {
    BREVComPort port;
    port.SetSettings(Settings());
    ASSERT_EQ(port.Open(), 0);
    // One full reply, one that is a byte short and one that is empty, taken in this order.
    line.Replies = {Bytes(8, 0x11), Bytes(7, 0x22), Bytes{}};
    std::uint8_t buffer[8] = {};
    const std::pair<int, std::uint32_t> expected[] = {{0, 8}, {-1, 7}, {-1, 0}};
    for (const auto& [result, count] : expected) {
        std::uint32_t length = 8;
        EXPECT_EQ(port.Read(buffer, length), result);
        EXPECT_EQ(length, count);
    }
}

// A time-out or a short reply leaves the device in place; a failed call in the device means it
// is gone until the port is opened again.
TEST_F(PortTest, OnlyAFailedDeviceCallCountsAsGone) {
    BREVComPort port;
    EXPECT_TRUE(port.DeviceGone()) << "closed";
    port.SetSettings(Settings());
    ASSERT_EQ(port.Open(), 0);
    EXPECT_FALSE(port.DeviceGone());
    line.Replies = {Bytes(7, 0x22)};
    std::uint8_t buffer[8] = {};
    // The first pass gets the seven bytes; the second finds the queue empty, which is how the fake
    // plays a time-out.
    for (int i = 0; i < 2; ++i) {
        std::uint32_t length = 8;
        EXPECT_EQ(port.Read(buffer, length), -1);
        EXPECT_FALSE(port.DeviceGone()) << "short reply, then silence";
    }
    // The fake reports success with 3 bytes done, as a write that ran out of time would.
    line.WriteLimit = 3;
    std::uint32_t length = 8;
    EXPECT_EQ(port.Write(buffer, length), -1);
    EXPECT_FALSE(port.DeviceGone()) << "write time-out";

    line.FailRead = true;
    length = 8;
    EXPECT_EQ(port.Read(buffer, length), -1);
    EXPECT_TRUE(port.DeviceGone());
    line.FailRead = false;
    // Opening again is what clears the mark left by the failed read.
    ASSERT_EQ(port.Open(), 0);
    EXPECT_FALSE(port.DeviceGone());

    line.FailWrite = true;
    length = 8;
    EXPECT_EQ(port.Write(buffer, length), -1);
    EXPECT_TRUE(port.DeviceGone());
    port.Close();
    line.FailWrite = false;
    // A closed port counts as gone whatever the device would now answer.
    EXPECT_TRUE(port.DeviceGone());
}

TEST_F(PortTest, ChangeSpeedKeepsTheDeviceOpen) {
    BREVComPort port;
    EXPECT_EQ(port.ChangeSpeed(0, 300), -1) << "closed";
    port.SetSettings(Settings(3, 0, 0, 150));
    ASSERT_EQ(port.Open(), 0);
    // Open has purged already; clearing the record leaves only what ChangeSpeed does.
    line.Purges.clear();
    EXPECT_EQ(port.ChangeSpeed(0, 300), 0);
    EXPECT_EQ(line.State.BaudRate, 1200u);
    EXPECT_EQ(line.Timeouts.ReadTotalTimeoutConstant, 300u);
    EXPECT_EQ(line.Purges, std::vector<std::uint32_t>{platform::PurgeRxAbort | platform::PurgeRxClear});
    EXPECT_EQ(port.ChangeSpeed(3, 150), 0);
    EXPECT_EQ(line.State.BaudRate, 9600u);
    // Stop bits stay as Open set them, as only the speed and the time-outs change.
    EXPECT_EQ(line.State.StopBits, 0);
    EXPECT_EQ(line.Timeouts.ReadIntervalTimeout, 150u);
    // One path opened and no device closed shows that the speed changed on the device already
    // open.
    EXPECT_EQ(line.OpenedPaths.size(), 1u);
    EXPECT_EQ(line.Closes, 0);
    EXPECT_EQ(port.BaudIndex, 3);
}

// The write pause counts from the end of the last read or write, across the tick count's wrap.
TEST_F(PortTest, WriteGapWaitsAcrossTheWrap) {
    // The first start puts the count at 0x80000000, where a signed reading turns negative; the
    // second lies 10 ms before the wrap, so a 30 ms pause runs across it.
    const std::uint32_t ticksBeforeWrap[] = {0x80000000u, 10u};
    for (const std::uint32_t beforeWrap : ticksBeforeWrap) {
        platform::SetTickCountOffset(0);
        // The offset is reset first so that GetTickCount gives the plain count. Subtracting that
        // count and beforeWrap makes the next reading 2^32 - beforeWrap, for 10 that is
        // 0xFFFFFFF6.
        platform::SetTickCountOffset(0u - beforeWrap - platform::GetTickCount());
        BREVComPort port;
        port.SetSettings(Settings(0, 0, 0, 300, 30));
        std::uint8_t buffer[8] = {};
        std::uint32_t length = 8;
        port.Read(buffer, length); // a closed port: fails at once but takes the tick count
        const auto start = Clock::now();
        length = 3;
        port.Write(buffer, length);
        const auto elapsed = Clock::now() - start;
        platform::SetTickCountOffset(0);
        // Two milliseconds of slack allow for a tick count in whole milliseconds.
        EXPECT_GE(elapsed, std::chrono::milliseconds(28)) << beforeWrap;
        EXPECT_LT(elapsed, std::chrono::milliseconds(500)) << beforeWrap;
    }
}

TEST_F(PortTest, NoWriteGapNoPause) {
    BREVComPort port;
    port.SetSettings(Settings());
    ASSERT_EQ(port.Open(), 0);
    line.Replies = {Bytes(8, 0)};
    std::uint8_t buffer[8] = {};
    std::uint32_t length = 8;
    port.Read(buffer, length);
    const auto start = Clock::now();
    for (int i = 0; i < 20; ++i) {
        length = 3;
        EXPECT_EQ(port.Write(buffer, length), 0);
    }
    // Even 1 ms of pause per write would add up to 20 ms and miss this limit.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(15));
}

} // namespace
