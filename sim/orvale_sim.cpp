// The sensor line simulator: answers as the sensors of its command line behind a pseudo-terminal.
// Prints the slave's path on the first line of standard output, then, with --log, one line per
// frame, and with --opens "open" for each open of the slave. Ends on SIGTERM or SIGINT, and with
// --parent PID when that process ends; SIGUSR1 power-cycles the sensors (they come back at 1200
// baud; "power cycle" with --log). With --log the end adds one line per sensor as the program left
// it: "sensor 4 baud 1200 config 70" (the configuration byte in hex: threshold, speed, mode).
#include "sim/frame_record.h"
#include "sim/pty_simulator.h"
#include "sim/sim_options.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

sim::PtySimulator* running = nullptr;

void OnSignal(int signal) {
    if (running) {
        if (signal == SIGUSR1) {
            running->RequestPowerCycle();
        } else {
            running->RequestStop();
        }
    }
}

void PrintLine(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    sim::SimOptions options;
    std::string error;
    if (!sim::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "orvale-sim: %s\n", error.c_str());
        return 2;
    }
    auto line = std::make_shared<sim::SensorLine>();
    for (const sim::SimSensor& sensor : options.Sensors) {
        line->AddSensor(sensor);
    }
    for (const auto& scripted : options.Faults) {
        if (!line->Script(scripted.Address, scripted.What, scripted.Requests)) {
            std::fprintf(stderr, "orvale-sim: no sensor %u for a fault\n", unsigned{scripted.Address});
            return 2;
        }
    }
    line->SetBroadcastReplies(options.Broadcast);
    if (options.Log) {
        line->SetRecordObserver([](const sim::FrameRecord& record) { PrintLine(sim::FormatRecord(record)); });
    }

    sim::PtySimulator simulator(line);
    simulator.SetEventObserver([&options](const std::string& event) {
        if (event == "open" ? options.LogOpens : options.Log) {
            PrintLine(event);
        }
    });
    if (!simulator.Open(error) || (options.LogOpens && !simulator.WatchOpens(error)) ||
        (!options.LinkPath.empty() && !simulator.KeepLink(options.LinkPath, error))) {
        std::fprintf(stderr, "orvale-sim: %s\n", error.c_str());
        return 1;
    }
    running = &simulator;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGUSR1, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // A test killed by its runner cannot stop its simulator: it would wait on its terminal forever.
    if (options.Parent != 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != options.Parent) {
            return 1; // gone before the request took
        }
    }

    std::printf("%s\n", simulator.SlavePath().c_str());
    std::fflush(stdout);
    const bool ok = simulator.Run(error);
    running = nullptr;
    if (options.Log) {
        for (const sim::SimSensor& sensor : line->Sensors()) {
            char text[64];
            std::snprintf(text, sizeof text, "sensor %u baud %u config %02X", unsigned{sensor.Address},
                          unsigned{sensor.BaudRate}, unsigned{sensor.Status.Config});
            PrintLine(text);
        }
    }
    if (!ok) {
        std::fprintf(stderr, "orvale-sim: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
