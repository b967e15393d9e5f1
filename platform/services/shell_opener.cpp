/*
 * Holds the process-wide opener in one shared slot; a swap leaves callers with the opener they
 * already fetched still valid.
 */
#include "platform/services/shell_opener.h"
#include "platform/services/installed_service.h"

namespace platform {

namespace {

InstalledService<ShellOpener, XdgShellOpener> installed;

} // namespace

std::shared_ptr<ShellOpener> GetShellOpener() {
    return installed.Get();
}

std::shared_ptr<ShellOpener> SetShellOpener(std::shared_ptr<ShellOpener> opener) {
    return installed.Set(std::move(opener));
}

} // namespace platform
