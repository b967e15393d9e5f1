#pragma once

#include <cstddef>
#include <cstdint>

// CRC-8/MAXIM (reflected polynomial 0x8C, initial 0, no final xor) of the first count bytes.
std::uint8_t Crc8(const std::uint8_t* bytes, std::size_t count);
