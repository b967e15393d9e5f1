#include "platform/serial_map.h"

#include "platform/serial_system.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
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
    if (base.size() > 4 && base.starts_with("ttyS") && std::all_of(base.begin() + 4, base.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        })) {
        return "\\Device\\Serial" + base.substr(4);
    }
    return "\\Device\\Serial_" + comName;
}

} // namespace

std::vector<SerialPortEntry> ParseSerialMap(const std::string& text) {
    std::vector<SerialPortEntry> entries;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find(';');
        const std::string_view item = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const auto equals = item.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == item.size()) {
            continue;
        }
        SerialPortEntry entry;
        entry.ComName = std::string(item.substr(0, equals));
        entry.DevicePath = std::string(item.substr(equals + 1));
        entry.ValueName = ValueNameOf(entry.ComName, entry.DevicePath);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<SerialPortEntry> ReadSerialMap() {
    if (const char* text = std::getenv(SerialMapVariable)) {
        return ParseSerialMap(text);
    }
    return ScanSystemSerialPorts();
}

std::optional<std::string> FindSerialDevice(const std::vector<SerialPortEntry>& map,
                                            const std::string& path) {
    std::string_view name = path;
    if (name.starts_with("\\\\.\\")) {
        name.remove_prefix(4);
    }
    for (const auto& entry : map) {
        if (EqualNoCase(entry.ComName, name)) {
            return entry.DevicePath;
        }
    }
    return std::nullopt;
}

} // namespace platform
