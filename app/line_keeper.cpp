#include "app/line_keeper.h"

#include "app/line_exchange.h"
#include "app/workflow_state.h"
#include "link/exchange_result.h"

namespace {

// A device that went away is looked for again at this pace, not at every failure: each open of a
// real adapter raises its control lines, which some converters and USB bridges do not survive.
constexpr std::uint32_t ReopenPauseMs = 1000;
// A sensor that lost power comes back at 1200 baud. After this much silence the sensors are told
// the line's speed again, and again at the second pace while it lasts.
constexpr std::uint32_t SilenceBeforeSwitchMs = 3000;
constexpr std::uint32_t SwitchRepeatMs = 5000;

bool Elapsed(const std::optional<std::uint32_t>& since, std::uint32_t now, std::uint32_t ms) {
    return !since || static_cast<std::uint32_t>(now - *since) >= ms;
}

} // namespace

void LineKeeper::Answered() {
    failingSince.reset();
    lastSwitch.reset();
}

void LineKeeper::Failed(std::uint32_t now) {
    if (!failingSince) {
        failingSince = now;
    }
    // A silent sensor or a spoilt reply leaves the port alone. A device that went away (an adapter
    // pulled out and put back, a line restarted) stays dead behind its old handle: only a new
    // open reaches it.
    if (Workflow.line.LinePort.DeviceGone()) {
        if (Elapsed(lastOpen, now, ReopenPauseMs)) {
            Workflow.line.LinePort.Open();
            lastOpen = now;
        }
        return;
    }
    const bool silentLongEnough = static_cast<std::uint32_t>(now - *failingSince) >= SilenceBeforeSwitchMs;
    if (silentLongEnough && Elapsed(lastSwitch, now, SwitchRepeatMs)) {
        SwitchRestartedSensors();
        lastSwitch = now;
    }
}

void LineKeeper::SwitchRestartedSensors() {
    // The connection's switch, at the search's speed; sensors already at the line's speed do not
    // hear it. The device stays open: only its speed changes, and back.
    const std::int32_t baudIndex = Workflow.line.LinePort.BaudIndex;
    const std::int32_t timeoutMs = Workflow.line.LinePort.TimeoutMs;
    if (baudIndex == SearchBaudIndex) {
        return; // a line at the search's speed reaches a restarted sensor as it is
    }
    if (Workflow.line.LinePort.ChangeSpeed(SearchBaudIndex, SearchTimeoutMs) == ExchangeOk) {
        BroadcastBaudIndex(*Workflow.line.Sensor, baudIndex);
    }
    Workflow.line.LinePort.ChangeSpeed(baudIndex, timeoutMs);
}
