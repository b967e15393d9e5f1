/*
 * Turns the platform's serial map into a list of port names with a USB flag, and port numbers into
 * device paths.
 */
#include "link/port_discovery.h"

#include <string_view>

bool ListSerialPorts(std::vector<std::string>& ports) {
    return ListSerialPorts(ports, platform::ReadSerialMap());
}

bool ListSerialPorts(std::vector<std::string>& ports, const std::vector<platform::SerialPortEntry>& values) {
    // One matching entry sets this for the whole list; it doesn't tell which port matched.
    bool usbAdapter = false;
    ports.clear();
    for (const auto& value : values) {
        ports.push_back(value.ComName);
        // Exact upper case, anywhere in the value name.
        if (std::string_view(value.ValueName).find("USBSER") != std::string_view::npos) {
            usbAdapter = true;
        }
    }
    return usbAdapter;
}

void ComPortPath(std::int32_t number, std::string& path) {
    if (number < platform::LowestComNumber || number > platform::HighestComNumber) {
        number = 5;
    }
    // Windows opens COM10 and above only with this prefix.
    path = "\\\\.\\COM" + std::to_string(number);
}
