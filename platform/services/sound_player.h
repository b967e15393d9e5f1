#pragma once

#include <memory>
#include <string>

namespace platform {

// Plays a sound file without waiting for it, as the Windows asynchronous sound call: a new sound
// replaces the one playing. A missing or unplayable file, or no audio device, is not an error.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void PlaySoundAsync(const std::string& fileName) = 0;
    virtual void StopSound() = 0;
};

// Plays nothing: what the program has until a front end installs a player of its own.
class SilentSoundPlayer final : public SoundPlayer {
public:
    void PlaySoundAsync(const std::string&) override {}
    void StopSound() override {}
};

// The player that the program uses.
std::shared_ptr<SoundPlayer> GetSoundPlayer();
// Installs a player (the Qt front end's, a test's fake); nullptr brings back the silent one.
// Returns the one that was in place.
std::shared_ptr<SoundPlayer> SetSoundPlayer(std::shared_ptr<SoundPlayer> player);

} // namespace platform
