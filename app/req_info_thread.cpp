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
#include <utility>

namespace {

constexpr std::uint32_t PollPauseMs = 50;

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
        std::optional<StatusReading> reading;
        {
            platform::SemaphoreGuard hold(*Workflow.line.InfoSemaphore);
            reading = RequestInfo();
            if (reading) {
                lineKeeper.Answered();
            } else {
                lineKeeper.Failed(platform::GetTickCount());
            }
        }
        // Never while holding InfoSemaphore: the display makes exchanges of its own. It gets a copy
        // of this poll's reading, whatever Sensor holds by the time it runs.
        if (!quiet) {
            if (reading) {
                Display([this, shown = *reading] { ShowInfo(shown); });
            } else {
                Display([this] { ShowNoReply(); });
            }
        }
    }
}

std::optional<StatusReading> TReqInfoThread::RequestInfo() {
    BREVTALVO1& sensor = *Workflow.line.Sensor;
    std::array<std::uint8_t, 8> reply{};
    const int result = sensor.RequestRegister(sensor.Address, StatusRegister, 0, ReadStatus, reply.data());
    if (result != ExchangeOk) {
        return std::nullopt;
    }
    const StatusReading reading = DecodeStatusReading(reply.data(), Workflow.line.SupplyVoltageTable);
    ApplyStatus(sensor, reading);
    return reading;
}

void TReqInfoThread::Display(std::function<void()> routine) {
    Synchronize([this, routine = std::move(routine)] {
        if (quiet) {
            return;
        }
        try {
            routine();
            displayFailed = false;
        } catch (...) {
            if (!displayFailed) {
                displayFailed = true;
                ui::Application.HandleException(std::current_exception());
            }
        }
    });
}
