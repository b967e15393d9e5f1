/*
 * Play and stop requests go into one ordered log while a separate string follows the current
 * sound, both changed under the same mutex.
 */
#include "platform/services/fake_sound_player.h"

namespace platform {

void FakeSoundPlayer::PlaySoundAsync(const std::string& fileName) {
    std::lock_guard lock(mutex);
    calls.push_back({true, fileName});
    playing = fileName;
}

void FakeSoundPlayer::StopSound() {
    std::lock_guard lock(mutex);
    calls.push_back({false, {}});
    playing.clear();
}

std::vector<FakeSoundPlayer::Call> FakeSoundPlayer::Calls() const {
    std::lock_guard lock(mutex);
    return calls;
}

std::string FakeSoundPlayer::Playing() const {
    std::lock_guard lock(mutex);
    return playing;
}

// Playing turns empty here without a stop being logged.
void FakeSoundPlayer::Clear() {
    std::lock_guard lock(mutex);
    calls.clear();
    playing.clear();
}

} // namespace platform
