#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The process's current directory; "." when it cannot be named (it was removed, say), so that
// names built on it still stay inside it instead of falling to the root.
std::string GetCurrentDir();

// True when the name is an existing file, false for a directory or nothing.
bool FileExists(const std::string& fileName);

// A name written with backslashes as path separators ("image\28music_on.bmp") in the native form.
std::string NativePath(std::string_view windowsPath);

// The files the program reads are a few lines long; anything larger is not one of them.
inline constexpr std::size_t ReadLimit = 64 * 1024;

// Reads a whole regular file of at most maxSize bytes; the open never waits (on a pipe, say).
// 0, or the error number: ENOENT for a missing file and for anything else that is no such file
// (a pipe, a device, a folder), so that callers take it as missing; EFBIG for a regular file past
// maxSize, which a reader may take as missing but a writer must not replace unread.
int ReadFileText(const std::string& fileName, std::string& text, std::size_t maxSize = ReadLimit);

// How ReplaceFileText makes its new file. Unnamed: a file without a name until it is complete,
// which no kill can leave behind; a file system that has no such files gets a named one instead.
// Named: always a named one (what those file systems get; tests take this road on purpose).
enum class NewFile { Unnamed, Named };

// Replaces the file's contents all at once: a new file in the same folder, written and flushed,
// then renamed over the old one, so a crash leaves either the old contents or the new. An existing
// file keeps its permission bits (not set-uid, set-gid or sticky); a new one gets the default
// ones. A file its user may not write to is refused (EACCES, EROFS) though the folder would allow
// the rename. A symbolic link to a file is written through: the target is replaced in its own
// folder and the link stays. Temporaries that killed writes left beside the file go first. 0, or
// the error number.
int ReplaceFileText(const std::string& fileName, std::string_view text, NewFile how = NewFile::Unnamed);

// Removes the temporary files beside fileName (and beside its target, for a link) that writes of
// ReplaceFileText left when their process was killed (those of processes that still run stay).
void RemoveStaleTemporaries(const std::string& fileName);

} // namespace platform
