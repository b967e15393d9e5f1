/*
 * Computes the CRC-8 one byte at a time through a table built at compile time.
 */
#include "link/crc8.h"

#include <array>

namespace {

constexpr std::array<std::uint8_t, 256> MakeCrc8Table() {
    std::array<std::uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit) {
            // The bit shifted out at the low end decides whether the polynomial is folded in;
            // entry 1 ends as 0x5E.
            crc = (crc & 1) ? (crc >> 1) ^ 0x8C : crc >> 1;
        }
        table[i] = static_cast<std::uint8_t>(crc);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> Crc8Table = MakeCrc8Table();

} // namespace

std::uint8_t Crc8(const std::uint8_t* bytes, std::size_t count) {
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        crc = Crc8Table[crc ^ bytes[i]];
    }
    return crc;
}
