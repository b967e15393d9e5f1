#pragma once

#include "platform/serial_device.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The operating system's own opener, used when no other is installed; one file per system.
std::unique_ptr<SerialDevice> OpenSystemSerialDevice(const std::string& path);

struct SerialPortEntry;
// The scan of the system's own list of serial ports.
std::vector<SerialPortEntry> ScanSystemSerialPorts();

} // namespace platform
