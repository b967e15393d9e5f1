/*
 * Starts the simulator as a child process, collects its output line by line and stops it again. A
 * reader thread fills lines from a pipe and signals changed; Start waits there for the first line,
 * which becomes the slave path, and the two wait methods look at the lines after it. The mutex
 * guards lines and outputClosed, which is set when the pipe ends so that no wait outlasts the
 * child's output. Stop ends and reaps the child before it joins the reader.
 */
#include "sim/sim_process.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sim {

SimProcess::SimProcess(std::string programPath, std::vector<std::string> arguments)
    : program(std::move(programPath)), args(std::move(arguments)) {}

SimProcess::~SimProcess() {
    Stop();
}

bool SimProcess::Start(std::chrono::milliseconds timeout) {
    int out[2];
    // Close-on-exec keeps both pipe ends out of the child, apart from the copy that adddup2 makes
    // as its standard output. The parent closes its own write end after the spawn, as read reports
    // the end only when no writer is left.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return false;
    }
    // The simulator ends with this process, also when this one is killed.
    std::vector<std::string> argvText{program, "--parent", std::to_string(::getpid())};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argvText) {
        // These pointers refer to the strings in argvText, which must not change or go away before
        // the spawn.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        pid = -1;
        ::close(out[0]);
        return false;
    }
    reader = std::thread([this, fd = out[0]] { ReadOutput(fd); });
    std::unique_lock lock(mutex);
    // The closed flag ends the wait early when the child exits without printing a line.
    changed.wait_for(lock, timeout, [this] { return !lines.empty() || outputClosed; });
    if (lines.empty()) {
        // Stop joins the reader, and the reader needs this mutex to finish, so holding it here
        // would deadlock.
        lock.unlock();
        Stop();
        return false;
    }
    slavePath = lines.front();
    return true;
}

// Runs on the reader thread and owns fd. A read may end in mid-line: "ab\ncd" stores "ab" and
// keeps "cd" until its newline comes; an unfinished last line is dropped.
void SimProcess::ReadOutput(int fd) {
    std::string partial;
    std::array<char, 512> buffer{};
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        partial.append(buffer.data(), static_cast<std::size_t>(n));
        std::size_t end = 0;
        while ((end = partial.find('\n')) != std::string::npos) {
            {
                std::lock_guard lock(mutex);
                lines.push_back(partial.substr(0, end));
            }
            partial.erase(0, end + 1);
            changed.notify_all();
        }
    }
    ::close(fd);
    {
        std::lock_guard lock(mutex);
        outputClosed = true;
    }
    changed.notify_all();
}

int SimProcess::Stop(std::chrono::milliseconds timeout) {
    int code = -1;
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        pid_t done = 0;
        // Polls every 2 ms because waitpid has no time limit of its own.
        while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until) {
            ::usleep(2000);
        }
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        } else if (done == pid && WIFEXITED(status)) {
            code = WEXITSTATUS(status);
        }
        // Marks the child as reaped, so a later Stop cannot signal a process that has been given
        // the same number.
        pid = -1;
    }
    if (reader.joinable()) {
        reader.join();
    }
    return code;
}

std::vector<std::string> SimProcess::Lines() const {
    std::lock_guard lock(mutex);
    if (lines.empty()) {
        return {};
    }
    return {lines.begin() + 1, lines.end()};
}

std::string SimProcess::WaitForLine(const std::string& text, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    std::string found;
    changed.wait_for(lock, timeout, [&] {
        // Lines are searched before outputClosed is looked at, so a match in the last output is
        // still found. Index 0 is the path.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) {
                found = lines[i];
                return true;
            }
        }
        return outputClosed;
    });
    return found;
}

} // namespace sim

namespace sim {

// Compares whole lines, unlike WaitForLine, which looks for a part. The result can be below count
// after a timeout or the end of output, and above it when more lines have come.
std::size_t SimProcess::WaitForLines(const std::string& text, std::size_t count,
                                     std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    std::size_t found = 0;
    changed.wait_for(lock, timeout, [&] {
        found =
            lines.empty() ? 0 : static_cast<std::size_t>(std::count(lines.begin() + 1, lines.end(), text));
        return found >= count || outputClosed;
    });
    return found;
}

} // namespace sim
