#pragma once

#include "sim/fault.h"
#include "sim/sensor_line.h"
#include "sim/sim_sensor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// The simulator program's command line:
//   --sensor ADDRESS[,model=N][,baud=N][,mw=N][,ir=N][,config=N][,letter=N][,state=N][,supply=N][,spare=N]
//   --fault ADDRESS,PART[,PART...][,times=N]   parts: silent, badcrc, wrongcode or code=N, short or
//                                               short=N, delay=MS, noise=HH:HH:...; without times for good;
//                                               clean,times=N: N clean replies before the next fault
//   --broadcast collide|none    --link PATH    --log
//   --opens                     one line "open" each time the slave is opened (by its path)
// Numbers are decimal or 0x hex.
struct SimOptions {
    struct ScriptedFault {
        std::uint8_t Address = 0;
        Fault What;
        std::uint32_t Requests = FaultScript::Forever;
    };
    std::vector<SimSensor> Sensors;
    std::vector<ScriptedFault> Faults;
    BroadcastReplies Broadcast = BroadcastReplies::Collide;
    std::string LinkPath;  // empty: no link
    bool Log = false;      // one line per frame on standard output
    bool LogOpens = false; // one line per open of the slave
    int Parent = 0;        // ends when this process does; 0: lives on its own
};

// Fills options from argv[1..]; on a mistake returns false with a message in error.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);

// The option text of a sensor and of a fault, as ParseSimOptions reads them back.
std::string SensorOption(const SimSensor& sensor);
std::string FaultOption(std::uint8_t address, const Fault& fault,
                        std::uint32_t requests = FaultScript::Forever);

} // namespace sim
