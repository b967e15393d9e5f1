#include "platform/services/file_system.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(FileSystemTest, NativePathTurnsBackslashesIntoSlashes) {
    EXPECT_EQ(platform::NativePath("image\\28music_on.bmp"), "image/28music_on.bmp");
    EXPECT_EQ(platform::NativePath("\\Settings.ini"), "/Settings.ini");
    EXPECT_EQ(platform::NativePath("Alarm1.wav"), "Alarm1.wav");
}

TEST(FileSystemTest, FileExistsOnlyForFiles) {
    TempDir dir;
    std::ofstream(dir / "Settings.ini") << "[General]\n";
    std::filesystem::create_directory(dir / "image");
    EXPECT_TRUE(platform::FileExists(dir / "Settings.ini"));
    EXPECT_FALSE(platform::FileExists(dir / "image"));
    EXPECT_FALSE(platform::FileExists(dir / "brevant_ver.ini"));
}

TEST(FileSystemTest, CurrentDirIsTheProcessOne) {
    EXPECT_EQ(platform::GetCurrentDir(), std::filesystem::current_path().string());
}

} // namespace
