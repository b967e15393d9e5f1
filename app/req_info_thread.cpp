#include "app/req_info_thread.h"

#include "app/line_exchange.h"
#include "app/workflow_state.h"
#include "link/bus_protocol.h"
#include "link/exchange_result.h"
#include "platform/semaphore.h"
#include "platform/tick_count.h"
#include "ui/application.h"

#include <array>
#include <exception>

namespace {

constexpr std::uint32_t PollPauseMs = 50;
// A device that went away is looked for again at this pace, not at every poll: each open of a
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

TReqInfoThread::TReqInfoThread(bool createSuspended) : ui::TThread(createSuspended) {}

TReqInfoThread::~TReqInfoThread() {
    Shutdown();
}

void TReqInfoThread::StopQuietly() {
    quiet = true;
    Shutdown();
}

void InfoThreadDeleter::operator()(TReqInfoThread* thread) const {
    thread->StopQuietly();
    delete thread;
}

void TReqInfoThread::Execute() {
    NameThreadForDebugging("ReadWriteInfo");
    while (!Terminated()) {
        platform::Sleep(PollPauseMs);
        // Told to end during the pause: no poll more, the close broadcast may be on its way.
        if (Terminated()) {
            break;
        }
        bool ok = false;
        {
            platform::SemaphoreGuard hold(*Workflow.line.InfoSemaphore);
            ok = RequestInfo();
            if (ok) {
                failingSince.reset();
                lastSwitch.reset();
            } else {
                KeepLineUp(platform::GetTickCount());
            }
        }
        // Never while holding InfoSemaphore: the display makes exchanges of its own.
        if (!quiet) {
            Display(ok ? &TReqInfoThread::ShowInfo : &TReqInfoThread::ShowNoReply);
        }
    }
}

bool TReqInfoThread::RequestInfo() {
    std::array<std::uint8_t, 8> reply{};
    const int result = Workflow.line.Sensor->RequestRegister(Workflow.line.Sensor->Address, StatusRegister, 0,
                                                             ReadStatus, reply.data());
    if (result == ExchangeOk) {
        DecodeStatus(*Workflow.line.Sensor, reply.data(), Workflow.line.SupplyVoltageTable);
        return true;
    }
    return false;
}

void TReqInfoThread::KeepLineUp(std::uint32_t now) {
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

void TReqInfoThread::SwitchRestartedSensors() {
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

void TReqInfoThread::Display(void (TReqInfoThread::*routine)()) {
    Synchronize([this, routine] {
        if (quiet) {
            return;
        }
        try {
            (this->*routine)();
            displayFailed = false;
        } catch (...) {
            if (!displayFailed) {
                displayFailed = true;
                ui::Application.HandleException(std::current_exception());
            }
        }
    });
}
