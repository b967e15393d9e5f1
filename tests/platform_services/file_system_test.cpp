/*
 * Checks the file helpers on a real temporary folder: path spelling, existence, bounded reading
 * and, above all, replacing a file as a whole. The replacing tests fork a writer, kill it while it
 * works and then look at the folder, because what counts is what is left on disk. EndedProcess
 * supplies a process number for the names of left-over temporaries, Entries lists what a folder
 * holds, and WholeFile fetches the bytes to compare. A forked child ends through _exit or a kill,
 * so it runs neither the parent's destructors nor the remaining tests.
 */
#include "platform/services/file_system.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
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
        // The order counts: the folder has to be the child's current one before it is removed.
        // After that the system has no path for it, and GetCurrentDir answers "." instead. A
        // failing step ends the chain and gives exit status 1.
        const bool ok =
            ::chdir(gone.c_str()) == 0 && ::rmdir(gone.c_str()) == 0 && platform::GetCurrentDir() == ".";
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(FileSystemTest, ReadsOnlyRegularFilesUpToTheLimit) {
    TempDir dir;
    const std::string small = "[General]\nLanguage=2\n";
    std::ofstream(dir / "small") << small;
    // The limit is inclusive: exactly ReadLimit bytes are read, and one byte more gives EFBIG.
    std::ofstream(dir / "limit") << std::string(platform::ReadLimit, ';');
    std::ofstream(dir / "over") << std::string(platform::ReadLimit + 1, ';');
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_symlink(dir / "small", dir / "link");
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        const char* Name;
        int Error;
        std::size_t Size;
    };
    // Size counts only where Error is 0. Links are followed: the one to a regular file reads like
    // that file, while the one to a device gives ENOENT, just as a missing name does.
    const Case cases[] = {
        {"small", 0, small.size()}, {"limit", 0, platform::ReadLimit},
        {"over", EFBIG, 0},         {"pipe", ENOENT, 0},
        {"zero", ENOENT, 0},        {"link", 0, small.size()},
        {"folder", ENOENT, 0},      {"missing", ENOENT, 0},
    };
    // Opening a pipe that has no writer blocks, and /dev/zero has no end, so a reader that tried
    // either would hang in the loop below.
    const Watchdog watchdog(60);
    for (const Case& c : cases) {
        // The old text makes appending visible: "small" holds 21 bytes, and these 16 left in front
        // would make 37.
        std::string text = "left from before";
        EXPECT_EQ(platform::ReadFileText(dir / c.Name, text), c.Error) << c.Name;
        if (c.Error == 0) {
            EXPECT_EQ(text.size(), c.Size) << c.Name;
        }
    }
    std::string text;
    // The third argument takes the place of the default limit: 21 bytes against a limit of 20.
    EXPECT_EQ(platform::ReadFileText(dir / "small", text, small.size() - 1), EFBIG);
}

// A process number that no process has any more.
pid_t EndedProcess() {
    // The child ends at once, but its number stays taken until waitpid has collected it.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// Sorted, because a directory iterator gives no fixed order. Names that start with a dot are
// included, which is how left-over temporaries show up in the tests.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileSystemTest, OnlyTemporariesOfEndedWritersAreStale) {
    TempDir dir;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    const std::vector<std::string> kept{
        ".Settings.ini.tmp-" + running + "-9", // its writer still runs
        ".Settings.ini.tmp-" + ended,          // not a name the writer makes
        ".Settings.ini.tmp-x-1",
        ".brevant_ver.ini.tmp-" + ended + "-0", // another file's
        "Settings.ini",
    };
    for (const std::string& name : kept) {
        std::ofstream(dir / name) << "x";
    }
    // The one name that has to go: a dot, the file's name, ".tmp-", the number of an ended
    // process, a dash and a further number.
    std::ofstream(dir / (".Settings.ini.tmp-" + ended + "-3")) << "x";

    platform::RemoveStaleTemporaries(dir / "Settings.ini");
    // Entries returns sorted names, so the expected ones need the same order.
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir.Path()), expected);
}

// A file that cannot be opened gives an empty string, which differs from the texts expected in
// these tests, so a lost file fails the comparison.
std::string WholeFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(FileSystemTest, KilledWritesLeaveTheFileWholeAndNoTemporaryPastTheNextWrite) {
    // Large enough that a kill mostly lands inside a write.
    const std::string first(1 << 20, 'a');
    const std::string second(1 << 20, 'b');
    for (const platform::NewFile how : {platform::NewFile::Unnamed, platform::NewFile::Named}) {
        SCOPED_TRACE(how == platform::NewFile::Unnamed ? "unnamed" : "named");
        TempDir dir;
        const std::string fileName = dir / "Settings.ini";
        ASSERT_EQ(platform::ReplaceFileText(fileName, first, how), 0);
        for (int round = 0; round < 5; ++round) {
            // The child sends a byte after each finished write, and the parent's read blocks until
            // the first one arrives.
            int written[2];
            ASSERT_EQ(::pipe(written), 0);
            const pid_t writer = ::fork();
            if (writer == 0) {
                ::close(written[0]);
                // The texts alternate, so a file mixed from two writes would equal neither. The
                // loop is meant to run until the parent's SIGKILL.
                for (int n = 0;; ++n) {
                    platform::ReplaceFileText(fileName, n % 2 == 0 ? second : first, how);
                    if (::write(written[1], "w", 1) != 1) {
                        ::_exit(1);
                    }
                }
            }
            ::close(written[1]);
            char mark = 0;
            // One write is through, the next one under way.
            ASSERT_EQ(::read(written[0], &mark, 1), 1);
            ::kill(writer, SIGKILL);
            ::waitpid(writer, nullptr, 0);
            ::close(written[0]);
            // Whichever write was cut off, the name has to show one complete text. Both have
            // 1048576 bytes, so the size in the message tells a shortened file from a mixed one.
            const std::string text = WholeFile(fileName);
            EXPECT_TRUE(text == first || text == second) << text.size() << " bytes";
        }
        // One undisturbed write has to clear whatever the five killed ones left, as the listing
        // below allows no second name.
        ASSERT_EQ(platform::ReplaceFileText(fileName, "[General]\n", how), 0);
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"Settings.ini"});
        EXPECT_EQ(WholeFile(fileName), "[General]\n");
    }
}

// Written through a link, the target is replaced in its own folder, under its own name, by either
// way of writing; the temporaries a killed write left there go, and the link stays.
TEST(FileSystemTest, LinkIsWrittenThroughInTheTargetsFolder) {
    for (const platform::NewFile how : {platform::NewFile::Unnamed, platform::NewFile::Named}) {
        SCOPED_TRACE(how == platform::NewFile::Unnamed ? "unnamed" : "named");
        TempDir dir;
        std::filesystem::create_directory(dir / "shared");
        const std::string target = dir / "shared/Target.ini";
        const std::string link = dir / "Settings.ini";
        std::ofstream(target) << "old";
        // Sets the set-user, set-group and sticky bits besides 0640. The check further down
        // expects 0640 alone: the ordinary permissions carry over to the new file, the three
        // special bits do not.
        ASSERT_EQ(::chmod(target.c_str(), 07640), 0);
        // The link text is relative, so it has to be resolved from the link's folder and not from
        // the current one.
        std::filesystem::create_symlink("shared/Target.ini", link);
        const std::string ended = std::to_string(EndedProcess());
        // A clean-up that went by the link's name would look for ".Settings.ini.tmp-" and miss
        // this one.
        std::ofstream(dir / ("shared/.Target.ini.tmp-" + ended + "-0")) << "x";

        ASSERT_EQ(platform::ReplaceFileText(link, "new", how), 0);

        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::read_symlink(link), "shared/Target.ini");
        EXPECT_EQ(WholeFile(target), "new");
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(Entries(dir / "shared"), std::vector<std::string>{"Target.ini"});
        EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"Settings.ini", "shared"}));
    }
}

// A write through a link names its temporary after the target, beside it, so that the next write
// finds what a killed one left there.
TEST(FileSystemTest, TemporaryOfALinkedFileIsNamedAfterItsTarget) {
    TempDir dir;
    const std::string folder = dir / "shared";
    std::filesystem::create_directory(folder);
    const std::string fileName = dir / "Settings.ini";
    std::filesystem::create_symlink("shared/Target.ini", fileName);
    // A text of 1 MiB keeps each temporary around longer, which gives the polling below a chance
    // to see one.
    const std::string text(1 << 20, 'a');
    const pid_t writer = ::fork();
    if (writer == 0) {
        for (;;) {
            platform::ReplaceFileText(fileName, text, platform::NewFile::Named);
        }
    }
    // Caught while one is under way.
    std::string seen;
    // The deadline bounds the polling, so a writer that shows no temporary fails the test instead
    // of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (seen.empty() && std::chrono::steady_clock::now() < deadline) {
        for (const std::string& name : Entries(folder)) {
            // Target.ini appears once a write is through; a different name in this folder is a
            // temporary.
            if (name != "Target.ini") {
                seen = name;
            }
        }
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    // Checked only after the child is killed and collected, because a failed ASSERT returns at
    // once and would leave it running.
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.starts_with(".Target.ini.tmp-")) << seen;

    ASSERT_EQ(platform::ReplaceFileText(fileName, "[General]\n", platform::NewFile::Named), 0);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"Target.ini"});
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"Settings.ini", "shared"}));
}

} // namespace
