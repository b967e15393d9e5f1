/*
 * Stores each call in order of arrival and returns the preset answer without opening anything; one
 * mutex guards both.
 */
#include "platform/services/fake_shell_opener.h"

namespace platform {

bool FakeShellOpener::ShellExecute(const std::string& verb, const std::string& file, ShowCommand show) {
    std::lock_guard lock(mutex);
    calls.push_back({verb, file, show});
    return result;
}

std::vector<FakeShellOpener::Call> FakeShellOpener::Calls() const {
    std::lock_guard lock(mutex);
    return calls;
}

void FakeShellOpener::SetResult(bool value) {
    std::lock_guard lock(mutex);
    result = value;
}

// The answer set by SetResult stays in force.
void FakeShellOpener::Clear() {
    std::lock_guard lock(mutex);
    calls.clear();
}

} // namespace platform
