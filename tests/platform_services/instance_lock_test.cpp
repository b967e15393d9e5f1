#include "platform/services/instance_lock.h"
#include "platform/services/process_spawn.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::InstanceLock;
using Status = InstanceLock::Status;

constexpr const char* MutexName = "MutexOfTheOrvale";

// What a second process gets when it tries the lock once.
Status StatusInAnotherProcess(const std::string& directory) {
    // The child leaves through _exit, so it runs neither the destructors nor the exit handlers
    // copied from the parent; the fixture's folder would otherwise be removed under the running
    // test.
    const pid_t child = ::fork();
    if (child == 0) {
        const InstanceLock lock = InstanceLock::TryAcquire(MutexName, directory);
        ::_exit(static_cast<int>(lock.GetStatus()));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The status travels as the exit code, which keeps 8 bits. A child ended by a signal counts as
    // Unavailable and so matches neither Owned nor HeldElsewhere.
    return WIFEXITED(status) ? static_cast<Status>(WEXITSTATUS(status)) : Status::Unavailable;
}

class InstanceLockTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(InstanceLockTest, HolderThatDiesReleasesTheLock) {
    // The byte sent through this pipe says that the child has made its try; without it the parent
    // could try first and win the lock.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(ready[0]);
        const InstanceLock lock = InstanceLock::TryAcquire(MutexName, dir.Path());
        const char owned = lock.Owned() ? 'y' : 'n';
        (void)!::write(ready[1], &owned, 1);
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char owned = 0;
    // With the parent's write end closed, a child that dies early gives end of file here, so the
    // test fails instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &owned, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(owned, 'y');

    EXPECT_EQ(InstanceLock::TryAcquire(MutexName, dir.Path()).GetStatus(), Status::HeldElsewhere);

    // Killed, as a crash would end it: the kernel lets go of the lock.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    const InstanceLock lock = InstanceLock::TryAcquire(MutexName, dir.Path());
    EXPECT_TRUE(lock.Owned());
    EXPECT_EQ(lock.FileName(), dir / "MutexOfTheOrvale.lock");
}

TEST_F(InstanceLockTest, HeldUntilTheOwnerLetsGoAndNotByProgramsItStarted) {
    std::optional<InstanceLock> lock = InstanceLock::TryAcquire(MutexName, dir.Path());
    ASSERT_TRUE(lock->Owned());
    EXPECT_EQ(StatusInAnotherProcess(dir.Path()), Status::HeldElsewhere);
    // A second try in this process does not own it either.
    EXPECT_EQ(InstanceLock::TryAcquire(MutexName, dir.Path()).GetStatus(), Status::HeldElsewhere);

    InstanceLock moved = std::move(*lock);
    // Destroying the moved-from object must not let go of the lock that now belongs to moved.
    lock.reset();
    EXPECT_EQ(StatusInAnotherProcess(dir.Path()), Status::HeldElsewhere);

    // A program started while we hold the lock must not keep it once we let go.
    const auto sleeper = platform::SpawnDetached("sleep", {"30"});
    // The sleeper outlives the next check by far, so a lock it had inherited would show up there
    // as HeldElsewhere.
    ASSERT_TRUE(sleeper.has_value());
    { InstanceLock released = std::move(moved); }
    EXPECT_EQ(StatusInAnotherProcess(dir.Path()), Status::Owned);
    ::kill(*sleeper, SIGKILL);
}

TEST_F(InstanceLockTest, RefusesPlacesOthersCouldTamperWith) {
    const std::string open = dir / "open";
    std::filesystem::create_directory(open);
    // The mode is set explicitly because the umask trims what create_directory asks for, for
    // example 0777 to 0755.
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    EXPECT_EQ(InstanceLock::TryAcquire(MutexName, open).GetStatus(), Status::Unavailable);

    const std::string link = dir / "link";
    // The target is the folder the other tests lock in successfully, so the refusal is due to the
    // link itself.
    std::filesystem::create_directory_symlink(dir.Path(), link);
    EXPECT_EQ(InstanceLock::TryAcquire(MutexName, link).GetStatus(), Status::Unavailable);

    // A lock file planted as a link to somewhere else is not followed.
    const std::string planted = dir / "planted";
    std::filesystem::create_directory(planted);
    ASSERT_EQ(::chmod(planted.c_str(), 0700), 0);
    std::filesystem::create_symlink(dir / "elsewhere", planted + "/MutexOfTheOrvale.lock");
    const InstanceLock refused = InstanceLock::TryAcquire(MutexName, planted);
    EXPECT_EQ(refused.GetStatus(), Status::Unavailable);
    EXPECT_EQ(refused.Error(), ELOOP);
    // The link dangles, so following it while creating the lock file would have made this file.
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));

    for (const char* name : {"", "a/b", "..", "Local\\Mutex"}) {
        SCOPED_TRACE(name);
        const InstanceLock bad = InstanceLock::TryAcquire(name, dir.Path());
        EXPECT_EQ(bad.GetStatus(), Status::Unavailable);
        EXPECT_EQ(bad.Error(), EINVAL);
    }
}

TEST_F(InstanceLockTest, DefaultDirectoryIsThePrivateRuntimeDir) {
    const ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path());
    EXPECT_EQ(platform::InstanceLockDirectory(), dir.Path());
    EXPECT_EQ(InstanceLock::TryAcquire(MutexName).FileName(), dir / "MutexOfTheOrvale.lock");

    // A runtime dir that anyone may write to is passed over for a private one.
    const std::string open = dir / "open";
    std::filesystem::create_directory(open);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    ::setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    const std::string fallback = platform::InstanceLockDirectory();
    EXPECT_NE(fallback, open);
    if (!fallback.empty()) {
        struct stat info {};
        // lstat looks at the path itself, so a symbolic link would fail the directory check below.
        ASSERT_EQ(::lstat(fallback.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_uid, ::geteuid());
        // Mask 022 holds the write bits of group and others: 0700 leaves 0, while 0775 would leave
        // 020.
        EXPECT_EQ(info.st_mode & 022, 0u);
    }
}

// A folder of ours that we may not write to holds no lock: the try goes on to the next place, so
// that a second instance still meets the first there; where no place serves, none is taken.
TEST_F(InstanceLockTest, FolderWeMayNotWriteToPassesTheTryOn) {
    const std::string user = dir / "user";
    const std::string closed = user + "/closed";
    const std::string alsoClosed = user + "/also-closed";
    const std::string open = user + "/open";
    for (const std::string& folder : {user, closed, alsoClosed, open}) {
        std::filesystem::create_directory(folder);
    }
    AsOrdinaryUser(user, [&] {
        if (::chmod(user.c_str(), 0700) != 0 || ::chmod(closed.c_str(), 0500) != 0 ||
            ::chmod(alsoClosed.c_str(), 0500) != 0 || ::chmod(open.c_str(), 0700) != 0) {
            return false;
        }
        const std::vector<std::string> places{closed, open};
        const InstanceLock first = InstanceLock::TryAcquire(MutexName, places);
        const bool firstInOpen = first.Owned() && first.FileName() == open + "/MutexOfTheOrvale.lock";
        const pid_t second = ::fork();
        if (second == 0) {
            ::_exit(static_cast<int>(InstanceLock::TryAcquire(MutexName, places).GetStatus()));
        }
        int status = 0;
        const bool secondHeldOff = ::waitpid(second, &status, 0) == second && WIFEXITED(status) &&
                                   WEXITSTATUS(status) == static_cast<int>(Status::HeldElsewhere);

        const InstanceLock none = InstanceLock::TryAcquire(MutexName, {closed, alsoClosed});
        const bool noneServes = none.GetStatus() == Status::Unavailable && none.Error() == EACCES;
        return firstInOpen && secondHeldOff && noneServes;
    });
}

// The runtime folder is ours but closed to us: a later place of the default ones serves.
TEST_F(InstanceLockTest, ClosedRuntimeFolderPassesTheTryToTheNextPlace) {
    const std::string user = dir / "user";
    std::filesystem::create_directory(user);
    AsOrdinaryUser(user, [&] {
        if (::chmod(user.c_str(), 0500) != 0) {
            return false;
        }
        const ScopedEnv runtime("XDG_RUNTIME_DIR", user);
        const InstanceLock lock = InstanceLock::TryAcquire("MutexOfTheOrvaleTest");
        const bool owned = lock.Owned() && !lock.FileName().starts_with(user + "/");
        if (owned) {
            ::unlink(lock.FileName().c_str());
        }
        return owned;
    });
}

} // namespace
