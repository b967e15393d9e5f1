#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 32 bits like the Windows tick count.
std::uint32_t GetTickCount();

// Pauses the calling thread for at least the given milliseconds.
void Sleep(std::uint32_t milliseconds);

// Shifts every later tick count by offset (modulo 2^32); lets tests put the wrap point close.
void SetTickCountOffset(std::uint32_t offset);

} // namespace platform
