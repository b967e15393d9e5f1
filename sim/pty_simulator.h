#pragma once

#include "sim/line_format.h"
#include "sim/sensor_line.h"
#include "sim/sim_clock.h"

#include <functional>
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

    // Events besides the frames, as one word each: "open" for every open of the slave by its path
    // (once WatchOpens has run), "power cycle" when the sensors have restarted. Called on the
    // thread of Run.
    void SetEventObserver(std::function<void(const std::string&)> observer);
    // Notes every later open of the slave (not the simulator's own descriptor).
    bool WatchOpens(std::string& error);

    // Answers frames until RequestStop; false on a failure of the terminal.
    bool Run(std::string& error);
    // Both safe to call from a signal handler. A power cycle puts every sensor back at its
    // power-on speed, 1200 baud, as a sensor that lost its supply for a moment comes back.
    void RequestStop();
    void RequestPowerCycle();

    // The slave's settings now: speed, data bits, parity, stop bits.
    LineFormat CurrentFormat() const;

private:
    void Note(const std::string& event) const;
    // The requests of the signal handlers; false when one is to stop.
    bool TakeRequests();
    void TakeOpens();

    std::shared_ptr<SensorLine> line;
    SimClock clock;
    int master = -1;
    int slave = -1;
    int stopPipe[2] = {-1, -1}; // requests from signal handlers, one byte each
    int opens = -1;             // inotify descriptor watching the slave's opens
    std::function<void(const std::string&)> observer;
    std::string slavePath;
    std::string linkPath;
};

} // namespace sim
