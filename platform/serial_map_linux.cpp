/*
 * Builds the list of serial ports from the tty folder of sysfs. Each name there is matched against
 * a small table of prefixes, which decides the COM offset, the value name and whether a UART must
 * be shown to exist. Matches are collected with their numeric COM, sorted by it and reduced to
 * plain entries. A folder that cannot be read gives an empty list.
 */
#include "platform/serial_map.h"
#include "platform/serial_system.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

struct TtyKind {
    const char* Prefix;
    int ComOffset;
    const char* ValuePrefix;
    bool NeedsUart;
};

// ttySn is COMn+1, ttyUSBn COMn+33, ttyACMn COMn+65.
constexpr std::array<TtyKind, 3> TtyKinds{{
    {"ttyS", 1, "\\Device\\Serial", true},
    {"ttyUSB", 33, "\\Device\\USBSER_ttyUSB", false},
    {"ttyACM", 65, "\\Device\\USBSER_ttyACM", false},
}};

// Every ttyS line exists whether or not a UART sits behind it; serial core reports type 0 then.
bool HasUart(const std::filesystem::path& tty) {
    std::ifstream typeFile(tty / "type");
    int type = 0;
    if (typeFile >> type) {
        return type != 0;
    }
    // Reached when the type file is missing or holds no number; a bound driver then decides. The
    // error_code overload answers false instead of throwing.
    std::error_code error;
    return std::filesystem::exists(tty / "device" / "driver", error);
}

} // namespace

std::vector<SerialPortEntry> ScanSerialPorts(const std::string& sysfsRoot) {
    struct Found {
        int Com;
        SerialPortEntry Entry;
    };
    std::vector<Found> found;
    const std::filesystem::path ttyDir = std::filesystem::path(sysfsRoot) / "class" / "tty";
    std::error_code error;
    // A failed open or increment sets error and ends the walk, keeping what was found so far.
    for (std::filesystem::directory_iterator it(ttyDir, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        for (const auto& kind : TtyKinds) {
            const std::string_view prefix = kind.Prefix;
            if (!name.starts_with(prefix) || name.size() == prefix.size()) {
                continue;
            }
            int number = -1;
            const char* first = name.data() + prefix.size();
            const char* last = name.data() + name.size();
            const auto parsed = std::from_chars(first, last, number);
            // The number must run to the end of the name: "ttyS0" passes, "ttySAC0" does not.
            if (parsed.ec != std::errc{} || parsed.ptr != last || number < 0) {
                continue;
            }
            if (kind.NeedsUart && !HasUart(it->path())) {
                continue;
            }
            // ttyUSB0 gives 0 + 33, so COM33.
            const int com = number + kind.ComOffset;
            found.push_back({com,
                             {std::string(kind.ValuePrefix) + std::to_string(number),
                              "COM" + std::to_string(com), "/dev/" + name}});
        }
    }
    // Sorted as numbers, because as text COM10 would come before COM2.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.Com < b.Com; });
    std::vector<SerialPortEntry> entries;
    entries.reserve(found.size());
    for (auto& f : found) {
        entries.push_back(std::move(f.Entry));
    }
    return entries;
}

std::vector<SerialPortEntry> ScanSystemSerialPorts() {
    return ScanSerialPorts("/sys");
}

} // namespace platform
