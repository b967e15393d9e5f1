#include "platform/services/file_system.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes on scope exit unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    // Closes now and reports the close's own error, which is where a full disk may show.
    int Close() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t done = ::write(fd, text.data(), text.size());
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(done));
    }
    return 0;
}

std::string ParentDir(const std::string& fileName) {
    const auto slash = fileName.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string BaseName(const std::string& fileName) {
    const auto slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::atomic<unsigned> temporaryCounter{0};

int ReadableFileError(const struct stat& info, std::size_t maxSize) {
    if (!S_ISREG(info.st_mode)) {
        return ENOENT;
    }
    return static_cast<std::uintmax_t>(info.st_size) <= maxSize ? 0 : EFBIG;
}

// Every temporary of a file is named ".Settings.ini.tmp-" and then its writer's process number,
// a "-" and a count.
std::string TemporaryPrefix(const std::string& fileName) {
    // Appended in place: GCC 12 at -O3 takes "." + a temporary string for an overlapping copy.
    std::string prefix(".");
    prefix += BaseName(fileName);
    prefix += ".tmp-";
    return prefix;
}

std::string NextTemporaryName(const std::string& dir, const std::string& fileName) {
    return dir + "/" + TemporaryPrefix(fileName) + std::to_string(::getpid()) + "-" +
           std::to_string(temporaryCounter.fetch_add(1));
}

// The writer's process of a temporary, from what follows the prefix; none for a name not made
// by NextTemporaryName.
std::optional<pid_t> WriterOf(std::string_view rest) {
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash + 1 == rest.size()) {
        return std::nullopt;
    }
    const auto digits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    pid_t pid = 0;
    const std::string_view number = rest.substr(0, dash);
    if (!digits(number) || !digits(rest.substr(dash + 1)) ||
        std::from_chars(number.data(), number.data() + number.size(), pid).ec != std::errc() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

// The text into the open file, with the permission bits given, and onto the disk.
int Fill(int fd, std::string_view text, const std::optional<mode_t>& mode) {
    if (const int error = WriteAll(fd, text); error != 0) {
        return error;
    }
    if (mode && ::fchmod(fd, *mode) != 0) {
        return errno;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

void RemoveStaleTemporariesBeside(const std::string& fileName);

// What WriteUnnamed gives when the file system (or the kernel) has no unnamed files.
constexpr int NoUnnamedFiles = -1;

// The text in an unnamed file of dir, which gets a temporary name only once it is complete: a
// kill before that leaves nothing, one between the link and the rename a temporary that the next
// write or start removes. The name goes to temporary once it exists.
int WriteUnnamed(const std::string& dir, const std::string& fileName, std::string_view text,
                 const std::optional<mode_t>& mode, std::string& temporary) {
    // Created with 0666 so that the umask decides a new file's bits as for any other file.
    FileDescriptor file(::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.Get() < 0) {
        return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? NoUnnamedFiles : errno;
    }
    if (const int error = Fill(file.Get(), text, mode); error != 0) {
        return error;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = NextTemporaryName(dir, fileName);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary = name;
            return file.Close();
        }
        if (errno != EEXIST) {
            // Without /proc (or where links of it are refused) the named way still works.
            return NoUnnamedFiles;
        }
    }
    return EEXIST;
}

// The text in a new named file of dir; a kill while it is written leaves it behind.
int WriteNamed(const std::string& dir, const std::string& fileName, std::string_view text,
               const std::optional<mode_t>& mode, std::string& temporary) {
    // O_EXCL makes a name that someone else made fail instead of being written through.
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = NextTemporaryName(dir, fileName);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            const int error = errno;
            temporary.clear();
            return error;
        }
    }
    if (fd < 0) {
        temporary.clear();
        return EEXIST;
    }
    FileDescriptor file(fd);
    const int error = Fill(file.Get(), text, mode);
    const int closeError = file.Close();
    return error != 0 ? error : closeError;
}

// The file a write of fileName replaces: the final target when fileName is a symbolic link to a
// regular file or to nothing yet, so that the link stays; fileName itself otherwise (a link to a
// pipe or a device is no file of ours, and a write puts one in the link's place). 0, or the error
// number.
int WrittenFile(const std::string& fileName, std::string& target) {
    constexpr int mostLinks = 40; // as the kernel follows at most
    std::string name = fileName;
    for (int hop = 0; hop <= mostLinks; ++hop) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            target = name;
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = S_ISREG(info.st_mode) ? name : fileName;
            return 0;
        }
        std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(name.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(length) == buffer.size()) {
            return ENAMETOOLONG; // it changed while it was read
        }
        std::string link(buffer.data(), static_cast<std::size_t>(length));
        name = link.starts_with('/') ? link : ParentDir(name) + "/" + link;
    }
    return ELOOP;
}

} // namespace

std::string GetCurrentDir() {
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return ".";
        }
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool FileExists(const std::string& fileName) {
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string NativePath(std::string_view windowsPath) {
    std::string path(windowsPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

int ReadFileText(const std::string& fileName, std::string& text, std::size_t maxSize) {
    // Looked at before it is opened: opening a pipe waits for a writer, opening a device acts on it.
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0) {
        return errno;
    }
    if (const int error = ReadableFileError(info, maxSize); error != 0) {
        return error;
    }
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        return errno;
    }
    // The name may have been given to something else in between.
    if (::fstat(file.Get(), &info) != 0) {
        return errno;
    }
    if (const int error = ReadableFileError(info, maxSize); error != 0) {
        return error;
    }
    text.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the same limit.
        if (text.size() > maxSize) {
            text.clear();
            return EFBIG;
        }
    }
}

int ReplaceFileText(const std::string& fileName, std::string_view text, NewFile how) {
    std::string target;
    if (const int error = WrittenFile(fileName, target); error != 0) {
        return error;
    }
    const std::string dir = ParentDir(target);
    RemoveStaleTemporaries(target);
    struct stat old {};
    std::optional<mode_t> mode;
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // The rename needs only the folder; a file its user may not write to stays as it is.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return errno;
        }
        // Only the permission bits: a set-uid, set-gid or sticky bit is not passed on.
        mode = old.st_mode & 0777;
    }

    std::string temporary;
    // Named after the file they become, so that the stale ones are found beside it.
    int error = how == NewFile::Unnamed ? WriteUnnamed(dir, target, text, mode, temporary) : NoUnnamedFiles;
    if (error == NoUnnamedFiles) {
        error = WriteNamed(dir, target, text, mode, temporary);
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        if (!temporary.empty()) {
            ::unlink(temporary.c_str());
        }
        return error;
    }
    // The rename itself reaches the disk with the folder's entry; a failure here loses nothing
    // that is not already in place.
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

void RemoveStaleTemporaries(const std::string& fileName) {
    RemoveStaleTemporariesBeside(fileName);
    if (std::string target; WrittenFile(fileName, target) == 0 && target != fileName) {
        RemoveStaleTemporariesBeside(target);
    }
}

namespace {

void RemoveStaleTemporariesBeside(const std::string& fileName) {
    DIR* folder = ::opendir(ParentDir(fileName).c_str());
    if (folder == nullptr) {
        return;
    }
    const std::string prefix = TemporaryPrefix(fileName);
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) {
            continue;
        }
        const auto writer = WriterOf(name.substr(prefix.size()));
        // kill with no signal only asks: EPERM means it runs under another user.
        if (writer && ::kill(*writer, 0) != 0 && errno == ESRCH) {
            stale.emplace_back(name);
        }
    }
    for (const std::string& name : stale) {
        ::unlinkat(::dirfd(folder), name.c_str(), 0);
    }
    ::closedir(folder);
}

} // namespace

} // namespace platform
