#include "platform/services/shell_opener.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex openerMutex;

std::shared_ptr<ShellOpener>& Installed() {
    static std::shared_ptr<ShellOpener> opener = std::make_shared<XdgShellOpener>();
    return opener;
}

} // namespace

std::shared_ptr<ShellOpener> GetShellOpener() {
    std::lock_guard lock(openerMutex);
    return Installed();
}

std::shared_ptr<ShellOpener> SetShellOpener(std::shared_ptr<ShellOpener> opener) {
    if (!opener) {
        opener = std::make_shared<XdgShellOpener>();
    }
    std::lock_guard lock(openerMutex);
    return std::exchange(Installed(), std::move(opener));
}

} // namespace platform
