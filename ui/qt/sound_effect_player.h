#pragma once

#include "platform/services/sound_player.h"

#include <QObject>
#include <memory>

class QSoundEffect;

namespace ui_qt {

// Plays sound files with QSoundEffect (in the sound module, see sound_module.h) without waiting; a new sound replaces the one playing. A
// machine without an audio output plays nothing and says nothing. Calls from other threads go to
// the thread the player was made on.
class SoundEffectPlayer final : public platform::SoundPlayer {
public:
    SoundEffectPlayer();
    ~SoundEffectPlayer() override;

    void PlaySoundAsync(const std::string& fileName) override;
    void StopSound() override;

private:
    void Play(const QString& path);
    std::unique_ptr<QObject> home_;
    QSoundEffect* effect_ = nullptr;
};

} // namespace ui_qt
