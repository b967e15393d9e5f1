/*
 * Runs the port against a real terminal driver through a pseudo-terminal, to check timing,
 * purging, line settings and hang-up. The port opens the slave side under the name Com7, while the
 * test writes, reads or closes the master side. Where both sides must act at once, a thread plays
 * the sensor or the unplugging and is joined before its results are checked.
 */
#include "link/brev_com_port.h"
#include "link/brev_talvo1.h"
#include "link/bus_protocol.h"
#include "link/crc8.h"
#include "pty_pair.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <thread>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The port over a pseudo-terminal; the test answers on the master side as a sensor would.
class PortPtyTest : public PtyPair {
protected:
    // May be called again on an open port, because SetSettings closes it first. The defaults are
    // 9600 baud, no parity and one stop bit.
    int OpenPort(std::int32_t timeoutMs, std::int32_t baudIndex = 3, std::int32_t parity = 0,
                 std::int32_t stopBits = 0) {
        port.SetSettings({Com7, 7, baudIndex, parity, stopBits, timeoutMs, 0});
        return port.Open();
    }
    // Reads count bytes of a request from the master within a second.
    bool ReadRequest(std::uint8_t* bytes, std::size_t count) {
        std::size_t got = 0;
        // A request can arrive in pieces, so reading goes on until count bytes are in. The 1000 ms
        // wait starts anew for each piece.
        while (got < count) {
            pollfd entry{master, POLLIN, 0};
            if (::poll(&entry, 1, 1000) != 1) {
                return false;
            }
            const ssize_t n = ::read(master, bytes + got, count - got);
            if (n <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

    BREVComPort port;
};

TEST_F(PortPtyTest, NoAnswerCostsTheTimeOutPlusOneMsPerByte) {
    constexpr int T = 50;
    ASSERT_EQ(OpenPort(T), 0);
    std::array<std::uint8_t, 8> buffer{};
    std::uint32_t length = 8;
    const auto start = Clock::now();
    EXPECT_EQ(port.Read(buffer.data(), length), -1);
    const auto elapsed = Clock::now() - start;
    EXPECT_EQ(length, 0u);
    // Eight bytes at 1 ms each on top of 50 ms make 58 ms; one is taken off for rounding to whole
    // milliseconds.
    EXPECT_GE(elapsed, std::chrono::milliseconds(T + 8 - 1));
    EXPECT_LT(elapsed, std::chrono::milliseconds(T + 8 + 150));
    EXPECT_FALSE(port.DeviceGone()) << "a time-out is no gone device";
}

TEST_F(PortPtyTest, SevenOfEightBytesFail) {
    ASSERT_EQ(OpenPort(40), 0);
    const std::uint8_t seven[7] = {1, 0x42, 0, 0x10, 0x72, 0x13, 0x64};
    ASSERT_EQ(::write(master, seven, 7), 7);
    std::array<std::uint8_t, 8> buffer{};
    std::uint32_t length = 8;
    const auto start = Clock::now();
    EXPECT_EQ(port.Read(buffer.data(), length), -1);
    EXPECT_LT(Clock::now() - start, 400ms);
    // A failed read still reports and hands over the bytes that came.
    EXPECT_EQ(length, 7u);
    EXPECT_EQ(std::memcmp(buffer.data(), seven, 7), 0);
    EXPECT_FALSE(port.DeviceGone());
}

TEST_F(PortPtyTest, StatusExchangeWithASensor) {
    ASSERT_EQ(OpenPort(100), 0);
    std::uint8_t stale[3] = {9, 9, 9}; // left over from an earlier reply: the write purges it
    ASSERT_EQ(::write(master, stale, 3), 3);
    // The stale bytes must reach the port's input before the request is written. Arriving after
    // the purge, they would be taken for the start of the reply.
    std::this_thread::sleep_for(10ms);

    std::array<std::uint8_t, 8> request{};
    // The thread starts first because RequestRegister blocks until the reply or the time-out. If
    // no request comes, it returns without answering and the join below still ends.
    std::thread sensor([&] {
        if (!ReadRequest(request.data(), request.size())) {
            return;
        }
        std::uint8_t reply[8] = {1, ReplyRegisterRequest, 0, 0x80, 0x72, 0x13, 100, 0};
        reply[7] = Crc8(reply, 7);
        ::write(master, reply, 8);
    });
    BREVTALVO1 sensorDevice(1, port);
    std::uint8_t out[6] = {};
    EXPECT_EQ(sensorDevice.RequestRegister(1, StatusRegister, 0, ReadStatus, out), 0);
    sensor.join();
    EXPECT_EQ(request, (std::array<std::uint8_t, 8>{1, 2, 0x23, 0, 0, 0, 0, 0xE5}));
    // out[n] is reply byte n + 2, so the 0x80 in byte 3 is found in out[1].
    EXPECT_EQ(out[1], 0x80);
    EXPECT_EQ(out[2], 0x72);
    EXPECT_EQ(out[4], 100);
}

TEST_F(PortPtyTest, LineSettingsReachTheTerminal) {
    struct Case {
        std::int32_t BaudIndex;
        std::int32_t Parity;
        std::int32_t StopBits;
        speed_t Speed;
        tcflag_t ParityKind; // a pseudo-terminal keeps PARODD and CMSPAR but drops PARENB
        bool TwoStopBits;
    };
    // The rows run in order on one terminal: the last expects the two stop bits that the row
    // before it set. Baud index 7 is outside the table and gives 1200.
    const Case cases[] = {
        {0, 0, 0, B1200, 0, false},
        {3, 1, 2, B9600, PARODD, true},
        {4, 3, 0, B19200, PARODD | CMSPAR, false},
        {7, 4, 1, B1200, CMSPAR, true},
        // Stop bits outside the table keep what the line had. (Kept parity shows in PortTest: a
        // pseudo-terminal forgets PARENB, so what it keeps reads as no parity.)
        {2, 5, 3, B4800, 0, true},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(OpenPort(100, c.BaudIndex, c.Parity, c.StopBits), 0);
        const termios tio = SlaveSettings();
        EXPECT_EQ(::cfgetospeed(&tio), c.Speed) << c.BaudIndex;
        EXPECT_EQ(tio.c_cflag & (PARODD | CMSPAR), c.ParityKind) << c.Parity;
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.TwoStopBits) << c.StopBits;
        EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t{CS8});
        EXPECT_NE(tio.c_iflag & INPCK, 0u);
    }
}

TEST_F(PortPtyTest, SecondPortOnABusyDeviceFails) {
    ASSERT_EQ(OpenPort(100), 0);
    BREVComPort second;
    second.SetSettings({Com7, 7, 3, 0, 0, 100, 0});
    EXPECT_EQ(second.Open(), -1);
    EXPECT_EQ(second.Handle, nullptr);
    port.Close();
    // The failed Open kept the settings, so the second port needs no new SetSettings once the
    // device is free.
    EXPECT_EQ(second.Open(), 0);
}

TEST_F(PortPtyTest, DeviceThatDisappearsMidReadFailsPromptly) {
    ASSERT_EQ(OpenPort(2000), 0);
    std::thread unplug([this] {
        std::this_thread::sleep_for(30ms);
        CloseMaster();
    });
    std::array<std::uint8_t, 8> buffer{};
    std::uint32_t length = 8;
    const auto start = Clock::now();
    EXPECT_EQ(port.Read(buffer.data(), length), -1);
    const auto elapsed = Clock::now() - start;
    unplug.join();
    EXPECT_EQ(length, 0u);
    // Waiting out the time-out would take about 2008 ms, so a shorter time shows that the hang-up
    // itself ended the read.
    EXPECT_LT(elapsed, 1000ms);
    EXPECT_TRUE(port.DeviceGone()) << "hung up";
    length = 8;
    EXPECT_EQ(port.Write(buffer.data(), length), -1);
    EXPECT_EQ(port.Close(), 0);
}

} // namespace
