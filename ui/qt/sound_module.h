#pragma once

#include "platform/services/sound_player.h"

#include <QObject>
#include <QString>
#include <memory>

// The sound player lives in a module of its own (libraries of Qt Multimedia, the sound server's
// client and the codecs come with it), loaded when the first sound is asked for, so that the
// program starts without them.
namespace ui_qt {

// File name of the module, next to the executable.
inline constexpr const char* SoundModuleFileName = "orvale-sound.so";
// The module's entry: makes a player (SoundEffectPlayer) on the calling thread, owned by the caller.
inline constexpr const char* SoundModuleEntry = "orvale_make_sound_player";
using SoundModuleEntryFunction = platform::SoundPlayer* (*)();

// Loads the module at modulePath on the first sound and hands every call to its player, on the
// thread this object was made on. A missing module, or one that does not load, plays nothing and
// says nothing, as a machine without an audio output.
class ModuleSoundPlayer final : public platform::SoundPlayer {
public:
    explicit ModuleSoundPlayer(QString modulePath);
    ~ModuleSoundPlayer() override;

    void PlaySoundAsync(const std::string& fileName) override;
    void StopSound() override;

    // The module's folder of the running program.
    static QString ProgramModulePath();

private:
    void Play(const std::string& fileName);
    const QString modulePath_;
    std::unique_ptr<QObject> home_;
    bool tried_ = false;
    std::unique_ptr<platform::SoundPlayer> player_;
};

} // namespace ui_qt
