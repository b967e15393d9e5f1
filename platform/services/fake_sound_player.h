#pragma once

#include "platform/services/sound_player.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Records what was asked of the sound and keeps what would be playing now.
class FakeSoundPlayer final : public SoundPlayer {
public:
    struct Call {
        bool Play = false;    // false: StopSound
        std::string FileName; // the file of a Play
        bool operator==(const Call&) const = default;
    };

    void PlaySoundAsync(const std::string& fileName) override;
    void StopSound() override;

    std::vector<Call> Calls() const;
    // The file of the last Play not stopped since, empty when silent.
    std::string Playing() const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Call> calls;
    std::string playing;
};

} // namespace platform
