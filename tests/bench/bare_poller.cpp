// The reference poller of the GUI benchmark: the polling loop reduced to its line work. Writes the
// status read to one sensor, reads the 8-byte reply, sleeps 50 ms, until it is ended by a signal.
#include "link/bus_protocol.h"
#include "link/crc8.h"
#include "raw_line.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stop = 0;

void OnSignal(int) {
    stop = 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_poller <terminal> <sensor number>\n");
        return 2;
    }
    const auto address = static_cast<std::uint8_t>(std::atoi(argv[2]));
    const int fd = OpenRawLine9600(argv[1]);
    if (fd < 0) {
        std::perror("bare_poller: open");
        return 1;
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);

    std::array<std::uint8_t, 8> request{address, FunctionRegisterRequest, StatusRegister, 0, ReadStatus, 0, 0,
                                        0};
    request[7] = Crc8(request.data(), 7);
    std::array<std::uint8_t, 8> reply{};
    while (stop == 0) {
        const timespec pause{0, 50'000'000};
        ::nanosleep(&pause, nullptr);
        if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
            continue;
        }
        std::size_t got = 0;
        while (got < reply.size() && stop == 0) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 150) <= 0) {
                break;
            }
            const ssize_t n = ::read(fd, reply.data() + got, reply.size() - got);
            if (n <= 0 && errno != EINTR) {
                break;
            }
            got += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
    }
    ::close(fd);
    return 0;
}
