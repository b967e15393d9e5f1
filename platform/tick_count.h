#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 32 bits like the Windows tick count.
std::uint32_t GetTickCount();

// Pauses the calling thread for at least the given milliseconds.
void Sleep(std::uint32_t milliseconds);

// Shifts every later tick count by offset (modulo 2^32); lets tests put the wrap point close.
void SetTickCountOffset(std::uint32_t offset);

// For tests that step time by hand: while held, the tick count stands still but for the offset.
// (A port's write pause would never end then.)
void HoldTickCount(bool held);

} // namespace platform
