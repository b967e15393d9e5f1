#pragma once

#include "sim/line_format.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace sim {

// Cuts the master's byte stream into request frames: the function code in byte 1 gives the
// length, 3 bytes for identify and 8 for everything else. A pause longer than the frame gap, or
// a change of the line format, drops a frame that is still incomplete, as a receiver does.
class FrameAssembler {
public:
    using FrameHandler = std::function<void(const std::vector<std::uint8_t>& frame, bool complete)>;

    static std::chrono::microseconds FrameGap(const LineFormat& format);
    static std::size_t FrameLength(std::uint8_t functionCode);

    // Feeds bytes that came in one piece; handler sees each finished frame and each dropped start.
    void Feed(const std::uint8_t* bytes, std::size_t count, const LineFormat& format,
              std::chrono::microseconds now, const FrameHandler& handler);

private:
    std::vector<std::uint8_t> pending;
    LineFormat pendingFormat;
    std::chrono::microseconds lastByte{0};
};

} // namespace sim
