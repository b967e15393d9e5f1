#include "platform/services/file_system.h"
#include "platform/services/process_spawn.h"
#include "platform/services/shell_opener.h"

#include <utility>

namespace platform {

namespace {

bool IsSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

// "https://...", "mailto:...": a letter, then letters, digits, "+", "-" or ".", then a colon. A
// one-letter scheme would be a drive letter, which has no meaning here.
bool IsWebAddress(const std::string& target) {
    const auto colon = target.find(':');
    if (colon == std::string::npos || colon < 2) {
        return false;
    }
    const char first = target.front();
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) {
        return false;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        if (!IsSchemeChar(target[i])) {
            return false;
        }
    }
    return true;
}

// Starting with a letter or "/", the argument cannot be read as an option, whatever the name.
std::string OpenerArgument(const std::string& file) {
    if (IsWebAddress(file)) {
        return file;
    }
    std::string path = NativePath(file);
    if (!path.starts_with('/')) {
        const std::string dir = GetCurrentDir();
        // GetCurrentDir gives "." when the folder has no name left; "./" still guards the dash.
        path = (dir == "/" ? "" : dir) + "/" + path;
    }
    return path;
}

bool SpawnWithoutWaiting(const std::string& program, const std::vector<std::string>& arguments) {
    return SpawnDetached(program, arguments).has_value();
}

} // namespace

XdgShellOpener::XdgShellOpener(std::string program, Spawner spawner)
    : program(std::move(program)), spawner(spawner ? std::move(spawner) : Spawner(SpawnWithoutWaiting)) {}

bool XdgShellOpener::ShellExecute(const std::string& verb, const std::string& file, ShowCommand) {
    if ((!verb.empty() && verb != "open") || file.empty()) {
        return false;
    }
    return spawner(program, {OpenerArgument(file)});
}

} // namespace platform
