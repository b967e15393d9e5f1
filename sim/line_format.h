#pragma once

#include <cstdint>
#include <string>

namespace sim {

// The character format a frame travels in; parity and stop-bit codes as the serial seam has them.
struct LineFormat {
    std::uint32_t BaudRate = 1200;
    std::uint8_t ByteSize = 8;
    std::uint8_t Parity = 0;   // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t StopBits = 0; // 0 one, 1 one and a half, 2 two

    bool operator==(const LineFormat&) const = default;
};

// "9600 8N1", "1200 8E2", "4800 8N1.5".
std::string FormatText(const LineFormat& format);

} // namespace sim
