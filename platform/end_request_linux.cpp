#include "platform/end_request.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array<int, 3> EndSignals{SIGTERM, SIGHUP, SIGINT};

int wakePipe[2] = {-1, -1};
std::mutex callMutex;
std::function<void()>& Call() {
    static std::function<void()> call;
    return call;
}

void OnEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    errno = saved;
}

void Watch() {
    char byte = 0;
    for (;;) {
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
            call = Call();
        }
        if (call) {
            call();
        }
    }
}

} // namespace

void CallOnEndRequest(std::function<void()> onEnd) {
    const bool arm = static_cast<bool>(onEnd);
    {
        std::lock_guard lock(callMutex);
        Call() = std::move(onEnd);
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
        return;
    }
    // Each call arms the signals again, one request each; without a call they end the process.
    struct sigaction action {};
    action.sa_handler = arm ? OnEndSignal : SIG_DFL;
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : EndSignals) {
        sigaction(signal, &action, nullptr);
    }
}

} // namespace platform
