// Starts a program and prints the milliseconds from its start to the first top-level window the
// window manager maps for it (a frame mapped on the root window), then ends the program.
// Usage: map_timer <timeout ms> <program> [arguments...]
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: map_timer <timeout ms> <program> [arguments...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "map_timer: no display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const int timeoutMs = std::atoi(argv[1]);
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("map_timer: exec");
        _exit(127);
    }
    double mappedMs = -1;
    pollfd entry{ConnectionNumber(display), POLLIN, 0};
    while (mappedMs < 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mappedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                               .count();
                break;
            }
        }
        const auto spent = std::chrono::steady_clock::now() - began;
        if (mappedMs >= 0 || spent > std::chrono::milliseconds(timeoutMs)) {
            break;
        }
        ::poll(&entry, 1, 20);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (mappedMs < 0) {
        std::fprintf(stderr, "map_timer: no window mapped\n");
        return 1;
    }
    std::printf("%.1f\n", mappedMs);
    return 0;
}
