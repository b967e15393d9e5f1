#pragma once

#include "link/port_settings.h"
#include "platform/critical_section.h"
#include "platform/serial_device.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// The port of the sensor line: opens one serial device with the settings given, writes one
// request frame and reads a reply of fixed length. Every operation returns 0 or -1.
class BREVWin32BasePort {
public:
    BREVWin32BasePort();
    ~BREVWin32BasePort();
    BREVWin32BasePort(const BREVWin32BasePort&) = delete;
    BREVWin32BasePort& operator=(const BREVWin32BasePort&) = delete;

    // Closes the port, then takes the settings (with its own copy of the path). Always 0.
    int SetSettings(const PortSettings& settings);
    int Open();
    int Close();
    // length: on entry the count to move, on return the count moved.
    int Write(const std::uint8_t* bytes, std::uint32_t& length);
    int Read(std::uint8_t* buffer, std::uint32_t& length);
    // Another speed and time-out on the device that is open, without closing it: a close drops the
    // adapter's control lines. 0, or -1 when the port is closed or the device failed.
    int ChangeSpeed(std::int32_t baudIndex, std::int32_t timeoutMs);
    // The device is gone: the port is closed, or a read or write failed in the device itself
    // (pulled out, hung up) rather than timing out. Only a new Open helps then.
    bool DeviceGone() const { return !Handle || deviceFailed.load(); }

    std::unique_ptr<platform::SerialDevice> Handle; // empty while closed
    std::string PortName;
    std::int32_t PortNumber = 0;
    std::int32_t BaudIndex = 3;
    std::int32_t Parity = 0;
    std::int32_t StopBits = 2;
    std::int32_t TimeoutMs = 100;
    std::uint32_t WriteGapMs = 0;
    // Written by Read and Write without a lock; atomic so that doing so stays defined.
    std::atomic<std::uint32_t> LastIoTick;
    platform::CriticalSection WriteLock;

private:
    // Open's line settings, time-outs and receive purge on the device; refusals are not reported.
    void ApplySettings();

    std::atomic<bool> deviceFailed{false};
};

// Line speed of a BaudIndex (1200 for any value outside 0 to 4).
std::uint32_t BaudRateOf(std::int32_t baudIndex);
