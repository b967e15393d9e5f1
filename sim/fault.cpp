/*
 * Builds faults of one kind for tests to combine, and plays a sensor's script of them from the
 * front, one step per call of Next.
 */
#include "sim/fault.h"

#include <utility>

namespace sim {

Fault Fault::Silence() {
    Fault f;
    f.Silent = true;
    return f;
}

Fault Fault::CorruptCrc() {
    Fault f;
    f.BadCrc = true;
    return f;
}

Fault Fault::WrongReplyCode(std::optional<std::uint8_t> code) {
    Fault f;
    f.WrongCode = true;
    f.ReplyCode = code;
    return f;
}

Fault Fault::Short(std::uint32_t bytes) {
    Fault f;
    f.ReplyBytes = bytes;
    return f;
}

Fault Fault::Delay(std::uint32_t ms) {
    Fault f;
    f.DelayMs = ms;
    return f;
}

Fault Fault::NoiseFirst(std::vector<std::uint8_t> bytes) {
    Fault f;
    f.Noise = std::move(bytes);
    return f;
}

bool Fault::None() const {
    // ReplyBytes is tested for presence, so a reply cut to 0 bytes still counts as a fault.
    return !Silent && !BadCrc && !WrongCode && !ReplyBytes && DelayMs == 0 && Noise.empty();
}

void FaultScript::Add(const Fault& fault, std::uint32_t requests) {
    entries.push_back({fault, requests});
}

void FaultScript::Clear() {
    entries.clear();
}

Fault FaultScript::Next() {
    if (entries.empty()) {
        return {};
    }
    Entry& front = entries.front();
    // Copied, because pop_front destroys the entry.
    Fault fault = front.What;
    // Forever is 0 and is tested first, or the decrement would wrap. An entry added for 2 requests
    // leaves on the second call.
    if (front.Left != Forever && --front.Left == 0) {
        entries.pop_front();
    }
    return fault;
}

} // namespace sim
