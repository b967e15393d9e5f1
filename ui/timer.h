#pragma once

#include "ui/component.h"
#include "ui/types.h"

#include <functional>

namespace ui {

class TObject;

// A timer of the main thread, off until enabled. Enabling a running timer changes nothing (its
// period is not restarted); disabling and enabling again, or a new Interval while it runs,
// restarts it. Interval 0 keeps it from firing.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned interval);
    // Enabled with a positive interval: the back end counts it down.
    bool Running() const { return enabled_ && interval_ > 0; }

    std::function<void(TObject* sender)> OnTimer;

    // One expiry: runs OnTimer; an exception goes to the standard error box. The back end calls it.
    void Fire();

private:
    void Restart(bool wasRunning);
    bool enabled_ = false;
    unsigned interval_ = 1000;
};

} // namespace ui
