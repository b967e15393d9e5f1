/*
 * Runs a simulated sensor line behind a pseudo-terminal, in one thread around a poll loop. Open
 * makes the request pipe and both terminal ends, and must succeed before KeepLink, WatchOpens or
 * Run, which use the path and descriptors it stores. Run hands bytes read from the master to the
 * sensor line, together with the line settings of that moment, and holds the replies until the
 * clock reaches their due time. Signal handlers reach the loop through the pipe alone, so power
 * cycles and observer calls happen on Run's thread, between frames.
 */
#include "sim/pty_simulator.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

// TakeRequests takes every byte other than StopRequest as a power cycle, so a third kind of
// request needs its own check there.
constexpr char StopRequest = 1;
constexpr char PowerCycleRequest = 2;

struct SpeedCode {
    speed_t Code;
    std::uint32_t Rate;
};

// A termios speed code need not equal its rate in baud, so the two are paired here; CurrentFormat
// reports a code missing from this table as 0 baud.
constexpr std::array<SpeedCode, 16> Speeds{{
    {B50, 50},
    {B75, 75},
    {B110, 110},
    {B150, 150},
    {B300, 300},
    {B600, 600},
    {B1200, 1200},
    {B1800, 1800},
    {B2400, 2400},
    {B4800, 4800},
    {B9600, 9600},
    {B19200, 19200},
    {B38400, 38400},
    {B57600, 57600},
    {B115200, 115200},
    {B230400, 230400},
}};

// Reads errno, so it has to run before any clean-up call that may change it.
std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// With CMSPAR set, PARODD selects the fixed level of the parity bit: PARENB, CMSPAR and PARODD
// together give 3 (mark), the same without PARODD gives 4 (space).
std::uint8_t ParityOf(tcflag_t cflag) {
    if (!(cflag & PARENB)) {
        return 0;
    }
    const bool odd = (cflag & PARODD) != 0;
    if (cflag & CMSPAR) {
        return odd ? 3 : 4; // mark, space
    }
    return odd ? 1 : 2;
}

std::uint8_t ByteSizeOf(tcflag_t cflag) {
    switch (cflag & CSIZE) {
    case CS5:
        return 5;
    case CS6:
        return 6;
    case CS7:
        return 7;
    default:
        return 8;
    }
}

} // namespace

PtySimulator::PtySimulator(std::shared_ptr<SensorLine> value) : line(std::move(value)) {}

PtySimulator::~PtySimulator() {
    if (!linkPath.empty()) {
        std::array<char, 4096> target{};
        const ssize_t n = ::readlink(linkPath.c_str(), target.data(), target.size() - 1);
        // readlink adds no terminator, so the length comes from n. The comparison spares a link
        // that another simulator has meanwhile pointed at its own slave.
        if (n > 0 && slavePath == std::string(target.data(), static_cast<std::size_t>(n))) {
            ::unlink(linkPath.c_str());
        }
    }
    for (const int fd : {master, slave, stopPipe[0], stopPipe[1], opens}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// A failure returns at once and leaves the descriptors opened so far to the destructor. The slave
// can be opened only after grantpt and unlockpt.
bool PtySimulator::Open(std::string& error) {
    // Non-blocking at both ends: TakeRequests can read until the pipe is empty, and a signal
    // handler does not hang on a full one.
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = Errno("pipe");
        return false;
    }
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        error = Errno("posix_openpt");
        return false;
    }
    std::array<char, 256> name{};
    if (::ptsname_r(master, name.data(), name.size()) != 0) {
        error = Errno("ptsname");
        return false;
    }
    slavePath = name.data();
    slave = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        error = Errno("open slave");
        return false;
    }
    // Until the program sets the line up, no byte is translated, echoed or taken as a signal.
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B1200);
        ::cfsetospeed(&tio, B1200);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    return true;
}

// symlink refuses an existing name, so the link is made under a temporary name and renamed over
// path, which at no moment is missing. The process id keeps simulators that share a path from
// using the same temporary name.
bool PtySimulator::KeepLink(const std::string& path, std::string& error) {
    const std::string temporary = path + ".new" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    if (::symlink(slavePath.c_str(), temporary.c_str()) != 0 ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Errno("link");
        ::unlink(temporary.c_str());
        return false;
    }
    // Set only on success, so the destructor leaves path alone after a failed call.
    linkPath = path;
    return true;
}

void PtySimulator::RequestStop() {
    [[maybe_unused]] const ssize_t ignored = ::write(stopPipe[1], &StopRequest, 1);
}

void PtySimulator::RequestPowerCycle() {
    [[maybe_unused]] const ssize_t ignored = ::write(stopPipe[1], &PowerCycleRequest, 1);
}

void PtySimulator::SetEventObserver(std::function<void(const std::string&)> value) {
    observer = std::move(value);
}

bool PtySimulator::WatchOpens(std::string& error) {
    opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The watch needs slavePath, and starts after Open has opened its own descriptor, so that open
    // is not reported.
    if (opens < 0 || ::inotify_add_watch(opens, slavePath.c_str(), IN_OPEN | IN_CLOSE) < 0) {
        error = Errno("inotify");
        return false;
    }
    return true;
}

LineFormat PtySimulator::CurrentFormat() const {
    LineFormat format;
    termios tio{};
    if (::tcgetattr(slave, &tio) != 0) {
        // Unreadable settings count as the defaults of LineFormat, 1200 8N1.
        return format;
    }
    const speed_t speed = ::cfgetospeed(&tio);
    const auto found =
        std::find_if(Speeds.begin(), Speeds.end(), [speed](const SpeedCode& s) { return s.Code == speed; });
    format.BaudRate = found == Speeds.end() ? 0 : found->Rate;
    format.ByteSize = ByteSizeOf(tio.c_cflag);
    format.Parity = ParityOf(tio.c_cflag);
    format.StopBits = (tio.c_cflag & CSTOPB) ? 2 : 0;
    return format;
}

void PtySimulator::Note(const std::string& event) const {
    if (observer) {
        observer(event);
    }
}

bool PtySimulator::TakeRequests() {
    std::array<char, 16> bytes{};
    ssize_t n = 0;
    while ((n = ::read(stopPipe[0], bytes.data(), bytes.size())) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            // A stop ends the reading at once: of the bytes 2, 1, 2 the first restarts the
            // sensors, the second returns false and the third is not acted on.
            if (bytes[static_cast<std::size_t>(i)] == StopRequest) {
                return false;
            }
            line->PowerCycle();
            Note("power cycle");
        }
    }
    return true;
}

void PtySimulator::TakeOpens() {
    // Closes are watched only so that two opens in a row stay two events (inotify merges an event
    // with an identical one not yet read). Whole events only: the kernel never splits one.
    alignas(inotify_event) std::array<char, 4096> events{};
    ssize_t n = 0;
    while ((n = ::read(opens, events.data(), events.size())) > 0) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
            if (event->mask & IN_OPEN) {
                Note("open");
            }
            // Steps over the header and the name of len bytes that may follow it.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

bool PtySimulator::Run(std::string& error) {
    // Replies not yet written, earliest first. The front one may be partly written: what the
    // terminal took is gone from it. New replies are never due before it, so it stays in front.
    std::vector<ScheduledBytes> due;
    bool full = false; // the terminal took no more of the front reply: wait for room
    std::array<std::uint8_t, 256> buffer{};
    for (;;) {
        // -1 sleeps until a descriptor is ready. It also holds while full is set: the front reply
        // is already due then, and a timeout of 0 would spin until the terminal has room.
        int timeout = -1;
        if (!due.empty() && !full) {
            // Rounded up, so 1.2 ms left waits 2 ms; rounding down would wake too early and spin
            // through the rest.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(due.front().At - clock.Now());
            timeout = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        }
        std::array<pollfd, 3> fds{{{master, static_cast<short>(full ? POLLIN | POLLOUT : POLLIN), 0},
                                   {stopPipe[0], POLLIN, 0},
                                   {opens, POLLIN, 0}}};
        // Without WatchOpens the third entry is left out and its revents stay 0. After EINTR all
        // revents are still 0, so the pass only sends what is due.
        const int ready = ::poll(fds.data(), opens >= 0 ? 3 : 2, timeout);
        if (ready < 0 && errno != EINTR) {
            error = Errno("poll");
            return false;
        }
        // Requests go first: a power cycle takes effect before the frames read in this pass, and a
        // stop leaves unsent replies behind.
        if ((fds[1].revents & POLLIN) && !TakeRequests()) {
            return true;
        }
        // An open comes before the frames sent through it.
        if (fds[2].revents & POLLIN) {
            TakeOpens();
        }
        if (fds[0].revents & (POLLERR | POLLNVAL)) {
            error = "the terminal failed";
            return false;
        }
        if ((fds[0].revents & POLLHUP) && !(fds[0].revents & POLLIN)) {
            ::poll(&fds[1], 1, 10); // no slave open for a moment; do not spin
        }
        if (fds[0].revents & POLLOUT) {
            full = false;
        }
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(master, buffer.data(), buffer.size());
            if (n < 0 && errno != EAGAIN && errno != EINTR) {
                error = Errno("read");
                return false;
            }
            if (n > 0) {
                // The settings of the moment the bytes came are the ones they were sent with.
                for (ScheduledBytes& reply : line->Receive(buffer.data(), static_cast<std::size_t>(n),
                                                           CurrentFormat(), clock.Now())) {
                    due.push_back(std::move(reply));
                }
                // Stable, so replies due at the same time keep the order in which they were
                // caused.
                std::stable_sort(
                    due.begin(), due.end(),
                    [](const ScheduledBytes& a, const ScheduledBytes& b) { return a.At < b.At; });
            }
        }
        // Nobody may read a long reply: a write that waits here would not hear a stop.
        while (!full && !due.empty() && due.front().At <= clock.Now()) {
            std::vector<std::uint8_t>& bytes = due.front().Bytes;
            const ssize_t n = ::write(master, bytes.data(), bytes.size());
            if (n < 0 && errno == EAGAIN) {
                full = true;
            } else if (n < 0 && errno != EINTR) {
                error = Errno("write");
                return false;
            } else if (n > 0) {
                // If the terminal takes 5 of 8 bytes, the last 3 stay in front for the next write.
                bytes.erase(bytes.begin(), bytes.begin() + n);
            }
            if (bytes.empty()) {
                due.erase(due.begin());
            }
        }
    }
}

} // namespace sim
