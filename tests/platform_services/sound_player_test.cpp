/*
 * Checks the sound player shared by the process and the fake that records calls. Without an
 * installed player a silent one answers, so callers need no null check.
 */
#include "platform/services/fake_sound_player.h"
#include "platform/services/sound_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::FakeSoundPlayer;

TEST(SoundPlayerTest, SilentUntilAPlayerIsInstalled) {
    const auto silent = platform::GetSoundPlayer();
    ASSERT_NE(dynamic_cast<platform::SilentSoundPlayer*>(silent.get()), nullptr);
    silent->PlaySoundAsync("Alarm1.wav");
    silent->StopSound();

    auto fake = std::make_shared<FakeSoundPlayer>();
    // Installing hands back the player that was replaced, compared here by pointer; null puts a
    // silent player back.
    EXPECT_EQ(platform::SetSoundPlayer(fake), silent);
    EXPECT_EQ(platform::GetSoundPlayer(), fake);
    EXPECT_EQ(platform::SetSoundPlayer(nullptr), fake);
    EXPECT_NE(dynamic_cast<platform::SilentSoundPlayer*>(platform::GetSoundPlayer().get()), nullptr);
}

TEST(SoundPlayerTest, FakeRecordsAndANewSoundReplacesThePlayingOne) {
    FakeSoundPlayer player;
    player.PlaySoundAsync("Alarm1.wav");
    EXPECT_EQ(player.Playing(), "Alarm1.wav");
    player.PlaySoundAsync("Other.wav");
    EXPECT_EQ(player.Playing(), "Other.wav");
    player.StopSound();
    EXPECT_EQ(player.Playing(), "");

    // A call holds true with the file name for a play, false with an empty name for a stop.
    const std::vector<FakeSoundPlayer::Call> expected{{true, "Alarm1.wav"}, {true, "Other.wav"}, {false, ""}};
    EXPECT_EQ(player.Calls(), expected);
    player.Clear();
    EXPECT_TRUE(player.Calls().empty());
}

} // namespace
