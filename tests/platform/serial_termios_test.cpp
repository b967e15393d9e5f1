/*
 * Checks the translation between the program's line settings and a termios structure, in memory
 * and without a terminal. Settings go in through ToTermios and come back through FromTermios,
 * starting from a structure filled with contrary flags so that clearing is tested as well as
 * setting. Raw mode is a separate step, and it has to leave the parity check alone.
 */
#include "platform/serial_termios_linux.h"

#include <gtest/gtest.h>

namespace {

using platform::CommState;

TEST(SerialTermiosTest, LineSettingsMapBothWays) {
    struct Case {
        CommState State;
        speed_t Speed;
        tcflag_t Flags; // CSIZE, parity and stop-bit flags
        // Termios has a single flag for more than one stop bit, so a setting of 1 (one and a half)
        // comes back as 2.
        std::uint8_t ReadBackStopBits;
    };
    const Case cases[] = {
        {{1200, 8, 0, 0, true, false}, B1200, CS8, 0},
        {{2400, 8, 1, 0, true, false}, B2400, CS8 | PARENB | PARODD, 0},
        {{4800, 8, 2, 2, true, false}, B4800, CS8 | PARENB | CSTOPB, 2},
        {{9600, 7, 3, 0, false, false}, B9600, CS7 | PARENB | PARODD | CMSPAR, 0},
        {{19200, 8, 4, 1, true, false}, B19200, CS8 | PARENB | CMSPAR | CSTOPB, 2}, // one and a half: two
        {{115200, 5, 0, 2, true, false}, B115200, CS5 | CSTOPB, 2},
    };
    for (const auto& c : cases) {
        termios tio{};
        tio.c_cflag = CS6 | PARENB | PARODD | CMSPAR | CSTOPB | CREAD | CRTSCTS; // leftovers to clear
        // Starts as the opposite of what the case asks for, so the conversion has to set the flag
        // in some cases and clear it in others.
        tio.c_iflag = c.State.ParityCheck ? 0 : INPCK;
        ASSERT_TRUE(platform::ToTermios(c.State, tio)) << c.State.BaudRate;
        EXPECT_EQ(::cfgetospeed(&tio), c.Speed);
        EXPECT_EQ(::cfgetispeed(&tio), c.Speed);
        EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), c.Flags) << c.State.BaudRate;
        EXPECT_EQ(tio.c_cflag & (CREAD | CRTSCTS), tcflag_t{CREAD | CRTSCTS}); // flow control is the device's
        EXPECT_EQ((tio.c_iflag & INPCK) != 0, c.State.ParityCheck);

        CommState back;
        platform::FromTermios(tio, back);
        EXPECT_EQ(back.BaudRate, c.State.BaudRate);
        EXPECT_EQ(back.ByteSize, c.State.ByteSize);
        EXPECT_EQ(back.Parity, c.State.Parity);
        EXPECT_EQ(back.StopBits, c.ReadBackStopBits);
        EXPECT_EQ(back.ParityCheck, c.State.ParityCheck);
    }
}

TEST(SerialTermiosTest, MembersWithoutATermiosFormAreRefused) {
    // Each entry has one bad member: the speed in the first two, then the byte size twice, the
    // parity and the stop bits.
    const CommState refused[] = {
        {14400, 8, 0, 0, true, false}, {0, 8, 0, 0, true, false},    {9600, 4, 0, 0, true, false},
        {9600, 9, 0, 0, true, false},  {9600, 8, 5, 0, true, false}, {9600, 8, 0, 3, true, false},
    };
    for (const auto& state : refused) {
        termios tio{};
        ::cfsetospeed(&tio, B300);
        // None of the refused states asks for B300 or CS7, so a conversion that wrote some members
        // before refusing would be seen.
        tio.c_cflag |= CS7;
        EXPECT_FALSE(platform::ToTermios(state, tio));
        EXPECT_EQ(::cfgetospeed(&tio), B300);
        EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t{CS7});
    }
}

TEST(SerialTermiosTest, RawModePassesBytesAsTheyAre) {
    termios tio{};
    tio.c_iflag = ICRNL | IXON | IXOFF | ISTRIP | INPCK;
    tio.c_oflag = OPOST | ONLCR;
    tio.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
    platform::MakeRaw(tio);
    // An exact comparison: the four other input flags must go, while INPCK stays because it
    // belongs to the line settings.
    EXPECT_EQ(tio.c_iflag, tcflag_t{INPCK});
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_cflag & (CREAD | CLOCAL), tcflag_t{CREAD | CLOCAL});
    // With these two values a blocking read returns as soon as one byte is there and no timer
    // runs.
    EXPECT_EQ(tio.c_cc[VMIN], 1);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
}

} // namespace
