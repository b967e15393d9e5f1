/*
 * Turns the simulator's command-line arguments into SimOptions and writes sensors and faults back
 * as option text. ParseSimOptions walks the arguments and passes the comma-separated values to
 * ParseSensor and ParseFault, which rely on small number and byte readers that report failure by
 * returning false. The first mistake ends the parsing with a message. Both directions for sensor
 * status values go through the StatusFields table, so the keys read and written stay the same.
 */
#include "sim/sim_options.h"

#include "sim/frame_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace sim {

namespace {

// Empty parts in the middle are kept but one at the end is not: "a,,b" gives three parts, "a,"
// gives one, and empty text gives none.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

// Accepts text only if the whole of it is a number up to max, and leaves value alone otherwise.
// Base 0 lets the prefix choose, so 26 and 0x1A are the same.
bool Number(const std::string& text, std::uint32_t max, std::uint32_t& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 0);
    // The end test refuses "12x". Overflow needs no test of its own, since strtoull then returns
    // its largest value, which is above every 32-bit max. A leading minus is refused because
    // strtoull would accept it and wrap the result.
    if (*end != '\0' || parsed > max || text[0] == '-') {
        return false;
    }
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

bool Byte(const std::string& text, std::uint8_t& value) {
    std::uint32_t wide = 0;
    if (!Number(text, 255, wide)) {
        return false;
    }
    value = static_cast<std::uint8_t>(wide);
    return true;
}

// Reads bytes such as "0A:ff" as 10 and 255, always in hex and without a 0x prefix. Bytes are
// appended as they are read, so after a failure those before the bad part remain in the vector.
bool HexBytesOf(const std::string& text, std::vector<std::uint8_t>& bytes) {
    for (const std::string& part : Split(text, ':')) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value, 16);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value > 255) {
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return !bytes.empty();
}

using ByteField = std::uint8_t SensorStatus::*;
// Maps each key to a pointer to member, so one entry serves both ParseSensor and SensorOption. The
// map's sorted order is also the order in which SensorOption writes the keys.
const std::map<std::string, ByteField> StatusFields{
    {"mw", &SensorStatus::MWLevel},    {"ir", &SensorStatus::IRLevel},  {"config", &SensorStatus::Config},
    {"letter", &SensorStatus::Letter}, {"state", &SensorStatus::State}, {"supply", &SensorStatus::SupplyCode},
    {"spare", &SensorStatus::Spare},
};

// Items that are not given keep the defaults of SimSensor, and a repeated item overwrites the
// earlier one. "7,baud=9600,mw=0x20" sets Address 7, BaudRate 9600 and MWLevel 32.
bool ParseSensor(const std::string& text, SimSensor& sensor, std::string& error) {
    const auto parts = Split(text, ',');
    if (parts.empty() || !Byte(parts[0], sensor.Address)) {
        error = "--sensor needs an address 0 to 255: " + text;
        return false;
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto eq = parts[i].find('=');
        const std::string key = parts[i].substr(0, eq);
        // An item without "=" gets an empty value, which Number refuses, so a bare "model" is an
        // error.
        const std::string value = eq == std::string::npos ? "" : parts[i].substr(eq + 1);
        bool ok = false;
        if (key == "model") {
            ok = Byte(value, sensor.Model);
        } else if (key == "baud") {
            ok = Number(value, 0xFFFFFFFF, sensor.BaudRate) && sensor.BaudRate != 0;
        } else if (const auto field = StatusFields.find(key); field != StatusFields.end()) {
            ok = Byte(value, sensor.Status.*(field->second));
        }
        if (!ok) {
            error = "bad sensor item '" + parts[i] + "' in " + text;
            return false;
        }
    }
    return true;
}

bool ParseFault(const std::string& text, SimOptions::ScriptedFault& scripted, std::string& error) {
    const auto parts = Split(text, ',');
    if (parts.size() < 2 || !Byte(parts[0], scripted.Address)) {
        error = "--fault needs an address and a fault: " + text;
        return false;
    }
    Fault& f = scripted.What;
    bool clean = false;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto eq = parts[i].find('=');
        const std::string key = parts[i].substr(0, eq);
        const bool hasValue = eq != std::string::npos;
        const std::string value = hasValue ? parts[i].substr(eq + 1) : "";
        // Starts true, unlike in ParseSensor, because the plain flags have nothing that can fail.
        bool ok = true;
        if (key == "clean" && !hasValue) {
            clean = true;
        } else if (key == "silent" && !hasValue) {
            f.Silent = true;
        } else if (key == "badcrc" && !hasValue) {
            f.BadCrc = true;
        } else if (key == "wrongcode" && !hasValue) {
            f.WrongCode = true;
        } else if (key == "code") {
            std::uint8_t code = 0;
            ok = Byte(value, code);
            // A given code implies WrongCode, so "code=N" works without "wrongcode" beside it.
            f.WrongCode = true;
            f.ReplyCode = code;
        } else if (key == "short") {
            // A bare "short" means 7 bytes, one fewer than a full Reply; with a value, 0 to 8 are
            // accepted.
            std::uint32_t bytes = 7;
            ok = !hasValue || Number(value, 8, bytes);
            f.ReplyBytes = bytes;
        } else if (key == "delay") {
            // The limit in milliseconds is one hour.
            ok = Number(value, 3600000, f.DelayMs);
        } else if (key == "noise") {
            ok = HexBytesOf(value, f.Noise);
        } else if (key == "times") {
            ok = Number(value, 0xFFFFFFFF, scripted.Requests) && scripted.Requests != 0;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "bad fault item '" + parts[i] + "' in " + text;
            return false;
        }
    }
    // Clean replies only make sense for a number of requests, before the faults that follow.
    if (clean ? !f.None() || scripted.Requests == FaultScript::Forever : f.None()) {
        error = clean ? "--fault clean takes times and no fault: " + text : "--fault names no fault: " + text;
        return false;
    }
    return true;
}

} // namespace

// Sensors and faults add up in the order given, while for the other options the last one wins.
// Options read before a mistake stay in the result, so a caller should not use it after false.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--sensor" || arg == "--fault" || arg == "--broadcast" ||
                                arg == "--link" || arg == "--parent";
        // Tested once here so that every args[++i] below stays in range; the increment also keeps
        // the loop from reading the value as an option.
        if (takesValue && i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        if (arg == "--sensor") {
            SimSensor sensor;
            if (!ParseSensor(args[++i], sensor, error)) {
                return false;
            }
            options.Sensors.push_back(sensor);
        } else if (arg == "--fault") {
            SimOptions::ScriptedFault scripted;
            if (!ParseFault(args[++i], scripted, error)) {
                return false;
            }
            options.Faults.push_back(scripted);
        } else if (arg == "--broadcast") {
            const std::string& value = args[++i];
            if (value == "collide") {
                options.Broadcast = BroadcastReplies::Collide;
            } else if (value == "none") {
                options.Broadcast = BroadcastReplies::None;
            } else {
                error = "--broadcast takes collide or none";
                return false;
            }
        } else if (arg == "--link") {
            options.LinkPath = args[++i];
        } else if (arg == "--parent") {
            const std::string& value = args[++i];
            int pid = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), pid);
            // The end test refuses trailing text such as "12x", and 0 is refused because Parent
            // uses it for having no parent.
            if (ec != std::errc() || end != value.data() + value.size() || pid <= 0) {
                error = "--parent takes a process number: " + value;
                return false;
            }
            options.Parent = pid;
        } else if (arg == "--log") {
            options.Log = true;
        } else if (arg == "--opens") {
            options.LogOpens = true;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

// Writes every status field, defaults included: a default sensor gives
// "1,model=26,baud=1200,config=0,ir=0,letter=1,mw=0,spare=0,state=0,supply=100". The sensor's
// Faults are not part of the text.
std::string SensorOption(const SimSensor& sensor) {
    std::string text = std::to_string(sensor.Address) + ",model=" + std::to_string(sensor.Model) +
                       ",baud=" + std::to_string(sensor.BaudRate);
    for (const auto& [key, field] : StatusFields) {
        text += ',' + key + '=' + std::to_string(sensor.Status.*field);
    }
    return text;
}

// Gives only the value that follows --fault: address 5, Silent and 2 requests become
// "5,silent,times=2".
std::string FaultOption(std::uint8_t address, const Fault& fault, std::uint32_t requests) {
    std::string text = std::to_string(address);
    if (fault.None()) {
        text += ",clean";
    }
    if (fault.Silent) {
        text += ",silent";
    }
    if (fault.BadCrc) {
        text += ",badcrc";
    }
    if (fault.WrongCode) {
        // Only one of the two parts is needed, since ParseFault sets WrongCode for "code" as well.
        text += fault.ReplyCode ? ",code=" + std::to_string(*fault.ReplyCode) : ",wrongcode";
    }
    if (fault.ReplyBytes) {
        text += ",short=" + std::to_string(*fault.ReplyBytes);
    }
    if (fault.DelayMs != 0) {
        text += ",delay=" + std::to_string(fault.DelayMs);
    }
    if (!fault.Noise.empty()) {
        std::string hex = HexBytes(fault.Noise);
        // HexBytesOf splits at colons, so the spaces between the bytes are replaced.
        std::replace(hex.begin(), hex.end(), ' ', ':');
        text += ",noise=" + hex;
    }
    // Left out for Forever, which is what ParseFault assumes when times is missing.
    if (requests != FaultScript::Forever) {
        text += ",times=" + std::to_string(requests);
    }
    return text;
}

} // namespace sim
