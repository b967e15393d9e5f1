/*
 * Moves the process into a new temporary folder for a test, and on destruction returns to the
 * earlier directory and deletes the folder.
 */
#include "work_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

ScopedWorkDir::ScopedWorkDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvale-forms-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

ScopedWorkDir::~ScopedWorkDir() {
    std::error_code ignored;
    // Leaves the folder before deleting it; the error_code overloads keep the destructor from
    // throwing.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ScopedWorkDir::WriteFile(const std::string& relativePath, const std::string& bytes) const {
    const auto file = path_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}
