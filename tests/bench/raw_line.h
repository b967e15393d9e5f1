#pragma once

#include <fcntl.h>
#include <termios.h>

// Opens a terminal as the benchmarks' bare references use it: raw bytes at 9600 baud, with plain
// termios calls and no port object. Returns the descriptor, or -1.
inline int OpenRawLine9600(const char* path, int extraFlags = 0) {
    const int fd = ::open(path, O_RDWR | O_NOCTTY | extraFlags);
    if (fd < 0) {
        return fd;
    }
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}
