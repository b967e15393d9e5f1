/*
 * Holds the simulated sensors and answers the master's bytes for them. Receive cuts the bytes into
 * frames, records each one and passes the complete ones to Answer, which asks the sensors that
 * hear the frame, spoils their replies by script and merges them into one. The sensors, the record
 * and the observer share one mutex: the public methods take it, while Note and Answer rely on
 * Receive holding it.
 */
#include "sim/sensor_line.h"

#include "link/bus_protocol.h"

#include <algorithm>
#include <utility>

namespace sim {

namespace {

// A reply code that belongs to another kind of request than the one answered.
std::uint8_t OtherReplyCode(std::uint8_t code) {
    return code == ReplyParameterWrite ? ReplyRegisterRequest : ReplyParameterWrite;
}

// The order of the steps lets faults combine. The new code is sealed first so that its CRC fits,
// then BadCrc spoils that CRC, and the cut comes last. Noise is not counted in the cut: 3 noise
// bytes and a 9-byte reply with ReplyBytes 7 send 10 bytes.
ScheduledBytes Spoil(Reply reply, const Fault& fault, const LineFormat& format,
                     std::chrono::microseconds now) {
    if (fault.WrongCode) {
        reply[1] = fault.ReplyCode.value_or(OtherReplyCode(reply[1]));
        SealFrame(reply.data(), reply.size());
    }
    if (fault.BadCrc) {
        // Flipping all bits of the last byte is certain to change it.
        reply[reply.size() - 1] ^= 0xFF;
    }
    ScheduledBytes out;
    out.Format = format;
    out.At = now + std::chrono::milliseconds(fault.DelayMs);
    out.Bytes = fault.Noise;
    // Asking for more bytes than the reply has sends the whole reply.
    const std::size_t keep = std::min<std::size_t>(fault.ReplyBytes.value_or(reply.size()), reply.size());
    out.Bytes.insert(out.Bytes.end(), reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(keep));
    return out;
}

// Replies sent at once overlap bit by bit; an idle line reads as all ones.
ScheduledBytes Collide(const std::vector<ScheduledBytes>& replies) {
    // The list must not be empty. The loop meets this first reply again, which changes nothing, as
    // a byte ANDed with itself stays the same.
    ScheduledBytes out = replies.front();
    for (const ScheduledBytes& other : replies) {
        out.At = std::min(out.At, other.At);
        if (other.Bytes.size() > out.Bytes.size()) {
            // Padding with ones lets the tail of the longer reply through unchanged.
            out.Bytes.resize(other.Bytes.size(), 0xFF);
        }
        for (std::size_t i = 0; i < other.Bytes.size(); ++i) {
            // A zero from any sensor wins: 0x0F and 0x3C together read as 0x0C.
            out.Bytes[i] &= other.Bytes[i];
        }
    }
    return out;
}

} // namespace

// Addresses are not checked for duplicates. Lookups by address find the sensor added first, while
// Answer asks all of them.
void SensorLine::AddSensor(const SimSensor& sensor) {
    std::lock_guard lock(mutex);
    sensors.push_back(sensor);
}

std::vector<SimSensor> SensorLine::Sensors() const {
    std::lock_guard lock(mutex);
    // A copy, so the caller can read it after the lock is gone.
    return sensors;
}

std::optional<SimSensor> SensorLine::Sensor(std::uint8_t address) const {
    std::lock_guard lock(mutex);
    const auto found = std::find_if(sensors.begin(), sensors.end(),
                                    [address](const SimSensor& s) { return s.Address == address; });
    if (found == sensors.end()) {
        return std::nullopt;
    }
    return *found;
}

bool SensorLine::Update(std::uint8_t address, const std::function<void(SimSensor&)>& change) {
    std::lock_guard lock(mutex);
    const auto found = std::find_if(sensors.begin(), sensors.end(),
                                    [address](const SimSensor& s) { return s.Address == address; });
    if (found == sensors.end()) {
        return false;
    }
    // Runs with the lock held, so no frame is answered while the sensor is half changed.
    change(*found);
    return true;
}

bool SensorLine::Script(std::uint8_t address, const Fault& fault, std::uint32_t requests) {
    return Update(address, [&](SimSensor& s) { s.Faults.Add(fault, requests); });
}

void SensorLine::SetBroadcastReplies(BroadcastReplies replies) {
    std::lock_guard lock(mutex);
    broadcastReplies = replies;
}

void SensorLine::PowerCycle() {
    std::lock_guard lock(mutex);
    for (SimSensor& sensor : sensors) {
        // Only the speed goes back; the fault script goes on where it was.
        sensor.BaudRate = 1200;
    }
}

std::vector<FrameRecord> SensorLine::Record() const {
    std::lock_guard lock(mutex);
    return record;
}

void SensorLine::ClearRecord() {
    std::lock_guard lock(mutex);
    record.clear();
}

void SensorLine::SetRecordObserver(std::function<void(const FrameRecord&)> value) {
    std::lock_guard lock(mutex);
    observer = std::move(value);
}

void SensorLine::Note(FrameRecord entry) {
    if (observer) {
        // Called under the lock, and for a request before its answer is worked out.
        observer(entry);
    }
    // A line left polling for hours must not eat the machine: past the limit the older half goes.
    if (record.size() >= RecordLimit) {
        // Dropping half at once keeps the costly shift of the remaining entries rare.
        record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(RecordLimit / 2));
    }
    record.push_back(std::move(entry));
}

std::vector<ScheduledBytes> SensorLine::Receive(const std::uint8_t* bytes, std::size_t count,
                                                const LineFormat& format, std::chrono::microseconds now) {
    std::lock_guard lock(mutex);
    std::vector<ScheduledBytes> out;
    assembler.Feed(bytes, count, format, now, [&](const std::vector<std::uint8_t>& frame, bool complete) {
        // Fragments are recorded too but get no answer.
        Note({FrameDirection::Request, frame, format, now, complete});
        if (!complete) {
            return;
        }
        if (auto reply = Answer(frame, format, now)) {
            // Records the reply as it goes out, spoiled or merged, with the time it is due.
            Note({FrameDirection::Reply, reply->Bytes, reply->Format, reply->At, true});
            out.push_back(std::move(*reply));
        }
    });
    return out;
}

std::optional<ScheduledBytes> SensorLine::Answer(const std::vector<std::uint8_t>& frame,
                                                 const LineFormat& format, std::chrono::microseconds now) {
    std::vector<ScheduledBytes> replies;
    for (SimSensor& sensor : sensors) {
        if (!sensor.Hears(frame, format)) {
            continue;
        }
        // One step of the script is used for each frame the sensor hears, even if it then gives no
        // reply. Frames it does not hear leave the script as it is.
        const Fault fault = sensor.Faults.Next();
        // Skipped before Answer is called, so a silent sensor does not act on the request.
        if (fault.Silent) {
            continue;
        }
        if (const auto reply = sensor.Answer(frame)) {
            replies.push_back(Spoil(*reply, fault, format, now));
        }
    }
    // Tested after the loop: with broadcast replies off, the sensors have still handled the frame
    // and used up their faults, and only the reply is held back.
    if (replies.empty() || (frame[0] == BroadcastAddress && broadcastReplies == BroadcastReplies::None)) {
        return std::nullopt;
    }
    return replies.size() == 1 ? replies.front() : Collide(replies);
}

} // namespace sim
