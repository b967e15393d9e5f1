/*
 * Turns recorded frames into single lines of text: the kind, the line format, then the bytes in
 * hex.
 */
#include "sim/frame_record.h"

#include <array>
#include <cstdio>

namespace sim {

namespace {

constexpr std::array<char, 5> ParityLetters{'N', 'O', 'E', 'M', 'S'};
constexpr std::array<const char*, 3> StopBitTexts{"1", "1.5", "2"};

} // namespace

std::string FormatText(const LineFormat& format) {
    std::string text = std::to_string(format.BaudRate) + ' ' + std::to_string(format.ByteSize);
    // The code is the index into the table. One past its end prints a question mark instead of
    // reading outside: parity 7 at 9600 baud gives "9600 8?1".
    text += format.Parity < ParityLetters.size() ? ParityLetters[format.Parity] : '?';
    text += format.StopBits < StopBitTexts.size() ? StopBitTexts[format.StopBits] : "?";
    return text;
}

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::uint8_t b : bytes) {
        // Room for two digits and the terminating zero that snprintf writes.
        std::array<char, 4> digits{};
        std::snprintf(digits.data(), digits.size(), "%02X", b);
        if (!text.empty()) {
            text += ' ';
        }
        text += digits.data();
    }
    return text;
}

std::string FormatRecord(const FrameRecord& record) {
    // Complete matters for requests alone, so the direction is tested first.
    const char* kind = record.Direction == FrameDirection::Reply ? "reply"
                       : record.Complete                         ? "request"
                                                                 : "fragment";
    return std::string(kind) + ' ' + FormatText(record.Format) + ' ' + HexBytes(record.Bytes);
}

} // namespace sim
