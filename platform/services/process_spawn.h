#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform {

// Starts program (looked up on PATH unless the name holds a slash) with the arguments as they are,
// no shell between: standard input from /dev/null, a session of its own so that our terminal's
// signals do not reach it, the environment inherited. A detached waiter reaps it when it ends, so
// it never lingers as a zombie and the caller never waits. The process id, or nothing with the
// error number in *error.
std::optional<pid_t> SpawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                                   int* error = nullptr);

} // namespace platform
