#pragma once

#include "platform/serial_device.h"
#include "sim/sensor_line.h"
#include "sim/sim_clock.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace sim {

// One simulated port: its line, the bytes on their way to the master, the device settings.
// Shared by the bus and the device that has it open, so either may go first.
struct SimPort {
    explicit SimPort(std::shared_ptr<SimClock> clock) : Clock(std::move(clock)) {}

    struct TimedByte {
        std::uint8_t Value;
        SimClock::Duration At;
    };

    const std::shared_ptr<SimClock> Clock;
    const std::shared_ptr<SensorLine> Line = std::make_shared<SensorLine>();
    std::mutex Mutex; // guards everything below
    std::condition_variable Arrived;
    std::deque<TimedByte> Input; // ordered by At
    platform::CommState State{9600, 8, 0, 0, false, false};
    platform::CommTimeouts Timeouts;
    bool Open = false;
    bool Unplugged = false;
    std::uint32_t OpenAttempts = 0; // the opens asked for, refused ones included
};

// The device side of a SimPort, behind the serial seam. Reads follow the Windows time-out rules:
// a read of n bytes ends when they are there, when ReadTotalTimeoutConstant + n *
// ReadTotalTimeoutMultiplier ms have passed since it began, or when more than
// ReadIntervalTimeout ms pass between two bytes after the first; MAXDWORD as interval with no
// total returns at once with what has come; no time-out at all waits for the n bytes.
class SimSerialDevice final : public platform::SerialDevice {
public:
    explicit SimSerialDevice(std::shared_ptr<SimPort> port);
    ~SimSerialDevice() override;
    SimSerialDevice(const SimSerialDevice&) = delete;
    SimSerialDevice& operator=(const SimSerialDevice&) = delete;

    bool GetState(platform::CommState& state) override;
    bool SetState(const platform::CommState& state) override;
    bool GetTimeouts(platform::CommTimeouts& timeouts) override;
    bool SetTimeouts(const platform::CommTimeouts& timeouts) override;
    bool Purge(std::uint32_t flags) override;
    void ClearError() override {}
    bool Write(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t& done) override;
    bool Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& done) override;

private:
    const std::shared_ptr<SimPort> port;
};

} // namespace sim
