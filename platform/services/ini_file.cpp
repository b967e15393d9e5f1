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
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

namespace {

// CSimpleIniA matches names without regard to case, as the profile reader does. Multi-key mode keeps a
// repeated key's entries in file order, so GetValue hands back the first one as the Windows profile reader
// does.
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

// The parser's blanks: line ends count, so a heading's "[" may stand on a line of its own.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Names match as the parser matches them: letters A to Z in either case, every other byte as it is.
bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// A name without the blanks the parser drops at its end.
std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Where a line end at pos ends ("\r\n" is one); pos itself at the end of the text.
std::size_t PastLineEnd(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return text.size();
    }
    return text.compare(pos, 2, "\r\n") == 0 ? pos + 2 : pos + 1;
}

// A heading or an entry as the parser takes it, where it stands in the text.
struct Line {
    std::string_view Section; // the heading's name, or the section an entry is in
    bool Heading = false;
    std::string_view Key;
    std::size_t ValueBegin = 0; // the value without blanks around it
    std::size_t ValueEnd = 0;
    std::size_t Next = 0; // past the line's end
};

struct ParsedText {
    std::vector<Line> Lines;
    // A "[" that only blanks follow at the end: text added after it would make its name.
    std::size_t OpenHeading = std::string_view::npos;
};

// The text's headings and entries in file order, by the parser's rules: blanks and blank lines
// between them, comments from ";" or "#", a heading from "[" to "]" with the rest of its line
// ignored, an entry up to its line end, a line without "=" and one with nothing before it ignored.
// Entries above every heading are in the section without a name. A "[" whose line ends before
// its "]" puts the entries after it in a section named by the text from there on, line end and
// all, which no name matches.
ParsedText ParseLines(std::string_view text, std::size_t pos) {
    ParsedText parsed;
    std::vector<Line>& lines = parsed.Lines;
    std::string_view section;
    const auto skipToLineEnd = [&] {
        while (pos < text.size() && !IsLineEnd(text[pos])) {
            ++pos;
        }
    };
    while (pos < text.size()) {
        while (pos < text.size() && IsSpace(text[pos])) {
            ++pos;
        }
        if (pos == text.size()) {
            break;
        }
        if (text[pos] == ';' || text[pos] == '#') {
            skipToLineEnd();
            continue;
        }
        if (text[pos] == '[') {
            const std::size_t open = pos++;
            while (pos < text.size() && IsSpace(text[pos])) {
                ++pos;
            }
            if (pos == text.size()) {
                parsed.OpenHeading = open;
                break;
            }
            const std::size_t nameBegin = pos;
            while (pos < text.size() && text[pos] != ']' && !IsLineEnd(text[pos])) {
                ++pos;
            }
            if (pos == text.size() || text[pos] != ']') {
                section = text.substr(nameBegin, PastLineEnd(text, pos) - nameBegin);
                continue;
            }
            section = TrimEnd(text.substr(nameBegin, pos - nameBegin));
            skipToLineEnd();
            lines.push_back({section, true, {}, 0, 0, PastLineEnd(text, pos)});
            continue;
        }
        const std::size_t keyBegin = pos;
        while (pos < text.size() && text[pos] != '=' && !IsLineEnd(text[pos])) {
            ++pos;
        }
        if (pos == text.size() || text[pos] != '=' || pos == keyBegin) {
            skipToLineEnd();
            continue;
        }
        Line entry{section, false, TrimEnd(text.substr(keyBegin, pos - keyBegin))};
        ++pos;
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
            ++pos;
        }
        entry.ValueBegin = pos;
        skipToLineEnd();
        entry.ValueEnd =
            entry.ValueBegin + TrimEnd(text.substr(entry.ValueBegin, pos - entry.ValueBegin)).size();
        entry.Next = PastLineEnd(text, pos);
        pos = entry.Next;
        lines.push_back(entry);
    }
    return parsed;
}

// The file's own line end: its first one, "\n" when it has none.
std::string_view LineEndOf(std::string_view text) {
    const auto at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) {
        return "\n";
    }
    return text.substr(at, PastLineEnd(text, at) - at);
}

// The text with the key's value replaced as a careful hand would: the value of the entry the
// reader takes (the first in file order under any heading of the section), else a new entry after
// the last heading or entry of the section's first part, else the section added at the end.
// Every other byte stays.
std::string WithValue(std::string_view text, const std::string& section, const std::string& key,
                      const std::string& value) {
    const std::size_t start = text.starts_with(Utf8Signature) ? Utf8Signature.size() : 0;
    const ParsedText parsed = ParseLines(text, start);
    const std::vector<Line>& lines = parsed.Lines;
    const auto inSection = [&](const Line& line) { return SameName(line.Section, section); };
    const auto entry = std::find_if(lines.begin(), lines.end(), [&](const Line& line) {
        return !line.Heading && inSection(line) && SameName(line.Key, key);
    });
    std::string result(text);
    if (entry != lines.end()) {
        return result.replace(entry->ValueBegin, entry->ValueEnd - entry->ValueBegin, value);
    }
    const std::string_view lineEnd = LineEndOf(text);
    const auto first = std::find_if(lines.begin(), lines.end(), inSection);
    std::size_t at = text.size();
    std::string added;
    if (first != lines.end()) {
        // The section's first part: its heading (none for the unnamed one) and its entries up to
        // the next heading of another section.
        auto last = first;
        for (auto line = first; line != lines.end() && inSection(*line); ++line) {
            last = line;
        }
        at = last->Next;
    } else {
        added.append("[").append(section).append("]").append(lineEnd);
        // Before a "[" left open at the end, which would take the new heading into its name.
        at = std::min(at, parsed.OpenHeading);
    }
    added.append(key).append("=").append(value).append(lineEnd);
    // A last line without its end gets one first.
    if (at == text.size() && text.size() > start && !IsLineEnd(text.back())) {
        added.insert(0, lineEnd);
    }
    return result.insert(at, added);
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
    // The reader stops at a NUL byte and takes UTF-16 for bytes: an edit could not say what the
    // file holds past them.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        FailWrite(fileName, "it is written in UTF-16");
    }
    if (text.find('\0') != std::string::npos) {
        FailWrite(fileName, "it holds a NUL byte");
    }
    const std::string output = WithValue(text, section, key, std::to_string(value));
    // Past the limit the next start would find no file at all.
    if (output.size() > ReadLimit) {
        FailWrite(fileName, EFBIG);
    }
    if (const int error = ReplaceFileText(fileName, output); error != 0) {
        FailWrite(fileName, error);
    }
}

} // namespace platform
