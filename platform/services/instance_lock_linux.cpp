// The instance lock on Linux: flock() on a file in a private per-user directory. The kernel drops
// the lock with the last descriptor, so a crashed owner never leaves it behind; close-on-exec keeps
// programs we start (the desktop's opener, a browser) from holding it after we end.
#include "platform/services/instance_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The directory opened without following a final symlink, if it is ours and closed to others.
int OpenPrivateDirectory(const std::string& path, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        ::close(fd);
        error = EACCES;
        return -1;
    }
    return fd;
}

std::string FallbackDirectory() {
    return "/tmp/orvale-" + std::to_string(::geteuid());
}

std::string RunUserDirectory() {
    return "/run/user/" + std::to_string(::geteuid());
}

bool IsUsable(const std::string& path) {
    int error = 0;
    const int fd = OpenPrivateDirectory(path, error);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool IsUsableName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// The runtime folders of this user's session that may hold a lock, in the order they are tried.
std::vector<std::string> SessionDirectories() {
    std::vector<std::string> directories;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && runtime[0] == '/' && IsUsable(runtime)) {
        directories.emplace_back(runtime);
    }
    if (IsUsable(RunUserDirectory()) &&
        std::find(directories.begin(), directories.end(), RunUserDirectory()) == directories.end()) {
        directories.push_back(RunUserDirectory());
    }
    return directories;
}

// /tmp/orvale-<uid>, made when missing; empty when it is not a folder of ours closed to others.
std::string MadeFallbackDirectory() {
    // Someone else may have made this name first: mkdir then fails with EEXIST and the check
    // below refuses a directory that is not ours or not private.
    const std::string fallback = FallbackDirectory();
    ::mkdir(fallback.c_str(), 0700);
    return IsUsable(fallback) ? fallback : std::string();
}

} // namespace

std::string InstanceLockDirectory() {
    const std::vector<std::string> session = SessionDirectories();
    return session.empty() ? MadeFallbackDirectory() : session.front();
}

InstanceLock InstanceLock::TryAcquire(const std::string& name) {
    InstanceLock lock = TryAcquire(name, SessionDirectories());
    // The folder in /tmp is made only when no other serves.
    if (lock.GetStatus() == Status::Unavailable && lock.Error() != EINVAL) {
        if (const std::string fallback = MadeFallbackDirectory(); !fallback.empty()) {
            lock = TryAcquire(name, fallback);
        }
    }
    return lock;
}

InstanceLock InstanceLock::TryAcquire(const std::string& name, const std::vector<std::string>& directories) {
    InstanceLock lock(Status::Unavailable, -1, EACCES, {});
    for (const std::string& directory : directories) {
        lock = TryAcquire(name, directory);
        // A lock held elsewhere is an answer as good as one owned; only no lock at all tries on.
        if (lock.GetStatus() != Status::Unavailable || lock.Error() == EINVAL) {
            break;
        }
    }
    return lock;
}

InstanceLock InstanceLock::TryAcquire(const std::string& name, const std::string& directory) {
    if (!IsUsableName(name)) {
        return InstanceLock(Status::Unavailable, -1, EINVAL, {});
    }
    std::string fileName = directory + "/" + name + ".lock";
    int error = 0;
    const int dirFd = OpenPrivateDirectory(directory, error);
    if (dirFd < 0) {
        return InstanceLock(Status::Unavailable, -1, error, std::move(fileName));
    }
    const int fd = ::openat(dirFd, (name + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    error = errno;
    ::close(dirFd);
    if (fd < 0) {
        return InstanceLock(Status::Unavailable, -1, error, std::move(fileName));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return InstanceLock(Status::Unavailable, -1, EACCES, std::move(fileName));
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return InstanceLock(Status::HeldElsewhere, -1, 0, std::move(fileName));
        }
        return InstanceLock(Status::Unavailable, -1, error, std::move(fileName));
    }
    return InstanceLock(Status::Owned, fd, 0, std::move(fileName));
}

InstanceLock::InstanceLock(Status status, int fd, int error, std::string fileName)
    : status(status), fd(fd), error(error), fileName(std::move(fileName)) {}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : status(other.status), fd(std::exchange(other.fd, -1)), error(other.error),
      fileName(std::move(other.fileName)) {
    other.status = Status::Unavailable;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) {
            ::close(fd);
        }
        status = other.status;
        fd = std::exchange(other.fd, -1);
        error = other.error;
        fileName = std::move(other.fileName);
        other.status = Status::Unavailable;
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace platform
