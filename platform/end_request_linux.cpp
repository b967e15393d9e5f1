#include "platform/end_request.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::array<int, 3> EndSignals{SIGTERM, SIGHUP, SIGINT};
// What a byte on the wake pipe says: an end signal came, or a call changed what is watched.
constexpr char SignalByte = 1;
constexpr char ChangedByte = 0;

int wakePipe[2] = {-1, -1};
// Guards the call and the end's state below, which the watcher and the callers share.
std::mutex callMutex;
std::function<void()>& Call() {
    static std::function<void()> call;
    return call;
}
std::chrono::milliseconds endDeadline{0};
bool ending = false; // the first request has been passed on; the rest are the same end
Clock::time_point endBy;
// Calls whose byte the watcher has not read yet: a signal byte before it came before the call.
int changesUnread = 0;

void OnEndSignal(int) {
    const int saved = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &SignalByte, 1);
    errno = saved;
}

void Wake() {
    [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &ChangedByte, 1);
}

// How long the watcher may wait for the next byte: for ever, or until the end's deadline.
int WaitMs() {
    std::lock_guard lock(callMutex);
    if (!ending) {
        return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(endBy - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

[[noreturn]] void EndAtDeadline() {
    constexpr char message[] = "The end took too long; the process ends without the rest of it\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(EndDeadlineStatus);
}

void Watch() {
    for (;;) {
        pollfd wake{wakePipe[0], POLLIN, 0};
        const int ready = ::poll(&wake, 1, WaitMs());
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            return;
        }
        if (ready == 0) {
            if (WaitMs() == 0) {
                EndAtDeadline();
            }
            continue;
        }
        char byte = 0;
        const ssize_t n = ::read(wakePipe[0], &byte, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        std::function<void()> call;
        {
            std::lock_guard lock(callMutex);
            if (byte != SignalByte) {
                --changesUnread;
                continue;
            }
            if (ending || changesUnread > 0 || !Call()) {
                continue;
            }
            ending = true;
            endBy = Clock::now() + endDeadline;
            call = Call();
        }
        call();
    }
}

} // namespace

void CallOnEndRequest(std::function<void()> onEnd, std::chrono::milliseconds deadline) {
    const bool arm = static_cast<bool>(onEnd);
    {
        std::lock_guard lock(callMutex);
        Call() = std::move(onEnd);
        endDeadline = deadline;
        ending = false;
        ++changesUnread;
    }
    static const bool watching = [] {
        if (::pipe2(wakePipe, O_CLOEXEC) != 0) {
            return false;
        }
        // The watcher lives as long as the process and is never joined.
        std::thread(Watch).detach();
        return true;
    }();
    if (!watching) {
        std::lock_guard lock(callMutex);
        changesUnread = 0;
        return;
    }
    Wake();
    // The handler stays for the whole run: a second request must not end the process by the
    // default action while the first one's end is under way.
    struct sigaction action {};
    action.sa_handler = arm ? OnEndSignal : SIG_DFL;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : EndSignals) {
        sigaction(signal, &action, nullptr);
    }
}

} // namespace platform
