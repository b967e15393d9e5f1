#include "platform/services/sound_player.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex playerMutex;

std::shared_ptr<SoundPlayer>& Installed() {
    static std::shared_ptr<SoundPlayer> player = std::make_shared<SilentSoundPlayer>();
    return player;
}

} // namespace

std::shared_ptr<SoundPlayer> GetSoundPlayer() {
    std::lock_guard lock(playerMutex);
    return Installed();
}

std::shared_ptr<SoundPlayer> SetSoundPlayer(std::shared_ptr<SoundPlayer> player) {
    if (!player) {
        player = std::make_shared<SilentSoundPlayer>();
    }
    std::lock_guard lock(playerMutex);
    return std::exchange(Installed(), std::move(player));
}

} // namespace platform
