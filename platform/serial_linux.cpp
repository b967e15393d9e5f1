// The serial device on Linux: termios for the line settings, poll() on the monotonic clock for the
// time-outs, and an exclusive open (flock and TIOCEXCL) of the device the port map names.
#include "platform/serial_map.h"
#include "platform/serial_system.h"
#include "platform/serial_termios_linux.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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

// The next wait towards the deadline, to the nanosecond (a wait in whole milliseconds, rounded up,
// ends each time-out up to a millisecond late). The kernel lets a poll's timer fire late by a
// thousandth of the wait, 0.3 ms of the search's 308: a long wait stops short by twice that, and
// the loop finishes with a short one, late by the thread's timer slack (50 us) alone.
std::optional<timespec> NextWait(Clock::time_point until) {
    const auto left = until - Clock::now();
    if (left <= Clock::duration::zero()) {
        return std::nullopt;
    }
    constexpr auto shortWait = std::chrono::milliseconds(2);
    auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(left);
    if (wait > shortWait) {
        wait -= wait / 500;
    }
    constexpr std::int64_t longest = std::int64_t{1} << 30; // seconds; far beyond any time-out
    const auto ns = wait.count();
    const std::int64_t seconds = std::min<std::int64_t>(ns / 1'000'000'000, longest);
    return timespec{static_cast<time_t>(seconds), static_cast<long>(ns % 1'000'000'000)};
}

enum class PollResult { Ready, TimedOut, Failed };

PollResult PollFor(int fd, short events, std::optional<Clock::time_point> until) {
    for (;;) {
        std::optional<timespec> left;
        if (until) {
            left = NextWait(*until);
            if (!left) {
                return PollResult::TimedOut;
            }
        }
        pollfd entry{fd, events, 0};
        const int ready = ::ppoll(&entry, 1, left ? &*left : nullptr, nullptr);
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
        FromTermios(tio, state);
        std::lock_guard lock(mutex);
        state.AbortOnError = abortOnError;
        return true;
    }

    bool SetState(const CommState& state) override {
        termios tio{};
        if (::tcgetattr(fd, &tio) != 0) {
            return false;
        }
        if (!ToTermios(state, tio)) {
            return false;
        }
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

// Says once for each device and fault, however often the search comes back to it, why a port
// cannot be opened: a mistyped map entry would otherwise only look like a port without a sensor.
void NameOnce(std::string_view path, const std::string& device, std::string_view fault) {
    if (path.starts_with("\\\\.\\")) {
        path.remove_prefix(4);
    }
    static std::mutex namedMutex;
    static std::set<std::pair<std::string, std::string>> named;
    std::lock_guard lock(namedMutex);
    if (named.emplace(device, fault).second) {
        std::cerr << path << ": " << device << " " << fault << "\n";
    }
}

constexpr std::string_view NoTerminal = "is no terminal; the search passes it over";

} // namespace

std::unique_ptr<SerialDevice> OpenSystemSerialDevice(const std::string& path) {
    const auto device = FindSerialDevice(ReadSerialMap(LeftOutEntries::Quiet), path);
    if (!device) {
        return nullptr;
    }
    const int fd = ::open(device->c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EISDIR) {
            NameOnce(path, *device, NoTerminal);
        } else if (errno == ENOENT || errno == ENOTDIR) {
            NameOnce(path, *device, "does not exist");
        }
        return nullptr;
    }
    if (!::isatty(fd)) {
        NameOnce(path, *device, NoTerminal);
        ::close(fd);
        return nullptr;
    }
    // flock keeps out a second opener even where TIOCEXCL does not (a privileged process).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return nullptr;
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) == 0) {
        MakeRaw(tio);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    return std::make_unique<LinuxSerialDevice>(fd);
}

} // namespace platform
