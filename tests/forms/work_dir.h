#pragma once

#include <filesystem>
#include <string>

// A fresh empty folder as the current directory for the life of the object, so that the design
// pictures are looked for where none exist unless a test puts them there.
class ScopedWorkDir {
public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file under the folder, creating its subfolders.
    void WriteFile(const std::string& relativePath, const std::string& bytes) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
