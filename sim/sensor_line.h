#pragma once

#include "sim/fault.h"
#include "sim/frame_assembler.h"
#include "sim/frame_record.h"
#include "sim/sim_sensor.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace sim {

// How sensors answer a frame sent to 255. Whenever several sensors answer one frame (a broadcast,
// or two sensors that share a number) their replies overlap on the line and a 0 bit wins.
enum class BroadcastReplies {
    Collide, // each answers as it would to its own number
    None,    // they act on it but keep quiet
};

// Bytes the sensors put on the line for the master, due at a time of the line's clock.
struct ScheduledBytes {
    std::vector<std::uint8_t> Bytes;
    std::chrono::microseconds At{0};
    LineFormat Format;
};

// The sensors of one serial line and the record of its frames. Safe to use from several threads.
// Sensors are named by the address they have at the time of the call.
class SensorLine {
public:
    // The record keeps at most this many frames, the newest.
    static constexpr std::size_t RecordLimit = 100000;

    void AddSensor(const SimSensor& sensor);
    std::vector<SimSensor> Sensors() const;
    std::optional<SimSensor> Sensor(std::uint8_t address) const;
    // Changes the first sensor at address; false when there is none.
    bool Update(std::uint8_t address, const std::function<void(SimSensor&)>& change);
    bool Script(std::uint8_t address, const Fault& fault, std::uint32_t requests = FaultScript::Forever);
    void SetBroadcastReplies(BroadcastReplies replies);
    // Every sensor restarts at its power-on speed, 1200 baud, keeping its number and status.
    void PowerCycle();

    std::vector<FrameRecord> Record() const;
    void ClearRecord();
    // Called for every new record, under the line's lock (it must not call back into the line).
    void SetRecordObserver(std::function<void(const FrameRecord&)> observer);

    // The master's bytes, sent in format at now; returns the replies they cause.
    std::vector<ScheduledBytes> Receive(const std::uint8_t* bytes, std::size_t count,
                                        const LineFormat& format, std::chrono::microseconds now);

private:
    void Note(FrameRecord record);
    std::optional<ScheduledBytes> Answer(const std::vector<std::uint8_t>& frame, const LineFormat& format,
                                         std::chrono::microseconds now);

    mutable std::mutex mutex;
    std::vector<SimSensor> sensors;
    BroadcastReplies broadcastReplies = BroadcastReplies::Collide;
    FrameAssembler assembler;
    std::vector<FrameRecord> record;
    std::function<void(const FrameRecord&)> observer;
};

} // namespace sim
