#pragma once

#include "platform/services/sound_player.h"

#include <memory>

class QSoundEffect;

namespace ui_qt {

// Plays sound files with QSoundEffect without waiting; a new sound replaces the one playing. A
// machine without an audio output plays nothing and says nothing. It lives in the sound module
// (see sound_module.h) and is called on the thread it was made on: ModuleSoundPlayer sees to it.
class SoundEffectPlayer final : public platform::SoundPlayer {
public:
    SoundEffectPlayer();
    ~SoundEffectPlayer() override;

    void PlaySoundAsync(const std::string& fileName) override;
    void StopSound() override;

private:
    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace ui_qt
