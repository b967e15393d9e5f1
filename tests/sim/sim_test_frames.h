#pragma once

#include "link/crc8.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace simtest {

// The bytes given with their CRC-8 appended.
inline std::vector<std::uint8_t> Sealed(std::initializer_list<std::uint8_t> bytes) {
    std::vector<std::uint8_t> frame(bytes);
    frame.push_back(Crc8(frame.data(), frame.size()));
    return frame;
}

} // namespace simtest
