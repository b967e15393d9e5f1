#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace sim {

// What goes wrong with one request to a sensor. The parts combine: a delayed, noisy, short reply
// is one fault. A silent sensor does not take the request at all (nothing of it changes); with
// every other fault the sensor acts on the request and only its reply is spoiled.
struct Fault {
    bool Silent = false;
    bool BadCrc = false;
    bool WrongCode = false;                  // another reply code; the CRC still fits
    std::optional<std::uint8_t> ReplyCode;   // that code; without it one of another request kind
    std::optional<std::uint32_t> ReplyBytes; // only the first n bytes of the reply go out
    std::uint32_t DelayMs = 0;               // the reply starts this much later
    std::vector<std::uint8_t> Noise;         // bytes on the line before the reply

    static Fault Silence();
    static Fault CorruptCrc();
    // Without a code: a reply code that belongs to another kind of request.
    static Fault WrongReplyCode(std::optional<std::uint8_t> code = std::nullopt);
    static Fault Short(std::uint32_t bytes = 7);
    static Fault Delay(std::uint32_t ms);
    static Fault NoiseFirst(std::vector<std::uint8_t> bytes);

    bool None() const;
};

// The faults of one sensor's coming requests, in order: each entry holds for a number of
// requests, or for good (then the entries after it are never reached).
class FaultScript {
public:
    static constexpr std::uint32_t Forever = 0;

    void Add(const Fault& fault, std::uint32_t requests = Forever);
    void Clear();
    // The fault of the request the sensor takes now; a clean one once the script has run out.
    Fault Next();
    bool Empty() const { return entries.empty(); }

private:
    struct Entry {
        Fault What;
        std::uint32_t Left; // Forever: never used up
    };
    std::deque<Entry> entries;
};

} // namespace sim
