// The serial device on Linux: termios for the line settings, poll() on the monotonic clock for the
// time-outs, and an exclusive open (flock and TIOCEXCL) of the device the port map names.
#include "platform/serial_map.h"
#include "platform/serial_system.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t MaxDword = 0xFFFFFFFF;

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

int WaitMs(Clock::time_point until) {
    const auto left = until - Clock::now();
    if (left <= Clock::duration::zero()) {
        return 0;
    }
    // Round up so that a wake-up never comes before the deadline.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<std::int64_t>(ms, 1 << 30));
}

enum class PollResult { Ready, TimedOut, Failed };

PollResult PollFor(int fd, short events, std::optional<Clock::time_point> until) {
    for (;;) {
        const int timeout = until ? WaitMs(*until) : -1;
        if (until && timeout == 0) {
            return PollResult::TimedOut;
        }
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, timeout);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return PollResult::Failed;
        }
        if (ready == 0) {
            continue; // the loop head decides whether the deadline has passed
        }
        if (entry.revents & events) {
            return PollResult::Ready; // data first: the read itself reports a hang-up after it
        }
        return PollResult::Failed; // POLLHUP, POLLERR, POLLNVAL: the device is gone
    }
}

class LinuxSerialDevice final : public SerialDevice {
public:
    explicit LinuxSerialDevice(int fd) : fd(fd) {}
    ~LinuxSerialDevice() override {
        // The exclusive flag belongs to the terminal and would outlive us while others hold it open.
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
    }
    LinuxSerialDevice(const LinuxSerialDevice&) = delete;
    LinuxSerialDevice& operator=(const LinuxSerialDevice&) = delete;

    bool GetState(CommState& state) override {
        termios tio{};
        if (::tcgetattr(fd, &tio) != 0) {
            return false;
        }
        const speed_t speed = ::cfgetospeed(&tio);
        const auto baud = std::find_if(BaudCodes.begin(), BaudCodes.end(),
                                       [speed](const BaudCode& b) { return b.Code == speed; });
        state.BaudRate = baud == BaudCodes.end() ? 0 : baud->Rate;
        const auto size = std::find_if(ByteSizes.begin(), ByteSizes.end(),
                                       [&tio](const auto& s) { return s.second == (tio.c_cflag & CSIZE); });
        state.ByteSize = size == ByteSizes.end() ? 8 : size->first;
        const tcflag_t parity = tio.c_cflag & (PARENB | PARODD | CMSPAR);
        const auto code =
            std::find(ParityFlags.begin(), ParityFlags.end(), (parity & PARENB) ? parity : tcflag_t{0});
        state.Parity = code == ParityFlags.end() ? 0 : static_cast<std::uint8_t>(code - ParityFlags.begin());
        state.StopBits = (tio.c_cflag & CSTOPB) ? 2 : 0;
        state.ParityCheck = (tio.c_iflag & INPCK) != 0;
        std::lock_guard lock(mutex);
        state.AbortOnError = abortOnError;
        return true;
    }

    // All members are checked before any is applied, so a refused state changes nothing.
    // One and a half stop bits do not exist in termios; they become two.
    bool SetState(const CommState& state) override {
        termios tio{};
        if (::tcgetattr(fd, &tio) != 0) {
            return false;
        }
        const auto baud = std::find_if(BaudCodes.begin(), BaudCodes.end(),
                                       [&state](const BaudCode& b) { return b.Rate == state.BaudRate; });
        const auto size = std::find_if(ByteSizes.begin(), ByteSizes.end(),
                                       [&state](const auto& s) { return s.first == state.ByteSize; });
        if (baud == BaudCodes.end() || size == ByteSizes.end() || state.Parity >= ParityFlags.size() ||
            state.StopBits > 2) {
            return false;
        }
        ::cfsetispeed(&tio, baud->Code);
        ::cfsetospeed(&tio, baud->Code);
        tio.c_cflag = (tio.c_cflag & ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB)) | size->second |
                      ParityFlags[state.Parity] | (state.StopBits == 0 ? 0 : CSTOPB);
        tio.c_iflag = state.ParityCheck ? (tio.c_iflag | INPCK) : (tio.c_iflag & ~tcflag_t{INPCK});
        if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
            return false;
        }
        std::lock_guard lock(mutex);
        abortOnError = state.AbortOnError;
        return true;
    }

    bool GetTimeouts(CommTimeouts& value) override {
        std::lock_guard lock(mutex);
        value = timeouts;
        return true;
    }

    bool SetTimeouts(const CommTimeouts& value) override {
        std::lock_guard lock(mutex);
        timeouts = value;
        return true;
    }

    // Synchronous calls leave nothing pending to abort; only the clear flags reach the driver.
    bool Purge(std::uint32_t flags) override {
        const bool rx = (flags & PurgeRxClear) != 0;
        const bool tx = (flags & PurgeTxClear) != 0;
        if (!rx && !tx) {
            return ::fcntl(fd, F_GETFD) != -1;
        }
        return ::tcflush(fd, rx && tx ? TCIOFLUSH : (rx ? TCIFLUSH : TCOFLUSH)) == 0;
    }

    void ClearError() override {}

    // Ends when the kernel has taken every byte, or after the total write time-out (M * n + C ms);
    // a time-out returns true with fewer bytes done, as the Windows call does.
    bool Write(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t& done) override {
        done = 0;
        const CommTimeouts t = Timeouts();
        std::optional<Clock::time_point> until;
        if (t.WriteTotalTimeoutMultiplier != 0 || t.WriteTotalTimeoutConstant != 0) {
            until = Clock::now() + TotalMs(t.WriteTotalTimeoutMultiplier, t.WriteTotalTimeoutConstant, count);
        }
        while (done < count) {
            const ssize_t n = ::write(fd, bytes + done, count - done);
            if (n > 0) {
                done += static_cast<std::uint32_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0 && errno != EAGAIN) {
                return false;
            }
            const PollResult waited = PollFor(fd, POLLOUT, until);
            if (waited == PollResult::TimedOut) {
                return true;
            }
            if (waited == PollResult::Failed) {
                return false;
            }
        }
        return true;
    }

    // Windows read time-outs: the total one (M * n + C ms from the start) and the interval one (more
    // than I ms between two bytes, counted from the first byte on). A time-out returns true with
    // fewer bytes done; a device error or hang-up returns false.
    bool Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& done) override {
        done = 0;
        const CommTimeouts t = Timeouts();
        const auto start = Clock::now();
        const bool total = t.ReadTotalTimeoutMultiplier != 0 || t.ReadTotalTimeoutConstant != 0;
        const bool returnAtOnce = t.ReadIntervalTimeout == MaxDword && !total;
        const bool interval = t.ReadIntervalTimeout != 0 && t.ReadIntervalTimeout != MaxDword;
        const auto totalEnd =
            start + TotalMs(t.ReadTotalTimeoutMultiplier, t.ReadTotalTimeoutConstant, count);
        Clock::time_point lastByte = start;
        while (done < count) {
            const ssize_t n = ::read(fd, buffer + done, count - done);
            if (n > 0) {
                done += static_cast<std::uint32_t>(n);
                lastByte = Clock::now();
                continue;
            }
            if (n == 0) {
                return false; // hung up
            }
            if (errno == EINTR) {
                continue;
            }
            if (errno != EAGAIN) {
                return false;
            }
            if (returnAtOnce) {
                return true;
            }
            std::optional<Clock::time_point> until;
            if (total) {
                until = totalEnd;
            }
            if (interval && done > 0) {
                const auto gapEnd = lastByte + std::chrono::milliseconds(t.ReadIntervalTimeout);
                until = until ? std::min(*until, gapEnd) : gapEnd;
            }
            const PollResult waited = PollFor(fd, POLLIN, until);
            if (waited == PollResult::TimedOut) {
                return true;
            }
            if (waited == PollResult::Failed) {
                return false;
            }
        }
        return true;
    }

private:
    CommTimeouts Timeouts() {
        std::lock_guard lock(mutex);
        return timeouts;
    }

    static std::chrono::milliseconds TotalMs(std::uint32_t multiplier, std::uint32_t constant,
                                             std::uint32_t count) {
        return std::chrono::milliseconds(static_cast<std::int64_t>(multiplier) * count + constant);
    }

    const int fd;
    std::mutex mutex;
    CommTimeouts timeouts;
    bool abortOnError = false;
};

// A serial device passes every byte as it is: no line editing, echo, translation, signals or
// software flow control. VMIN 1 makes a read without data report EAGAIN and a hang-up report 0.
void MakeRaw(int fd) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        return;
    }
    tio.c_iflag &=
        ~tcflag_t{IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY};
    tio.c_oflag &= ~tcflag_t{OPOST};
    tio.c_lflag &= ~tcflag_t{ECHO | ECHONL | ICANON | ISIG | IEXTEN};
    tio.c_cflag |= CREAD | CLOCAL;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &tio);
}

} // namespace

std::unique_ptr<SerialDevice> OpenSystemSerialDevice(const std::string& path) {
    const auto device = FindSerialDevice(ReadSerialMap(), path);
    if (!device) {
        return nullptr;
    }
    const int fd = ::open(device->c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    // flock keeps out a second opener even where TIOCEXCL does not (a privileged process).
    if (!::isatty(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return nullptr;
    }
    MakeRaw(fd);
    return std::make_unique<LinuxSerialDevice>(fd);
}

} // namespace platform
