#pragma once

#include <string>
#include <vector>

namespace platform {

// A lock that one process at a time can own, named like a Windows named mutex and released when
// its owner ends however it ends. Move-only; the owner gives it up when the object goes.
class InstanceLock {
public:
    enum class Status {
        Owned,         // this object owns the lock
        HeldElsewhere, // another process (or another object) owns it
        Unavailable,   // no safe place for the lock or the name is unusable; Error() says why
    };

    // Tries once, without waiting, in each place InstanceLockDirectory() would take in turn until
    // one serves: one where the lock cannot be made (a folder of ours that we may not write to)
    // passes the try to the next. Unavailable when none serves.
    static InstanceLock TryAcquire(const std::string& name);
    // The same over the given directories, in their order.
    static InstanceLock TryAcquire(const std::string& name, const std::vector<std::string>& directories);
    // Tries once in the given directory, which must be a directory of this user that nobody else
    // may write to.
    static InstanceLock TryAcquire(const std::string& name, const std::string& directory);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    Status GetStatus() const { return status; }
    bool Owned() const { return status == Status::Owned; }
    // The error number behind Unavailable, 0 otherwise.
    int Error() const { return error; }
    // The lock file, empty when no directory was found.
    const std::string& FileName() const { return fileName; }

private:
    InstanceLock(Status status, int fd, int error, std::string fileName);

    Status status;
    int fd;
    int error;
    std::string fileName;
};

// Where instance locks live: $XDG_RUNTIME_DIR, else /run/user/<uid>, else a folder /tmp/orvale-<uid>
// made for it; each only when it is a real directory of this user that nobody else may write to.
// Empty when none is.
std::string InstanceLockDirectory();

} // namespace platform
