#include "platform/services/process_spawn.h"

#include <cerrno>
#include <csignal>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace {

// Owns the spawn attributes and file actions for the length of one spawn.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    int Prepare() {
        // A blocked or ignored signal in this process must not stay so in the new program.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        int result = posix_spawnattr_setsigmask(&attributes, &none);
        if (result == 0) {
            result = posix_spawnattr_setsigdefault(&attributes, &all);
        }
        if (result == 0) {
            result = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                               POSIX_SPAWN_SETSID);
        }
        if (result == 0) {
            result = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        }
        return result;
    }

    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
};

void Reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::optional<pid_t> SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                                   int* error) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    SpawnSetup setup;
    int result = setup.Prepare();
    pid_t pid = -1;
    if (result == 0) {
        result = posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
    }
    if (result != 0) {
        if (error != nullptr) {
            *error = result;
        }
        return std::nullopt;
    }
    try {
        std::thread(Reap, pid).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child runs anyway and is reaped by init once we end.
    }
    if (error != nullptr) {
        *error = 0;
    }
    return pid;
}

} // namespace platform
