#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace sim {

// Runs the simulator program as a child process (posix_spawn with an argument vector, no shell)
// and collects its standard output: the slave's path, then the frame lines of --log.
class SimProcess {
public:
    SimProcess(std::string program, std::vector<std::string> args);
    // Stops the child if it still runs.
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Spawns and waits for the path line; false when the child fails or says nothing in time.
    bool Start(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    const std::string& SlavePath() const { return slavePath; }
    pid_t Pid() const { return pid; }

    // SIGTERM, then waits for the end (SIGKILL after timeout). The child's exit code, or -1 when
    // it did not end by itself or was not running.
    int Stop(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The lines printed after the path so far.
    std::vector<std::string> Lines() const;
    // Waits until some line after the path contains text; the line, or empty after the timeout.
    std::string WaitForLine(const std::string& text,
                            std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Waits until at least count lines after the path are exactly text; how many there are then.
    std::size_t WaitForLines(const std::string& text, std::size_t count,
                             std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    void ReadOutput(int fd);

    const std::string program;
    const std::vector<std::string> args;
    pid_t pid = -1;
    std::string slavePath;
    std::thread reader;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> lines; // every line, the path first
    bool outputClosed = false;
};

} // namespace sim
