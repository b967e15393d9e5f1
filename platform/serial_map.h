#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One serial port as the registry's list of serial ports would name it.
struct SerialPortEntry {
    std::string ValueName;  // "\Device\Serial0", "\Device\USBSER_ttyUSB0", ...
    std::string ComName;    // "COM1"
    std::string DevicePath; // "/dev/ttyS0"
};

inline constexpr const char* SerialMapVariable = "ORVALE_SERIAL_MAP";

// Whether ReadSerialMap names the entries it leaves out, one line each on standard error. The
// port list reports them; an open only looks a name up, and would repeat the lines at every try.
enum class LeftOutEntries { Reported, Quiet };

// The machine's serial ports: the entries of ORVALE_SERIAL_MAP when it is set (even empty),
// otherwise the scan of /sys. Read afresh on every call.
std::vector<SerialPortEntry> ReadSerialMap(LeftOutEntries leftOut = LeftOutEntries::Reported);

// Real UARTs (ttySn as COMn+1), USB adapters (ttyUSBn as COMn+33) and modems (ttyACMn as
// COMn+65) found under sysfsRoot/class/tty, ordered by COM number.
std::vector<SerialPortEntry> ScanSerialPorts(const std::string& sysfsRoot);

// "COM7=/dev/pts/3;COM8=/dev/ttyUSB0" in the order given. An entry of another form (a name that
// is not COM and a number, no device) is left out and handed to leftOut; empty ones are skipped.
std::vector<SerialPortEntry> ParseSerialMap(const std::string& text,
                                            const std::function<void(std::string_view)>& leftOut = {});

// The device behind "\\.\COMn" (or "COMn"), matched without regard to case.
std::optional<std::string> FindSerialDevice(const std::vector<SerialPortEntry>& map, const std::string& path);

} // namespace platform
