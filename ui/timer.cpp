/*
 * Keeps the back end's countdown in step with the enabled flag and interval, and passes each
 * expiry to OnTimer through the message loop.
 */
#include "ui/timer.h"

#include "ui/backend.h"
#include "ui/message_loop.h"

namespace ui {

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
    if (Running())
        Backend().StopTimer(*this);
}

void TTimer::SetEnabled(bool enabled) {
    // Enabling a running timer leaves its period alone.
    bool wasRunning = Running();
    if (AssignIfChanged(enabled_, enabled))
        Restart(wasRunning);
}

void TTimer::SetInterval(unsigned interval) {
    // Read before the assignment, because Running() afterwards reflects the new interval: going
    // from 1000 to 0 while enabled must still stop the old countdown.
    bool wasRunning = Running();
    if (AssignIfChanged(interval_, interval))
        Restart(wasRunning);
}

void TTimer::Restart(bool wasRunning) {
    if (wasRunning)
        Backend().StopTimer(*this);
    if (Running())
        Backend().StartTimer(*this);
}

void TTimer::Fire() {
    // An expiry that arrives once the timer is disabled is dropped.
    if (!Running() || !OnTimer)
        return;
    MessageLoop().RunHandler([this] { OnTimer(this); });
}

} // namespace ui
