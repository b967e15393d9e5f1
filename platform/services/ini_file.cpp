#include "platform/services/ini_file.h"

#include "platform/services/file_system.h"
#include "platform/services/number_text.h"

// As the packaged library was built; only the narrow, pass-through form is used here.
#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include <cerrno>
#include <cstring>
#include <optional>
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

[[noreturn]] void FailWrite(const std::string& fileName, int error) {
    throw IniFileError("Unable to write to " + fileName + ": " + std::strerror(error));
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
    if (ini.Save(output) < 0) {
        FailWrite(fileName, ENOMEM);
    }
    if (const int error = ReplaceFileText(fileName, output); error != 0) {
        FailWrite(fileName, error);
    }
}

} // namespace platform
