#pragma once

#include "platform/serial_device.h"
#include "sim/sensor_line.h"
#include "sim/sim_clock.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

struct SimPort;

// Simulated serial ports with their sensor lines, in this process. Install() puts the bus behind
// platform::OpenSerialDevice, so "\\.\COM3" (or "COM3", any case) opens the port named COM3;
// a name the bus does not have fails as a missing device, an open port as a busy one. The
// devices keep the line settings and read time-outs they are given and apply them as a serial
// device does; a frame sent at a speed or format the sensors do not use is not understood.
class SimBus {
public:
    SimBus();
    // Restores the opener that was in place before Install. Open devices keep working.
    ~SimBus();
    SimBus(const SimBus&) = delete;
    SimBus& operator=(const SimBus&) = delete;

    // A port with an empty line; sensors are added to the line it returns.
    SensorLine& AddPort(const std::string& comName);
    SensorLine& Line(const std::string& comName);

    void Install();
    void Uninstall();
    std::unique_ptr<platform::SerialDevice> Open(const std::string& path);

    // Virtual time: reads that wait for a time-out or a delayed reply return at once, and the
    // clock moves on by the time they would have taken (see SimClock).
    void SetVirtualTime(bool value) { clock->SetVirtual(value); }
    SimClock& Clock() { return *clock; }

    // A pulled-out adapter: every call on its open device fails, and it cannot be opened.
    void Unplug(const std::string& comName);
    void Plug(const std::string& comName);
    bool IsOpen(const std::string& comName) const;
    // How often the port was asked to open, refused opens included.
    std::uint32_t OpenAttempts(const std::string& comName) const;
    // The line settings last given to the port's device (also after it was closed).
    platform::CommState State(const std::string& comName) const;
    platform::CommTimeouts Timeouts(const std::string& comName) const;

    // "COM3=/sim/COM3;COM4=/sim/COM4": a value for ORVALE_SERIAL_MAP that lists the bus's ports.
    std::string SerialMap() const;

private:
    std::shared_ptr<SimPort> Find(const std::string& name) const;
    // A value read from the port under its lock; Value{} when there is no such port.
    template <typename Value, typename Get> Value Peek(const std::string& comName, Get get) const;

    std::shared_ptr<SimClock> clock;
    mutable std::mutex mutex;
    std::vector<std::pair<std::string, std::shared_ptr<SimPort>>> ports;
    bool installed = false;
    platform::SerialOpener previous;
};

} // namespace sim
