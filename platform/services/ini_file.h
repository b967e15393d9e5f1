#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

// A write that could not be made; the file keeps what it held before.
class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The keys of an INI file as one read found them: every key a caller wants comes from that one
// read. Section and key names match without regard to case, and of a key written twice the first
// one counts.
class IniValues {
public:
    // False when there was no file to read: none, or nothing a file reader takes (ReadFileText:
    // a pipe, a device, a file past the size limit). A file that could not be read exists.
    bool Exists() const { return exists; }

    // The value without the blanks around it; defaultValue when the file (or reading it), the
    // section or the key is missing. A key with nothing after "=" gives the empty text.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;

    // The value as a whole number (ParseWholeNumber); defaultValue when it is missing or is not
    // one.
    std::int32_t ReadInteger(const std::string& section, const std::string& key,
                             std::int32_t defaultValue) const;

    // The value as a decimal number with the file's decimal separator (ParseDecimalNumber);
    // defaultValue when it is missing, empty or does not convert.
    double ReadFloat(const std::string& section, const std::string& key, double defaultValue) const;

private:
    friend class IniFile;
    struct Parsed;

    std::optional<std::string> Value(const std::string& section, const std::string& key) const;

    bool exists = false;
    std::string decimalSeparator;
    std::shared_ptr<const Parsed> parsed; // none when nothing could be read
};

// An INI file on disk. Reading gives its values once; a write changes one value and keeps every
// other byte.
class IniFile {
public:
    // Numbers are read with the user's decimal separator.
    explicit IniFile(std::string fileName);
    // Numbers are read with the separator given (tests, or a caller that knows better).
    IniFile(std::string fileName, std::string decimalSeparator);

    const std::string& FileName() const { return fileName; }

    // The file's values as they are now.
    IniValues Read() const;

    // Stores the value as decimal text in place of the value that a read takes, or as a new line
    // at the end of the section, or in the section added at the end of the file (created when
    // needed); every other byte stays, line ends and comments too. Throws IniFileError when the file
    // cannot be read or written, and when it cannot be edited safely: it is in UTF-16, holds a NUL
    // byte, or is (or would become) too large to be read; the file then stays.
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);

    // Removes what writes of this file killed midway left beside it.
    void RemoveStaleTemporaries() const;

private:
    std::string fileName;
    std::string decimalSeparator;
};

} // namespace platform
