#include "link/brev_win32_base_port.h"

#include "link/exchange_result.h"
#include "platform/tick_count.h"

#include <array>

namespace {

constexpr std::array<std::uint32_t, 5> BaudRates{1200, 2400, 4800, 9600, 19200};

} // namespace

std::uint32_t BaudRateOf(std::int32_t baudIndex) {
    if (baudIndex < 0 || baudIndex >= static_cast<std::int32_t>(BaudRates.size())) {
        return BaudRates[0];
    }
    return BaudRates[static_cast<std::size_t>(baudIndex)];
}

BREVWin32BasePort::BREVWin32BasePort() : LastIoTick(platform::GetTickCount()) {}

BREVWin32BasePort::~BREVWin32BasePort() {
    Close();
}

int BREVWin32BasePort::SetSettings(const PortSettings& settings) {
    Close();
    PortName = settings.PortName; // our own copy: the caller's text may change afterwards
    PortNumber = settings.PortNumber;
    BaudIndex = settings.BaudIndex;
    Parity = settings.Parity;
    StopBits = settings.StopBits;
    TimeoutMs = settings.TimeoutMs;
    WriteGapMs = settings.WriteGapMs;
    return ExchangeOk;
}

int BREVWin32BasePort::Open() {
    // A device still open here would stay held by a lost handle and make the open fail.
    Close();
    Handle = platform::OpenSerialDevice(PortName);
    if (!Handle) {
        return ExchangeFailed;
    }
    deviceFailed = false;
    ApplySettings();
    return ExchangeOk;
}

int BREVWin32BasePort::ChangeSpeed(std::int32_t baudIndex, std::int32_t timeoutMs) {
    BaudIndex = baudIndex;
    TimeoutMs = timeoutMs;
    if (DeviceGone()) {
        return ExchangeFailed;
    }
    ApplySettings();
    return ExchangeOk;
}

void BREVWin32BasePort::ApplySettings() {
    // Refused settings are not reported: the port stays open with what the device took.
    platform::CommState state;
    if (Handle->GetState(state)) {
        state.BaudRate = BaudRateOf(BaudIndex);
        state.ByteSize = 8;
        state.ParityCheck = true;
        if (Parity >= 0 && Parity <= 4) {
            state.Parity = static_cast<std::uint8_t>(Parity);
        }
        if (StopBits >= 0 && StopBits <= 2) {
            state.StopBits = static_cast<std::uint8_t>(StopBits);
        }
        state.AbortOnError = true;
        Handle->SetState(state);
    }
    platform::CommTimeouts timeouts;
    if (Handle->GetTimeouts(timeouts)) {
        const auto t = static_cast<std::uint32_t>(TimeoutMs);
        timeouts.ReadIntervalTimeout = t;
        timeouts.ReadTotalTimeoutMultiplier = 1;
        timeouts.ReadTotalTimeoutConstant = t;
        timeouts.WriteTotalTimeoutMultiplier = 1;
        timeouts.WriteTotalTimeoutConstant = t;
        Handle->SetTimeouts(timeouts);
    }
    Handle->Purge(platform::PurgeRxAbort | platform::PurgeRxClear);
}

int BREVWin32BasePort::Close() {
    Handle.reset();
    return ExchangeOk;
}

int BREVWin32BasePort::Write(const std::uint8_t* bytes, std::uint32_t& length) {
    // The pause runs before the lock, also on a closed port; unsigned difference survives the wrap.
    while (static_cast<std::uint32_t>(platform::GetTickCount() - LastIoTick.load()) < WriteGapMs) {
        platform::Sleep(1);
    }
    int result = ExchangeFailed;
    std::uint32_t written = 0;
    {
        platform::CriticalSectionLock lock(WriteLock);
        if (Handle) {
            // Stale bytes of an earlier reply must not reach the coming read.
            if (!Handle->Purge(platform::PurgeTxAbort | platform::PurgeRxAbort | platform::PurgeRxClear)) {
                Handle->ClearError();
            }
            if (!Handle->Write(bytes, length, written)) {
                deviceFailed = true;
            } else if (written == length) {
                result = ExchangeOk;
            }
        }
        length = written;
    }
    LastIoTick = platform::GetTickCount();
    return result;
}

int BREVWin32BasePort::Read(std::uint8_t* buffer, std::uint32_t& length) {
    int result = ExchangeFailed;
    std::uint32_t count = 0;
    if (Handle) {
        // A short count is a time-out; a failed call is a device that is gone.
        if (!Handle->Read(buffer, length, count)) {
            deviceFailed = true;
        } else if (count == length) {
            result = ExchangeOk;
        }
    }
    length = count;
    LastIoTick = platform::GetTickCount();
    return result;
}
