#pragma once

#include <cstdint>
#include <optional>

// Keeps the line to a sensor that stopped answering in reach, for one thread's run of failed
// exchanges: opens the port again when the device is gone (at most once a second), and when the
// sensor has stayed silent for a while sends the sensors that restarted at 1200 baud the switch to
// the line's speed. Each thread that exchanges on its own keeps its own.
class LineKeeper {
public:
    // After a failed exchange; the caller holds InfoSemaphore.
    void Failed(std::uint32_t now);
    // After a good one.
    void Answered();

private:
    void SwitchRestartedSensors();

    // Tick counts of the first failure since the last good exchange, of the last open and of the
    // last switch broadcast.
    std::optional<std::uint32_t> failingSince;
    std::optional<std::uint32_t> lastOpen;
    std::optional<std::uint32_t> lastSwitch;
};
