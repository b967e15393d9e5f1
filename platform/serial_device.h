#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The line settings a serial device reports and accepts, shaped like the members the port object
// reads and writes; everything else about the device is left as it was.
struct CommState {
    std::uint32_t BaudRate = 0;
    std::uint8_t ByteSize = 8;
    std::uint8_t Parity = 0;   // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t StopBits = 0; // 0 one, 1 one and a half, 2 two
    bool ParityCheck = false;
    bool AbortOnError = false;
};

struct CommTimeouts {
    std::uint32_t ReadIntervalTimeout = 0;
    std::uint32_t ReadTotalTimeoutMultiplier = 0;
    std::uint32_t ReadTotalTimeoutConstant = 0;
    std::uint32_t WriteTotalTimeoutMultiplier = 0;
    std::uint32_t WriteTotalTimeoutConstant = 0;
};

enum PurgeFlags : std::uint32_t {
    PurgeTxAbort = 0x1,
    PurgeRxAbort = 0x2,
    PurgeTxClear = 0x4,
    PurgeRxClear = 0x8,
};

// One open serial device. Calls are synchronous; false means the call failed.
class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    virtual bool GetState(CommState& state) = 0;
    virtual bool SetState(const CommState& state) = 0;
    virtual bool GetTimeouts(CommTimeouts& timeouts) = 0;
    virtual bool SetTimeouts(const CommTimeouts& timeouts) = 0;
    virtual bool Purge(std::uint32_t flags) = 0;
    virtual void ClearError() = 0;
    // Both report in `done` how many bytes moved, also when they fail.
    virtual bool Write(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t& done) = 0;
    virtual bool Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& done) = 0;
};

// Opens a device by its Windows-style path (\\.\COMn); nullptr when it is missing or busy.
using SerialOpener = std::function<std::unique_ptr<SerialDevice>(const std::string& path)>;

std::unique_ptr<SerialDevice> OpenSerialDevice(const std::string& path);

// Replaces how devices are opened (the simulated line installs itself here); an empty opener
// restores the operating system's own. Returns the opener that was in place.
SerialOpener SetSerialOpener(SerialOpener opener);

} // namespace platform
