#pragma once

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

// Reads a whole file. 0, or the error number (ENOENT for a missing file).
int ReadFileText(const std::string& fileName, std::string& text);

// Replaces the file's contents all at once: a new file in the same folder, written and flushed,
// then renamed over the old one, so a crash leaves either the old contents or the new. An existing
// file keeps its permission bits; a new one gets the default ones. 0, or the error number.
int ReplaceFileText(const std::string& fileName, std::string_view text);

} // namespace platform
