#pragma once

#include <cstdint>
#include <string>

// The seven values that BREVWin32BasePort::SetSettings copies as a whole.
struct PortSettings {
    std::string PortName;        // \\.\COMn
    std::int32_t PortNumber = 0; // carried along, never read by the port
    std::int32_t BaudIndex = 0;  // 0 1200, 1 2400, 2 4800, 3 9600, 4 19200; other values 1200
    std::int32_t Parity = 0;     // 0 none, 1 odd, 2 even, 3 mark, 4 space; other values keep the device's
    std::int32_t StopBits = 0;   // 0 one, 1 one and a half, 2 two; other values keep the device's
    std::int32_t TimeoutMs = 0;
    std::uint32_t WriteGapMs = 0; // minimum pause before a write since the last read or write ended
};
