#pragma once

#include "app/line_keeper.h"
#include "ui/thread.h"

#include <atomic>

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
    // Runs one display routine on the main thread. What it throws is shown in the standard error
    // box, once until a display completes again, and polling goes on.
    void Display(void (TReqInfoThread::*routine)());

    std::atomic<bool> quiet{false};
    bool displayFailed = false; // main thread only
    // Polling thread only: the line behind its run of failed polls.
    LineKeeper lineKeeper;
};
