#pragma once

#include "sim/line_format.h"
#include "sim/sensor_line.h"
#include "sim/sim_clock.h"

#include <memory>
#include <string>

namespace sim {

// A sensor line behind a pseudo-terminal: the simulator owns the master side, the program under
// test opens the slave as its serial device. The simulator keeps a descriptor of the slave open
// itself, so that the terminal outlives the program's closes and tcgetattr on it shows the line
// settings the program set (termios belongs to the terminal, not to a descriptor).
class PtySimulator {
public:
    explicit PtySimulator(std::shared_ptr<SensorLine> line);
    // Removes the link when it still points at this simulator's slave.
    ~PtySimulator();
    PtySimulator(const PtySimulator&) = delete;
    PtySimulator& operator=(const PtySimulator&) = delete;

    bool Open(std::string& error);
    const std::string& SlavePath() const { return slavePath; }
    // Points linkPath at the slave, replacing whatever is there in one step.
    bool KeepLink(const std::string& linkPath, std::string& error);

    // Answers frames until RequestStop; false on a failure of the terminal.
    bool Run(std::string& error);
    // Safe to call from a signal handler.
    void RequestStop();

    // The slave's settings now: speed, data bits, parity, stop bits.
    LineFormat CurrentFormat() const;

private:
    std::shared_ptr<SensorLine> line;
    SimClock clock;
    int master = -1;
    int slave = -1;
    int stopPipe[2] = {-1, -1};
    std::string slavePath;
    std::string linkPath;
};

} // namespace sim
