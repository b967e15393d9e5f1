/*
 * Keeps a list of named simulated ports and hands out serial devices that work on them. A name is
 * upper-cased both when a port is added and when it is looked up, so case never matters. The bus
 * mutex guards the list and each port's own mutex guards its state; Find lets go of the first
 * before a caller takes the second, so the two are never held together here. Install routes the
 * platform's serial opener to Open until Uninstall puts the earlier one back.
 */
#include "sim/sim_bus.h"

#include "sim/sim_serial_device.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace sim {

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// "\\.\COM3" and "COM3" both name COM3.
std::string PortNameOf(const std::string& path) {
    const std::string prefix = "\\\\.\\";
    const std::string name = path.starts_with(prefix) ? path.substr(prefix.size()) : path;
    return Upper(name);
}

} // namespace

SimBus::SimBus() : clock(std::make_shared<SimClock>()) {}

SimBus::~SimBus() {
    Uninstall();
}

SensorLine& SimBus::AddPort(const std::string& comName) {
    std::lock_guard lock(mutex);
    // Names are not checked for duplicates; Find returns the first match, so a second port of the
    // same name is reachable only through the reference returned here.
    ports.emplace_back(Upper(comName), std::make_shared<SimPort>(clock));
    return *ports.back().second->Line;
}

// Hands out shared ownership, so the port stays alive after the list's lock is released.
std::shared_ptr<SimPort> SimBus::Find(const std::string& name) const {
    std::lock_guard lock(mutex);
    const std::string wanted = PortNameOf(name);
    const auto found =
        std::find_if(ports.begin(), ports.end(), [&](const auto& p) { return p.first == wanted; });
    return found == ports.end() ? nullptr : found->second;
}

SensorLine& SimBus::Line(const std::string& comName) {
    const auto port = Find(comName);
    if (!port) {
        throw std::out_of_range("no simulated port " + comName);
    }
    return *port->Line;
}

void SimBus::Install() {
    if (installed) {
        return;
    }
    // The opener captures this bus by pointer, so it has to be taken out before the bus goes away;
    // the destructor does that.
    previous = platform::SetSerialOpener([this](const std::string& path) { return Open(path); });
    installed = true;
}

void SimBus::Uninstall() {
    if (!installed) {
        return;
    }
    // Each bus restores the opener it found, so buses installed on top of each other must be
    // uninstalled in reverse order.
    platform::SetSerialOpener(std::move(previous));
    previous = nullptr;
    installed = false;
}

std::unique_ptr<platform::SerialDevice> SimBus::Open(const std::string& path) {
    const auto port = Find(path);
    if (!port) {
        return nullptr;
    }
    std::lock_guard lock(port->Mutex);
    // Counted before the test below, so refused opens are included.
    ++port->OpenAttempts;
    if (port->Open || port->Unplugged) {
        return nullptr;
    }
    port->Open = true;
    // Bytes left over from an earlier open must not reach the new device.
    port->Input.clear();
    return std::make_unique<SimSerialDevice>(port);
}

void SimBus::Unplug(const std::string& comName) {
    if (const auto port = Find(comName)) {
        {
            std::lock_guard lock(port->Mutex);
            port->Unplugged = true;
        }
        // Notified after the lock is released, so a woken waiter can take the port's mutex at once
        // and see Unplugged.
        port->Arrived.notify_all();
    }
}

void SimBus::Plug(const std::string& comName) {
    if (const auto port = Find(comName)) {
        std::lock_guard lock(port->Mutex);
        // Open is left as it was: a port still marked open stays refused after it is plugged in
        // again.
        port->Unplugged = false;
    }
}

template <typename Value, typename Get> Value SimBus::Peek(const std::string& comName, Get get) const {
    const auto port = Find(comName);
    if (!port) {
        return Value{};
    }
    std::lock_guard lock(port->Mutex);
    // The result is returned by value, so it is complete before the port's lock is released.
    return get(*port);
}

bool SimBus::IsOpen(const std::string& comName) const {
    return Peek<bool>(comName, [](const SimPort& p) { return p.Open; });
}

std::uint32_t SimBus::OpenAttempts(const std::string& comName) const {
    return Peek<std::uint32_t>(comName, [](const SimPort& p) { return p.OpenAttempts; });
}

platform::CommState SimBus::State(const std::string& comName) const {
    return Peek<platform::CommState>(comName, [](const SimPort& p) { return p.State; });
}

platform::CommTimeouts SimBus::Timeouts(const std::string& comName) const {
    return Peek<platform::CommTimeouts>(comName, [](const SimPort& p) { return p.Timeouts; });
}

std::string SimBus::SerialMap() const {
    std::lock_guard lock(mutex);
    std::string map;
    for (const auto& [name, port] : ports) {
        if (!map.empty()) {
            map += ';';
        }
        map += name + "=/sim/" + name;
    }
    return map;
}

} // namespace sim
