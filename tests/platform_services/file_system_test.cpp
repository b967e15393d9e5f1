#include "platform/services/file_system.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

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

TEST(FileSystemTest, RemovedCurrentDirStaysRelative) {
    TempDir dir;
    const std::string gone = dir / "gone";
    std::filesystem::create_directory(gone);
    // In a child, so that this process keeps its own current directory.
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok =
            ::chdir(gone.c_str()) == 0 && ::rmdir(gone.c_str()) == 0 && platform::GetCurrentDir() == ".";
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
