#include "platform/serial_map.h"

#include "platform/serial_system.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

namespace platform {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads b for the whole length of a. toupper is
    // undefined for negative char values, hence the casts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// A mapped device gets the value name a scan would give it, so that a USB adapter stays one.
std::string ValueNameOf(const std::string& comName, const std::string& devicePath) {
    const auto slash = devicePath.rfind('/');
    const std::string base = slash == std::string::npos ? devicePath : devicePath.substr(slash + 1);
    for (const char* usb : {"ttyUSB", "ttyACM"}) {
        if (base.starts_with(usb)) {
            return "\\Device\\USBSER_" + base;
        }
    }
    // all_of is true for an empty range, so the length test keeps a bare "ttyS" out. "ttyS0" gives
    // "\Device\Serial0", while "ttySAC0" fails the digit test and is named after its COM name
    // instead.
    if (base.size() > 4 && base.starts_with("ttyS") && std::all_of(base.begin() + 4, base.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        })) {
        return "\\Device\\Serial" + base.substr(4);
    }
    return "\\Device\\Serial_" + comName;
}

// COM and a decimal number, of any size.
bool IsComName(std::string_view name) {
    constexpr std::string_view prefix = "COM";
    if (name.size() <= prefix.size() || !EqualNoCase(name.substr(0, prefix.size()), prefix)) {
        return false;
    }
    const std::string_view digits = name.substr(prefix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number of a COM name when the search, which reads it back from the name and opens that
// number written plainly, opens this very name.
std::optional<int> ReachedNumber(std::string_view comName) {
    const std::string_view digits = comName.substr(3);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.starts_with('0') ||
        number < LowestComNumber || number > HighestComNumber) {
        return std::nullopt;
    }
    return number;
}

} // namespace

std::vector<SerialPortEntry>
ParseSerialMap(const std::string& text,
               const std::function<void(std::string_view, std::string_view)>& leftOut) {
    std::vector<SerialPortEntry> entries;
    std::vector<int> numbers;
    std::string_view rest = text;
    const auto leaveOut = [&](std::string_view item, std::string_view reason) {
        if (leftOut) {
            leftOut(item, reason);
        }
    };
    while (!rest.empty()) {
        const auto end = rest.find(';');
        const std::string_view item = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (item.empty()) {
            continue;
        }
        const auto equals = item.find('=');
        if (equals == std::string_view::npos || equals + 1 == item.size() ||
            !IsComName(item.substr(0, equals))) {
            leaveOut(item, "the form is COMn=device");
            continue;
        }
        // The search would open another port under this name, or none.
        const auto number = ReachedNumber(item.substr(0, equals));
        if (!number) {
            leaveOut(item, "the search opens COM1 to COM100, written without leading zeros");
            continue;
        }
        // A look-up finds the first entry of a name; a second one would never be opened.
        if (std::find(numbers.begin(), numbers.end(), *number) != numbers.end()) {
            leaveOut(item, "its COM name is given before");
            continue;
        }
        numbers.push_back(*number);
        SerialPortEntry entry;
        entry.ComName = std::string(item.substr(0, equals));
        entry.DevicePath = std::string(item.substr(equals + 1));
        entry.ValueName = ValueNameOf(entry.ComName, entry.DevicePath);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<SerialPortEntry> ReadSerialMap(LeftOutEntries leftOut) {
    if (const char* text = std::getenv(SerialMapVariable)) {
        if (leftOut == LeftOutEntries::Quiet) {
            return ParseSerialMap(text);
        }
        auto map = ParseSerialMap(text, [](std::string_view entry, std::string_view reason) {
            std::cerr << SerialMapVariable << ": entry \"" << entry << "\" left out (" << reason << ")\n";
        });
        // Set, even empty, the map stands in for the scan: a search would find nothing, silently.
        if (map.empty()) {
            std::cerr
                << SerialMapVariable
                << " is set but names no port; the machine's own ports are not searched while it is set\n";
        }
        return map;
    }
    return ScanSystemSerialPorts();
}

std::optional<std::string> FindSerialDevice(const std::vector<SerialPortEntry>& map,
                                            const std::string& path) {
    std::string_view name = path;
    if (name.starts_with("\\\\.\\")) {
        name.remove_prefix(4);
    }
    // The first match wins when a name is listed twice. Names compare as text, so "COM07" does not
    // find "COM7".
    for (const auto& entry : map) {
        if (EqualNoCase(entry.ComName, name)) {
            return entry.DevicePath;
        }
    }
    return std::nullopt;
}

} // namespace platform
