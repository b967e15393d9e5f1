/*
 * Holds the program's current sound player in one shared place, which the two functions here read
 * and swap through the same object.
 */
#include "platform/services/sound_player.h"
#include "platform/services/installed_service.h"

namespace platform {

namespace {

InstalledService<SoundPlayer, SilentSoundPlayer> installed;

} // namespace

std::shared_ptr<SoundPlayer> GetSoundPlayer() {
    return installed.Get();
}

std::shared_ptr<SoundPlayer> SetSoundPlayer(std::shared_ptr<SoundPlayer> player) {
    return installed.Set(std::move(player));
}

} // namespace platform
