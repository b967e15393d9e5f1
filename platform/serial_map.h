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

// Whether ReadSerialMap names the entries it leaves out, one line each on standard error, and a
// map left without a port. The port list reports them; an open only looks a name up, and would
// repeat the lines at every try.
enum class LeftOutEntries { Reported, Quiet };

// The machine's serial ports: the entries of ORVALE_SERIAL_MAP when it is set (even empty),
// otherwise the scan of /sys. Read afresh on every call.
std::vector<SerialPortEntry> ReadSerialMap(LeftOutEntries leftOut = LeftOutEntries::Reported);

// Real UARTs (ttySn as COMn+1), USB adapters (ttyUSBn as COMn+33) and modems (ttyACMn as
// COMn+65) found under sysfsRoot/class/tty, ordered by COM number.
std::vector<SerialPortEntry> ScanSerialPorts(const std::string& sysfsRoot);

// The port numbers a search opens: COM1 to COM100 (any other number opens COM5).
inline constexpr int LowestComNumber = 1;
inline constexpr int HighestComNumber = 100;

// "COM7=/dev/pts/3;COM8=/dev/ttyUSB0" in the order given. An entry the search could not reach is
// left out and handed to leftOut with the reason: one of another form (a name that is not COM and
// a number, no device), a number the search does not open as written (COM0, COM101, COM07), a
// name given before (the first one stays). Empty ones are skipped.
std::vector<SerialPortEntry>
ParseSerialMap(const std::string& text,
               const std::function<void(std::string_view entry, std::string_view reason)>& leftOut = {});

// The device behind "\\.\COMn" (or "COMn"), matched without regard to case.
std::optional<std::string> FindSerialDevice(const std::vector<SerialPortEntry>& map, const std::string& path);

} // namespace platform
