#pragma once

#include "sim/line_format.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

enum class FrameDirection {
    Request, // from the master to the sensors
    Reply,   // from the sensors to the master
};

// One frame seen on the line. Time counts from the start of the line's clock; a reply's time is
// when its first byte is due at the master (later than its request when it was delayed).
struct FrameRecord {
    FrameDirection Direction = FrameDirection::Request;
    std::vector<std::uint8_t> Bytes;
    LineFormat Format;
    std::chrono::microseconds Time{0};
    bool Complete = true; // false: the start of a request that the line dropped after a pause
};

// "request 1200 8N1 01 05 FB"; a dropped start reads "fragment ...".
std::string FormatRecord(const FrameRecord& record);

// Upper-case hex bytes separated by blanks.
std::string HexBytes(const std::vector<std::uint8_t>& bytes);

} // namespace sim
