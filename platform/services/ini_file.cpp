#include "platform/services/ini_file.h"

#include "platform/services/file_system.h"
#include "platform/services/number_text.h"

// As the packaged library was built; only the narrow, pass-through form is used here.
#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// CSimpleIniA matches names without regard to case, as the profile reader does. Multi-key mode keeps a
// repeated key's entries in file order, so GetValue hands back the first one as the Windows profile reader
// does; a write replaces all of them by one.
void Configure(CSimpleIniA& ini) {
    ini.SetUnicode(true);
    ini.SetMultiKey(true);
    ini.SetSpaces(false);
}

// The value without blanks around it, when the key is there.
std::optional<std::string> ValueOf(const CSimpleIniA& ini, const std::string& section,
                                   const std::string& key) {
    const char* value = ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (value == nullptr) {
        return std::nullopt;
    }
    // The parser already drops blanks around values; a tab or blank left by another writer goes too.
    std::string_view view(value);
    const auto first = view.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::string();
    }
    const auto last = view.find_last_not_of(" \t");
    return std::string(view.substr(first, last - first + 1));
}

[[noreturn]] void FailWrite(const std::string& fileName, const std::string& reason) {
    throw IniFileError("Unable to write to " + fileName + ": " + reason);
}

[[noreturn]] void FailWrite(const std::string& fileName, int error) {
    FailWrite(fileName, std::strerror(error));
}

constexpr std::string_view Utf8Signature = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsComment(std::string_view line) {
    return line.starts_with(';') || line.starts_with('#');
}

// A section's name as the parser matches it: without blanks around it, letters in either case.
std::string SectionKey(std::string_view name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::string();
    }
    std::string key(name.substr(first, name.find_last_not_of(" \t") - first + 1));
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return key;
}

// Whether the parser takes in every line, so that a write of what it read loses nothing. It stops
// at a NUL byte (a UTF-16 file has one in every plain character), and it drops the lines it cannot
// place, text after a section's "]", comments that no entry follows (past the file's leading
// comment block), and the comment above a section's heading when that section came before.
bool TakenInWhole(std::string_view text) {
    if (text.find('\0') != std::string_view::npos || text.starts_with("\xFF\xFE") ||
        text.starts_with("\xFE\xFF")) {
        return false;
    }
    if (text.starts_with(Utf8Signature)) {
        text.remove_prefix(Utf8Signature.size());
    }
    bool leadingComments = true;
    bool commentPending = false;
    std::set<std::string> sections;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        // "\r\n" ends one line.
        const std::size_t next = end == std::string_view::npos       ? text.size()
                                 : text.compare(end, 2, "\r\n") == 0 ? end + 2
                                                                     : end + 1;
        text.remove_prefix(next);
        // The leading block is comment lines from the first column on.
        leadingComments = leadingComments && IsComment(line);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            continue;
        }
        line.remove_prefix(first);
        if (IsComment(line)) {
            commentPending = !leadingComments;
            continue;
        }
        const bool commented = commentPending;
        commentPending = false;
        if (line.starts_with('[')) {
            const auto close = line.find(']');
            if (close == std::string_view::npos ||
                !std::all_of(line.begin() + static_cast<std::ptrdiff_t>(close) + 1, line.end(), IsBlank)) {
                return false;
            }
            if (!sections.insert(SectionKey(line.substr(1, close - 1))).second && commented) {
                return false;
            }
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            return false;
        }
        // Entries above every heading make the section without a name.
        if (sections.empty()) {
            sections.insert(std::string());
        }
    }
    return !commentPending;
}

} // namespace

struct IniValues::Parsed {
    CSimpleIniA Ini;
};

std::optional<std::string> IniValues::Value(const std::string& section, const std::string& key) const {
    return parsed ? ValueOf(parsed->Ini, section, key) : std::nullopt;
}

std::string IniValues::ReadString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const {
    return Value(section, key).value_or(defaultValue);
}

std::int32_t IniValues::ReadInteger(const std::string& section, const std::string& key,
                                    std::int32_t defaultValue) const {
    const auto text = Value(section, key);
    if (!text) {
        return defaultValue;
    }
    return ParseWholeNumber(*text).value_or(defaultValue);
}

double IniValues::ReadFloat(const std::string& section, const std::string& key, double defaultValue) const {
    const auto text = Value(section, key);
    if (!text) {
        return defaultValue;
    }
    return ParseDecimalNumber(*text, decimalSeparator).value_or(defaultValue);
}

IniFile::IniFile(std::string fileName) : IniFile(std::move(fileName), UserDecimalSeparator()) {}

IniFile::IniFile(std::string fileName, std::string decimalSeparator)
    : fileName(std::move(fileName)), decimalSeparator(std::move(decimalSeparator)) {}

IniValues IniFile::Read() const {
    IniValues values;
    values.decimalSeparator = decimalSeparator;
    std::string text;
    const int error = ReadFileText(fileName, text);
    // A file too large to be one of the program's reads as none, as a missing one does.
    values.exists = error != ENOENT && error != EFBIG;
    if (error != 0) {
        return values;
    }
    auto parsed = std::make_shared<IniValues::Parsed>();
    Configure(parsed->Ini);
    if (parsed->Ini.LoadData(text) >= 0) {
        values.parsed = std::move(parsed);
    }
    return values;
}

void IniFile::RemoveStaleTemporaries() const {
    platform::RemoveStaleTemporaries(fileName);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
    std::string text;
    // Only a file that is not there (or is nothing a reader takes) may start empty: one that
    // cannot be read, or is too large to be read whole, is left alone rather than replaced by a
    // file holding this key alone.
    if (const int error = ReadFileText(fileName, text); error != 0 && error != ENOENT) {
        FailWrite(fileName, error);
    }
    // The oversized file's rule holds for one the parser cannot take in whole: it stays as it is.
    if (!TakenInWhole(text)) {
        FailWrite(fileName, "it holds text that this program cannot read");
    }
    CSimpleIniA ini;
    Configure(ini);
    if (ini.LoadData(text) < 0) {
        FailWrite(fileName, ENOMEM);
    }
    const std::string number = std::to_string(value);
    if (ini.SetValue(section.c_str(), key.c_str(), number.c_str(), nullptr, true) < 0) {
        FailWrite(fileName, ENOMEM);
    }
    std::string output;
    // A signature the file began with stays at its start.
    if (ini.Save(output, text.starts_with(Utf8Signature)) < 0) {
        FailWrite(fileName, ENOMEM);
    }
    if (const int error = ReplaceFileText(fileName, output); error != 0) {
        FailWrite(fileName, error);
    }
}

} // namespace platform
