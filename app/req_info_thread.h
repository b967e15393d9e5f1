#pragma once

#include "app/state_display.h"
#include "ui/thread.h"

#include <atomic>
#include <cstdint>
#include <optional>

// The polling thread: reads the sensor's status every 50 ms and has the main thread show it.
class TReqInfoThread : public ui::TThread {
public:
    explicit TReqInfoThread(bool createSuspended);
    ~TReqInfoThread() override;

    // One status poll with its decode into Sensor; the caller holds InfoSemaphore.
    bool RequestInfo();
    // Display routines; run on the main thread.
    void ShowInfo();
    void ShowNoReply();

    // Ends the thread without a display call more: for the ends of the program that leave the
    // window to the process's end.
    void StopQuietly();

protected:
    void Execute() override;

private:
    // After a failed poll, inside its hold: opens the port again when the device is gone (at most
    // once a second), and when the sensor has stayed silent for a while sends the sensors that
    // restarted at 1200 baud the switch to the line's speed.
    void KeepLineUp(std::uint32_t now);
    void SwitchRestartedSensors();

    // Runs one display routine on the main thread. What it throws is shown in the standard error
    // box, once until a display completes again, and polling goes on.
    void Display(void (TReqInfoThread::*routine)());

    std::atomic<bool> quiet{false};
    bool displayFailed = false; // main thread only
    // Main thread only: the channel indicators before the first of a run of failed polls.
    ChannelIndicators channelsShown;

    // Polling thread only: tick counts of the first failed poll since the last good one, of the
    // last open and of the last switch broadcast.
    std::optional<std::uint32_t> failingSince;
    std::optional<std::uint32_t> lastOpen;
    std::optional<std::uint32_t> lastSwitch;
};
