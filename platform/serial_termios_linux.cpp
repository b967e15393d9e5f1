/*
 * Translates line settings between CommState and termios through tables that both directions
 * share. ToTermios refuses a setting the tables lack, while FromTermios falls back to a default
 * and gives no failure. MakeRaw leaves speed, byte size, parity, stop bits and INPCK alone, so it
 * may run before or after ToTermios.
 */
#include "platform/serial_termios_linux.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

struct BaudCode {
    std::uint32_t Rate;
    speed_t Code;
};

constexpr std::array<BaudCode, 19> BaudCodes{{
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800},
}};

constexpr std::array<std::pair<std::uint8_t, tcflag_t>, 4> ByteSizes{
    {{5, CS5}, {6, CS6}, {7, CS7}, {8, CS8}}};

// Parity codes 0 to 4 (none, odd, even, mark, space) as termios flags; mark and space need CMSPAR.
constexpr std::array<tcflag_t, 5> ParityFlags{0, PARENB | PARODD, PARENB, PARENB | CMSPAR | PARODD,
                                              PARENB | CMSPAR};

} // namespace

bool ToTermios(const CommState& state, termios& tio) {
    const auto baud = std::find_if(BaudCodes.begin(), BaudCodes.end(),
                                   [&state](const BaudCode& b) { return b.Rate == state.BaudRate; });
    const auto size = std::find_if(ByteSizes.begin(), ByteSizes.end(),
                                   [&state](const auto& s) { return s.first == state.ByteSize; });
    // Every check comes before the first write, which keeps tio untouched on failure. The parity
    // bound also guards the index into ParityFlags below.
    if (baud == BaudCodes.end() || size == ByteSizes.end() || state.Parity >= ParityFlags.size() ||
        state.StopBits > 2) {
        return false;
    }
    ::cfsetispeed(&tio, baud->Code);
    ::cfsetospeed(&tio, baud->Code);
    // The old size, parity and stop bits are cleared first, since OR alone would mix them with the
    // new ones. ByteSize 7, Parity 2 and StopBits 0 give CS7 | PARENB.
    tio.c_cflag = (tio.c_cflag & ~tcflag_t{CSIZE | PARENB | PARODD | CMSPAR | CSTOPB}) | size->second |
                  ParityFlags[state.Parity] | (state.StopBits == 0 ? 0 : CSTOPB);
    tio.c_iflag = state.ParityCheck ? (tio.c_iflag | INPCK) : (tio.c_iflag & ~tcflag_t{INPCK});
    return true;
}

void FromTermios(const termios& tio, CommState& state) {
    const speed_t speed = ::cfgetospeed(&tio);
    const auto baud = std::find_if(BaudCodes.begin(), BaudCodes.end(),
                                   [speed](const BaudCode& b) { return b.Code == speed; });
    state.BaudRate = baud == BaudCodes.end() ? 0 : baud->Rate;
    const auto size = std::find_if(ByteSizes.begin(), ByteSizes.end(),
                                   [&tio](const auto& s) { return s.second == (tio.c_cflag & CSIZE); });
    state.ByteSize = size == ByteSizes.end() ? 8 : size->first;
    // PARODD or CMSPAR may still be set while PARENB is off; that counts as no parity, code 0.
    const tcflag_t parity = (tio.c_cflag & PARENB) ? tio.c_cflag & (PARENB | PARODD | CMSPAR) : 0;
    const auto code = std::find(ParityFlags.begin(), ParityFlags.end(), parity);
    state.Parity = code == ParityFlags.end() ? 0 : static_cast<std::uint8_t>(code - ParityFlags.begin());
    // One and a half stop bits, code 1, come back as 2 after a round trip.
    state.StopBits = (tio.c_cflag & CSTOPB) ? 2 : 0;
    state.ParityCheck = (tio.c_iflag & INPCK) != 0;
}

void MakeRaw(termios& tio) {
    tio.c_iflag &=
        ~tcflag_t{IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY};
    tio.c_oflag &= ~tcflag_t{OPOST};
    tio.c_lflag &= ~tcflag_t{ECHO | ECHONL | ICANON | ISIG | IEXTEN};
    // CREAD turns the receiver on; CLOCAL makes the line ignore modem status signals such as
    // carrier detect.
    tio.c_cflag |= CREAD | CLOCAL;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
}

} // namespace platform
