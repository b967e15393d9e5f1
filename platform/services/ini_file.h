#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// A write that could not be made; the file keeps what it held before.
class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An INI file read and written key by key, as the toolkit's INI file object does: every read
// opens the file afresh, every write rewrites it. Section and key names match without regard to
// case, and of a key written twice the first one counts.
class IniFile {
public:
    // Numbers are read with the user's decimal separator.
    explicit IniFile(std::string fileName);
    // Numbers are read with the separator given (tests, or a caller that knows better).
    IniFile(std::string fileName, std::string decimalSeparator);

    const std::string& FileName() const { return fileName; }

    // The value without the blanks around it; defaultValue when the file (or reading it), the
    // section or the key is missing. A key with nothing after "=" gives the empty text.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;

    // The value as a whole number (ParseWholeNumber); defaultValue when it is missing or is not
    // one.
    std::int32_t ReadInteger(const std::string& section, const std::string& key,
                             std::int32_t defaultValue) const;

    // The value as a decimal number with this file's decimal separator (ParseDecimalNumber);
    // defaultValue when it is missing, empty or does not convert.
    double ReadFloat(const std::string& section, const std::string& key, double defaultValue) const;

    // Stores the value as decimal text, creating the file or section when needed and keeping every
    // other section and key. Throws IniFileError when the file cannot be read or written.
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);

private:
    std::string fileName;
    std::string decimalSeparator;
};

} // namespace platform
