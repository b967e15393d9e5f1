#pragma once

#include "platform/serial_map.h"

#include <cstdint>
#include <string>
#include <vector>

// Fills ports with the machine's serial port names ("COM3" ...) in the map's order, replacing
// what it held. True when a value name contains "USBSER".
bool ListSerialPorts(std::vector<std::string>& ports);
// The same over given entries.
bool ListSerialPorts(std::vector<std::string>& ports, const std::vector<platform::SerialPortEntry>& values);

// "\\.\COM1" .. "\\.\COM100" for 1 to 100, "\\.\COM5" for any other number.
void ComPortPath(std::int32_t number, std::string& path);
