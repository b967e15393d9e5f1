#include "sim/frame_assembler.h"

#include "link/bus_protocol.h"

#include <algorithm>

namespace sim {

std::chrono::microseconds FrameAssembler::FrameGap(const LineFormat& format) {
    // Four character times of 11 bits, but never under 20 ms: a pseudo-terminal passes a frame in
    // pieces when the machine is busy, with no real line timing behind them.
    const std::uint32_t baud = std::max<std::uint32_t>(format.BaudRate, 1);
    const auto characters = std::chrono::microseconds(4LL * 11 * 1000000 / baud);
    return std::max(characters, std::chrono::microseconds(std::chrono::milliseconds(20)));
}

std::size_t FrameAssembler::FrameLength(std::uint8_t functionCode) {
    return functionCode == FunctionIdentify ? IdentifyFrameLength : RequestFrameLength;
}

void FrameAssembler::Feed(const std::uint8_t* bytes, std::size_t count, const LineFormat& format,
                          std::chrono::microseconds now, const FrameHandler& handler) {
    if (count == 0) {
        return;
    }
    if (!pending.empty() && (!(pendingFormat == format) || now - lastByte > FrameGap(format))) {
        handler(pending, false);
        pending.clear();
    }
    pendingFormat = format;
    lastByte = now;
    for (std::size_t i = 0; i < count; ++i) {
        pending.push_back(bytes[i]);
        if (pending.size() >= 2 && pending.size() == FrameLength(pending[1])) {
            handler(pending, true);
            pending.clear();
        }
    }
}

} // namespace sim
