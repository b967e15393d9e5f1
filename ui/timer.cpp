#include "ui/timer.h"

#include "ui/application.h"
#include "ui/backend.h"

namespace ui {

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
    if (Running())
        Backend().StopTimer(*this);
}

void TTimer::SetEnabled(bool enabled) {
    // Enabling a running timer leaves its period alone.
    if (enabled == enabled_)
        return;
    bool wasRunning = Running();
    enabled_ = enabled;
    if (wasRunning)
        Backend().StopTimer(*this);
    if (Running())
        Backend().StartTimer(*this);
}

void TTimer::SetInterval(unsigned interval) {
    if (interval == interval_)
        return;
    bool wasRunning = Running();
    interval_ = interval;
    if (wasRunning)
        Backend().StopTimer(*this);
    if (Running())
        Backend().StartTimer(*this);
}

void TTimer::Fire() {
    if (!Running() || !OnTimer)
        return;
    Application.RunHandler([this] { OnTimer(this); });
}

} // namespace ui
