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
                lineKeeper.Answered();
            } else {
                lineKeeper.Failed(platform::GetTickCount());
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
