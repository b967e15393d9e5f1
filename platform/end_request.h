#pragma once

#include <chrono>
#include <functional>

namespace platform {

// When the system asks the process to end (SIGTERM, SIGHUP at the end of a session, SIGINT), calls
// onEnd on a thread of its own instead of ending it at once, so that the program can leave the
// line as the next start expects it. That end is short and bounded: a request that comes again
// while it runs (Ctrl+C pressed twice, a session that asks once more) is the same end and does not
// cut it short, and once deadline has passed since the first request the process ends anyway, with
// status EndDeadlineStatus. SIGKILL stays the hard way out.
// A later call replaces onEnd and waits for a first request again (a running deadline is dropped);
// an empty onEnd gives the signals back their usual effect.
void CallOnEndRequest(std::function<void()> onEnd,
                      std::chrono::milliseconds deadline = std::chrono::seconds(2));

// The status of a process that the end's deadline ended.
inline constexpr int EndDeadlineStatus = 1;

} // namespace platform
