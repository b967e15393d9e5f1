#pragma once

#include <functional>

namespace platform {

// When the system asks the process to end (SIGTERM, SIGHUP at the end of a session, SIGINT), calls
// onEnd on a thread of its own instead of ending it at once, so that the program can leave the
// line as the next start expects it. A second request of the same kind ends the process as usual.
// A later call replaces onEnd and arms the signals again; an empty onEnd gives them back their
// usual effect.
void CallOnEndRequest(std::function<void()> onEnd);

} // namespace platform
