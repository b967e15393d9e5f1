// Starts a program and prints the milliseconds from its start to the first top-level window the
// window manager maps for it (a frame mapped on the root window), then ends the program. Where the
// X server has the DAMAGE extension it also prints the milliseconds to the first pixels the
// program drew into that window: a window is mapped before it is painted, and what was done
// before the map says little about when the user sees the window's contents.
// Usage: map_timer <timeout ms> <program> [arguments...]
// Prints "<mapped ms>" or "<mapped ms> <drawn ms>".
#include <X11/Xlib.h>
#if defined(ORVALE_HAVE_XDAMAGE)
#include <X11/extensions/Xdamage.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>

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
    bool damage = false;
#if defined(ORVALE_HAVE_XDAMAGE)
    int damageEvent = 0;
    int damageError = 0;
    damage = XDamageQueryExtension(display, &damageEvent, &damageError) != 0;
#endif
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const int timeoutMs = std::atoi(argv[1]);
    const auto began = std::chrono::steady_clock::now();
    const auto sinceStart = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    };
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("map_timer: exec");
        _exit(127);
    }
    double mappedMs = -1;
    double drawnMs = -1;
    // The program's own windows are the ones the window manager puts into a frame; it draws into
    // its frames too, and those do not count.
    std::set<Window> managed;
    pollfd entry{ConnectionNumber(display), POLLIN, 0};
    const auto done = [&] { return mappedMs >= 0 && (!damage || drawnMs >= 0); };
    while (!done()) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && mappedMs < 0) {
                mappedMs = sinceStart();
            } else if (event.type == ReparentNotify) {
                managed.insert(event.xreparent.window);
            }
#if defined(ORVALE_HAVE_XDAMAGE)
            else if (damage && event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (damage && event.type == damageEvent + XDamageNotify) {
                const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (drawnMs < 0 && managed.count(drawn.drawable) > 0)
                    drawnMs = sinceStart();
            }
#endif
        }
        // A window that is never drawn into still counts as mapped.
        if (done() || sinceStart() > timeoutMs || (mappedMs >= 0 && sinceStart() > mappedMs + 5000)) {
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
    if (damage && drawnMs >= 0)
        std::printf("%.1f %.1f\n", mappedMs, drawnMs);
    else
        std::printf("%.1f\n", mappedMs);
    return 0;
}
