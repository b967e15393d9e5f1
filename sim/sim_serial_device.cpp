/*
 * Plays the device end of a simulated serial port: written bytes go to the sensor line, and the
 * line's answers come back to the reader at their scheduled times. Write stores the replies in the
 * port's queue by arrival time and wakes readers; Read works out from that queue and the time-outs
 * when it has to end, then waits on the clock until that moment. The methods work on the shared
 * port under its mutex and report failure once it is unplugged. Closing the device empties the
 * queue.
 */
#include "sim/sim_serial_device.h"

#include <algorithm>
#include <optional>

namespace sim {

namespace {

using Duration = SimClock::Duration;
constexpr std::uint32_t MaxDword = 0xFFFFFFFF;

struct ReadPlan {
    std::size_t Bytes = 0;       // bytes the read takes
    std::optional<Duration> End; // when it ends; none: it waits for more bytes
};

// How a read that began at start ends, given the bytes known to be on their way.
ReadPlan PlanRead(const std::deque<SimPort::TimedByte>& input, std::uint32_t count, Duration start,
                  const platform::CommTimeouts& t) {
    const bool total = t.ReadTotalTimeoutMultiplier != 0 || t.ReadTotalTimeoutConstant != 0;
    const bool interval = t.ReadIntervalTimeout != 0 && t.ReadIntervalTimeout != MaxDword;
    // The multiplier is widened first, so the product with count is not cut to 32 bits. A
    // multiplier of 10, a constant of 100 and 5 bytes put the end 150 ms after start.
    const Duration totalEnd =
        start + std::chrono::milliseconds(static_cast<std::int64_t>(t.ReadTotalTimeoutMultiplier) * count +
                                          t.ReadTotalTimeoutConstant);
    const Duration gap = std::chrono::milliseconds(t.ReadIntervalTimeout);
    ReadPlan plan;
    Duration last = start;
    for (const SimPort::TimedByte& byte : input) {
        // Bytes beyond count stay in the queue for the next read.
        if (plan.Bytes == count) {
            break;
        }
        // Bytes that came before the read began are all there at its start.
        const Duration arrival = std::max(byte.At, last);
        if (total && arrival > totalEnd) {
            plan.End = totalEnd;
            return plan;
        }
        // The gap counts once a byte is in, so silence before the first byte does not end the read
        // here. With a gap of 10 ms, no total and bytes at 5 and 20 ms, the read ends at 15 ms
        // with one byte.
        if (interval && plan.Bytes > 0 && arrival - last > gap) {
            plan.End = last + gap;
            return plan;
        }
        ++plan.Bytes;
        last = arrival;
    }
    if (plan.Bytes == count) {
        // The moment the last wanted byte came, or start itself when count is 0.
        plan.End = last;
    } else if (t.ReadIntervalTimeout == MaxDword && !total) {
        plan.End = start;
    } else {
        // Too few bytes are known, so the earlier of the limits in force ends the read. With no
        // total, and with no interval or no byte yet, End stays empty.
        if (total) {
            plan.End = totalEnd;
        }
        if (interval && plan.Bytes > 0) {
            plan.End = plan.End ? std::min(*plan.End, last + gap) : last + gap;
        }
    }
    return plan;
}

LineFormat FormatOf(const platform::CommState& state) {
    return {state.BaudRate, state.ByteSize, state.Parity, state.StopBits};
}

} // namespace

SimSerialDevice::SimSerialDevice(std::shared_ptr<SimPort> value) : port(std::move(value)) {}

// The port can outlive the device, so it is marked closed for the next opener, and queued bytes
// go, even those still on their way. State and time-outs stay as they were set.
SimSerialDevice::~SimSerialDevice() {
    std::lock_guard lock(port->Mutex);
    port->Open = false;
    port->Input.clear();
}

bool SimSerialDevice::GetState(platform::CommState& state) {
    std::lock_guard lock(port->Mutex);
    if (port->Unplugged) {
        return false;
    }
    state = port->State;
    return true;
}

// Refuses what a serial device would: no speed, a byte size outside 5 to 8, unknown codes.
bool SimSerialDevice::SetState(const platform::CommState& state) {
    std::lock_guard lock(port->Mutex);
    if (port->Unplugged || state.BaudRate == 0 || state.ByteSize < 5 || state.ByteSize > 8 ||
        state.Parity > 4 || state.StopBits > 2) {
        return false;
    }
    // Reached after the checks, so a refused state leaves the old settings in force.
    port->State = state;
    return true;
}

bool SimSerialDevice::GetTimeouts(platform::CommTimeouts& timeouts) {
    std::lock_guard lock(port->Mutex);
    if (port->Unplugged) {
        return false;
    }
    timeouts = port->Timeouts;
    return true;
}

bool SimSerialDevice::SetTimeouts(const platform::CommTimeouts& timeouts) {
    std::lock_guard lock(port->Mutex);
    if (port->Unplugged) {
        return false;
    }
    port->Timeouts = timeouts;
    return true;
}

// Clearing the input drops what has arrived; a reply still on its way comes later all the same.
bool SimSerialDevice::Purge(std::uint32_t flags) {
    std::lock_guard lock(port->Mutex);
    if (port->Unplugged) {
        return false;
    }
    if (flags & platform::PurgeRxClear) {
        const Duration now = port->Clock->Now();
        // A byte due exactly now counts as arrived and is dropped.
        std::erase_if(port->Input, [now](const SimPort::TimedByte& b) { return b.At <= now; });
    }
    return true;
}

bool SimSerialDevice::Write(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t& done) {
    done = 0;
    std::vector<ScheduledBytes> replies;
    {
        std::lock_guard lock(port->Mutex);
        if (port->Unplugged) {
            return false;
        }
        replies = port->Line->Receive(bytes, count, FormatOf(port->State), port->Clock->Now());
        for (const ScheduledBytes& reply : replies) {
            // upper_bound places a reply behind bytes due at the same moment, so equal times keep
            // the order in which they were scheduled.
            auto at = std::upper_bound(port->Input.begin(), port->Input.end(), reply.At,
                                       [](Duration t, const SimPort::TimedByte& b) { return t < b.At; });
            for (const std::uint8_t b : reply.Bytes) {
                // Inserting into a deque invalidates its iterators, so the place is taken anew
                // from the result; stepping past it keeps the reply's own bytes in order.
                at = std::next(port->Input.insert(at, {b, reply.At}));
            }
        }
        done = count;
    }
    // Signalled after the mutex is released, so a woken reader can take it at once.
    port->Arrived.notify_all();
    return true;
}

bool SimSerialDevice::Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& done) {
    done = 0;
    std::unique_lock lock(port->Mutex);
    // Taken once, outside the loop: planning again after a wake-up must not push the total
    // time-out further away.
    const Duration start = port->Clock->Now();
    for (;;) {
        if (port->Unplugged) {
            return false;
        }
        const ReadPlan plan = PlanRead(port->Input, count, start, port->Timeouts);
        const bool ended = plan.End ? port->Clock->WaitUntil(lock, port->Arrived, *plan.End)
                                    : port->Clock->Virtual(); // nothing more will come in virtual time
        if (!plan.End && !ended) {
            port->Arrived.wait(lock);
        }
        if (!ended || port->Unplugged) {
            continue; // woken early or by new bytes: plan again
        }
        // Another thread's purge may have taken bytes meanwhile.
        const std::size_t take = std::min(plan.Bytes, port->Input.size());
        for (std::size_t i = 0; i < take; ++i) {
            buffer[i] = port->Input.front().Value;
            port->Input.pop_front();
        }
        // A time-out is a success with fewer bytes than asked for, possibly none; false is kept
        // for an unplugged port.
        done = static_cast<std::uint32_t>(take);
        return true;
    }
}

} // namespace sim
