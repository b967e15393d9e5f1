/*
 * Checks reading and editing of INI files on real files in a temporary folder. Prepare puts a
 * given text in place, Read takes it into an IniValues that answers the lookups, and WriteInteger
 * changes one value on disk. Many tests compare both the values read back and the raw bytes, since
 * a file can read correctly and still have lost a comment or a line end. Where a write must be
 * refused, the tests expect an IniFileError and unchanged contents. The last tests cover clamped
 * number parsing and the decimal separator taken from the environment.
 */
#include "platform/services/file_system.h"
#include "platform/services/ini_file.h"
#include "platform/services/number_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::IniFile;

// Binary mode keeps "\r\n" and stray bytes exactly as the test spells them. The text goes into the
// existing file, or through a link into its target, whereas WriteInteger puts a new file in place.
void WriteText(const std::string& fileName, const std::string& text) {
    std::ofstream(fileName, std::ios::binary) << text;
}

// A missing file and an empty one both give an empty string; tests that need to tell them apart
// ask Exists instead.
std::string ReadText(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The test framework builds a new fixture for each test, so no test sees another's files. Within a
// test the cases share the folder, and Prepare clears the file between them.
class IniFileTest : public ::testing::Test {
protected:
    // The file as a test case has it; no text means no file at all.
    std::string Prepare(const std::optional<std::string>& contents) {
        // Removing comes first so that a case without contents does not find the file of the case
        // before it. An empty string still creates a file, of zero bytes, and this is a different
        // case from no file.
        const std::string fileName = dir / "Settings.ini";
        std::filesystem::remove(fileName);
        if (contents) {
            WriteText(fileName, *contents);
        }
        return fileName;
    }

    // Tests that end by counting one entry in this folder rely on having put nothing else into it.
    TempDir dir;
};

// One file and the number its Language key must give. An Expected without a value means the text
// is not accepted as a number or the key cannot be found.
struct IntegerCase {
    const char* Name;
    std::optional<std::string> Contents;
    std::optional<std::int32_t> Expected; // nothing: the read's default
};

TEST_F(IniFileTest, ReadIntegerFollowsTheToolkitRules) {
    // A value is taken whole or not at all: "1 2" and "2.5" give the default, not 1 or 2. The
    // prefixes 0x, 0X and $ switch to base 16, so $10 is 16, and a sign goes in front of them, so
    // -0x10 is -16. A number outside 32 bits gives the default and does not wrap: 0xFFFFFFFF is
    // 4294967295, not -1.
    const std::vector<IntegerCase> cases{
        {"decimal", "[General]\nLanguage=2\n", 2},
        {"not a number", "[General]\nLanguage=abc\n", std::nullopt},
        {"0x prefix is hexadecimal", "[General]\nLanguage=0x3\n", 3},
        {"0X and letters", "[General]\nLanguage=0X1f\n", 31},
        {"dollar prefix", "[General]\nLanguage=$10\n", 16},
        {"prefix without digits", "[General]\nLanguage=0x\n", std::nullopt},
        {"missing file", std::nullopt, std::nullopt},
        {"empty file", "", std::nullopt},
        {"missing section", "[Other]\nLanguage=2\n", std::nullopt},
        {"missing key", "[General]\nTheme=2\n", std::nullopt},
        {"empty value", "[General]\nLanguage=\n", std::nullopt},
        {"blanks around value", "[General]\nLanguage =  7 \t\n", 7},
        {"blanks around names", "  [General]  \n  Language=4\n", 4},
        {"blank inside the number", "[General]\nLanguage=1 2\n", std::nullopt},
        {"fraction", "[General]\nLanguage=2.5\n", std::nullopt},
        {"names without regard to case", "[general]\nLANGUAGE=3\n", 3},
        {"windows line ends", "[General]\r\nLanguage=3\r\n", 3},
        {"UTF-8 signature", "\xEF\xBB\xBF[General]\nLanguage=2\n", 2},
        {"bytes of an 8-bit code page", "; \xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8\n[General]\nLanguage=2\n", 2},
        {"first of a repeated key", "[General]\nLanguage=4\nLanguage=5\n", 4},
        {"commented out", "[General]\n;Language=9\n", std::nullopt},
        {"negative", "[General]\nLanguage=-5\n", -5},
        {"plus sign", "[General]\nLanguage=+5\n", 5},
        {"negative hexadecimal", "[General]\nLanguage=-0x10\n", -16},
        {"largest", "[General]\nLanguage=2147483647\n", INT32_MAX},
        {"smallest", "[General]\nLanguage=-2147483648\n", INT32_MIN},
        {"overflow", "[General]\nLanguage=2147483648\n", std::nullopt},
        {"hexadecimal overflow", "[General]\nLanguage=0xFFFFFFFF\n", std::nullopt},
        {"huge", "[General]\nLanguage=99999999999999999999999\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const platform::IniValues values = IniFile(Prepare(c.Contents), ".").Read();
        // An empty file exists, a missing one does not, although both give the defaults.
        EXPECT_EQ(values.Exists(), c.Contents.has_value());
        // With the two defaults the start-up uses, as Language and StartLanguage.
        EXPECT_EQ(values.ReadInteger("General", "Language", 1), c.Expected.value_or(1));
        // A second default shows that a failed read hands back the caller's number and not a fixed
        // one.
        EXPECT_EQ(values.ReadInteger("General", "Language", 0), c.Expected.value_or(0));
    }
}

// The separator is part of the case, so the results do not depend on the locale of the machine
// that runs the tests.
struct VersionCase {
    const char* Name;
    std::optional<std::string> Contents;
    const char* Separator;
    double Expected;
};

TEST_F(IniFileTest, ReadFloatUsesTheLocaleSeparator) {
    // Just the given separator divides the number: "1,2" is 1.2 with a comma and no number with a
    // point. As with integers, the whole text has to fit: "1.2.3" gives the default 1.0 and not a
    // leading 1.2. Values that are not finite, such as "1e999" and "inf", give the default too.
    const std::vector<VersionCase> cases{
        {"same version, point", "[Info]\nVersion=1.1\n", ".", 1.1},
        {"newer, point", "[Info]\nVersion=1.2\n", ".", 1.2},
        {"comma under a point locale", "[Info]\nVersion=1,2\n", ".", 1.0},
        {"same version, comma", "[Info]\nVersion=1,1\n", ",", 1.1},
        {"newer, comma", "[Info]\nVersion=1,2\n", ",", 1.2},
        {"point under a comma locale", "[Info]\nVersion=1.2\n", ",", 1.0},
        {"whole number", "[Info]\nVersion=2\n", ".", 2.0},
        {"blanks", "[Info]\nVersion=  1.2 \n", ".", 1.2},
        {"exponent", "[Info]\nVersion=1.2e1\n", ".", 12.0},
        {"negative", "[Info]\nVersion=-1.5\n", ".", -1.5},
        {"missing file", std::nullopt, ".", 1.0},
        {"missing key", "[Info]\nBuild=7\n", ".", 1.0},
        {"empty value", "[Info]\nVersion=\n", ".", 1.0},
        {"text", "[Info]\nVersion=abc\n", ".", 1.0},
        {"two separators", "[Info]\nVersion=1.2.3\n", ".", 1.0},
        {"separator alone", "[Info]\nVersion=.\n", ".", 1.0},
        {"beyond range", "[Info]\nVersion=1e999\n", ".", 1.0},
        {"infinity", "[Info]\nVersion=inf\n", ".", 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const IniFile ini(Prepare(c.Contents), c.Separator);
        EXPECT_DOUBLE_EQ(ini.Read().ReadFloat("Info", "Version", 1.0), c.Expected);
    }
}

TEST_F(IniFileTest, ReadStringTrimsAndKeepsEmptyValues) {
    // The blanks around a value go, the one inside stays. A key with an empty value counts as
    // present, so ReadString returns "" for it and keeps the default for a missing key;
    // ReadInteger and ReadFloat fall back to the default in both cases.
    const platform::IniValues values = IniFile(Prepare("[Info]\nName =  two words \nEmpty=\n"), ".").Read();
    EXPECT_EQ(values.ReadString("Info", "Name", "x"), "two words");
    EXPECT_EQ(values.ReadString("Info", "Empty", "x"), "");
    EXPECT_EQ(values.ReadString("Info", "Missing", "x"), "x");
}

TEST_F(IniFileTest, WriteIntegerKeepsEverythingElse) {
    // The byte E9 followed by a line end is not valid UTF-8, so a writer that decoded and encoded
    // the text again would alter the comment.
    const std::string fileName = Prepare("; written by hand \xE9\n[General]\nTheme=dark\nLanguage=1\n\n"
                                         "[Info]\nVersion=1.2\n");
    IniFile ini(fileName, ".");
    ini.WriteInteger("General", "Language", 7);

    const platform::IniValues values = ini.Read();
    EXPECT_EQ(values.ReadInteger("General", "Language", 0), 7);
    EXPECT_EQ(values.ReadString("General", "Theme", ""), "dark");
    EXPECT_DOUBLE_EQ(values.ReadFloat("Info", "Version", 1.0), 1.2);
    // The raw text is searched as well, because the reader does not report comments.
    const std::string text = ReadText(fileName);
    EXPECT_NE(text.find("; written by hand \xE9\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Language=7\n"), std::string::npos) << text;
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(IniFileTest, WriteIntegerCreatesTheFileAndChangesTheFirstOfRepeatedKeys) {
    const std::string fileName = Prepare(std::nullopt);
    IniFile ini(fileName, ".");
    // The values leave out 1, the default used for reading back, so a write that got lost cannot
    // pass for a good one. The two ends of the range check that what is written is also accepted
    // when read.
    for (const std::int32_t value : {0, 7, -3, INT32_MIN, INT32_MAX}) {
        ini.WriteInteger("General", "Language", value);
        EXPECT_EQ(ini.Read().ReadInteger("General", "Language", 1), value);
    }
    // Five writes leave a single key line with the last value: the first write creates section and
    // key, the later ones replace the number.
    EXPECT_EQ(ReadText(fileName), "[General]\nLanguage=2147483647\n");

    // Only the first of a repeated key is read, and only it changes.
    WriteText(fileName, "[General]\nLanguage=4\nLanguage=5\n");
    ini.WriteInteger("General", "Language", 2);
    EXPECT_EQ(ReadText(fileName), "[General]\nLanguage=2\nLanguage=5\n");
}

TEST_F(IniFileTest, WriteIntegerKeepsThePermissionBits) {
    const std::string fileName = Prepare("[General]\nLanguage=1\n");
    // The write puts a new file in the old one's place, so the mode has to be carried over;
    // otherwise the new file would have whatever mode it was created with.
    ASSERT_EQ(::chmod(fileName.c_str(), 0640), 0);
    IniFile(fileName, ".").WriteInteger("General", "Language", 3);
    struct stat info {};
    ASSERT_EQ(::stat(fileName.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(IniFileTest, FailedWritesThrowAndLoseNothing) {
    // The folder is not there: nothing can be created.
    IniFile nowhere(dir / "missing/Settings.ini", ".");
    EXPECT_THROW(nowhere.WriteInteger("General", "Language", 2), platform::IniFileError);

    // A file that cannot be read is not replaced by one holding only the new key.
    const std::string unreadable = dir / "Settings.ini";
    // A folder under the file's name cannot be read as a file by any user. Taking away permissions
    // would not do here, since they do not stop root.
    std::filesystem::create_directory(unreadable);
    WriteText(unreadable + "/keep", "x");
    IniFile blocked(unreadable, ".");
    EXPECT_THROW(blocked.WriteInteger("General", "Language", 2), platform::IniFileError);
    EXPECT_TRUE(std::filesystem::is_directory(unreadable));
    EXPECT_EQ(ReadText(unreadable + "/keep"), "x");
    // One entry is the folder itself. A second would be a left-over temporary or the missing
    // folder, created by the first write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(IniFileTest, EveryKeyComesFromTheOneRead) {
    IniFile ini(Prepare("[General]\nLanguage=2\n[Info]\nVersion=1.2\n"), ".");
    const platform::IniValues values = ini.Read();
    // The file changes before values is asked for anything, so a lookup that went back to disk
    // would find 3 and no Version. Values from one Read belong together, and a new Read is needed
    // to see a later change.
    WriteText(ini.FileName(), "[General]\nLanguage=3\n");
    EXPECT_EQ(values.ReadInteger("General", "Language", 0), 2);
    EXPECT_DOUBLE_EQ(values.ReadFloat("Info", "Version", 1.0), 1.2);
    EXPECT_EQ(ini.Read().ReadInteger("General", "Language", 0), 3);
}

TEST_F(IniFileTest, PipeOrDeviceIsNoFileAndAWriteReplacesIt) {
    const std::string fileName = dir / "Settings.ini";
    // Each function makes something that can be opened by name but is no regular file. The second
    // is a link, and the write treats it unlike a link to a regular file: the link itself is
    // replaced, not written through.
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"pipe", [&] { ASSERT_EQ(::mkfifo(fileName.c_str(), 0600), 0); }},
        {"device", [&] { std::filesystem::create_symlink("/dev/zero", fileName); }},
    };
    // Reading the pipe would wait for a writer and reading the device would not end, so a mistake
    // here shows as a hang.
    const Watchdog watchdog(60);
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Removes the link and not the device it points to; on the first pass there is nothing to
        // remove, which is no error.
        std::filesystem::remove(fileName);
        make();
        IniFile ini(fileName, ".");
        const platform::IniValues values = ini.Read();
        EXPECT_FALSE(values.Exists());
        EXPECT_EQ(values.ReadInteger("General", "Language", 1), 1);
        ini.WriteInteger("General", "Language", 3);
        // symlink_status does not follow links, so this holds only if the name itself is now a
        // regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(fileName)));
        EXPECT_EQ(ReadText(fileName), "[General]\nLanguage=3\n");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// Too large to be one of the program's files, it reads as none; but a write would have to drop
// all it holds, so it fails and leaves the file as it was.
TEST_F(IniFileTest, OversizedFileReadsAsNoneAndAWriteLeavesIt) {
    // The entries stand at the front and the filler behind them. A reader that stopped at the
    // limit would still find Language=2, so the default 1 below shows that no part of the file is
    // used.
    const std::string content =
        "[General]\nLanguage=2\n[Other]\nKept=1\n;" + std::string(platform::ReadLimit, ' ');
    IniFile ini(Prepare(content), ".");
    const platform::IniValues values = ini.Read();
    EXPECT_FALSE(values.Exists());
    EXPECT_EQ(values.ReadInteger("General", "Language", 1), 1);
    EXPECT_THROW(ini.WriteInteger("General", "Language", 3), platform::IniFileError);
    EXPECT_EQ(ReadText(ini.FileName()), content);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// A second write of 7 over 3: the same bytes but for that one digit.
void ExpectOnlyTheDigitChanged(const std::string& first, const std::string& second) {
    // Equal sizes are required before the loop, as it uses one index for both texts. A failed
    // ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_EQ(second.size(), first.size()) << second;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] != second[i]) {
            EXPECT_EQ(first[i], '3') << i;
            EXPECT_EQ(second[i], '7') << i;
            ++changed;
        }
    }
    // Exactly one difference: none would mean that the second write did nothing, and more that it
    // touched other text.
    EXPECT_EQ(changed, 1u) << second;
}

// Before and After are compared as raw bytes, so they spell out line ends, blanks and signatures.
struct EditCase {
    const char* Name;
    std::string Before; // empty: no file
    std::string After;  // with Language 3
};

// A hand-edited file keeps every byte but the value the reader takes, or gains one line at the end
// of its section, or the section at its end; a second write changes that value alone.
TEST_F(IniFileTest, WriteChangesOnlyTheValueTheReaderTakes) {
    // An existing value is replaced from its first to its last non-blank character: in "\t 1 2 \t"
    // only "1 2" becomes 3. An empty one is filled in after the blanks that follow the "=". A new
    // key goes below the section's last entry, ahead of blank lines and comments, or directly
    // below the heading if there is no entry. New lines take the line end the file uses. Where a
    // section is repeated, an existing key is changed where it stands, but a new one goes into the
    // first of them.
    const std::vector<EditCase> cases{
        {"missing file is created", "", "[General]\nLanguage=3\n"},
        {"comment as the last line", "[General]\nLanguage=2\n; changed on site 2026-05-01",
         "[General]\nLanguage=3\n; changed on site 2026-05-01"},
        {"note line without =", "[General]\nLanguage=2\nremember this\n",
         "[General]\nLanguage=3\nremember this\n"},
        {"text after ]", "[General] ; the language\nLanguage=2\n", "[General] ; the language\nLanguage=3\n"},
        {"key left empty", "[General]\n=3\nLanguage=2\n", "[General]\n=3\nLanguage=3\n"},
        {"windows line ends", "[General]\r\nTheme=dark\r\nLanguage=1\r\n[Other]\r\nKept = 1\r\n",
         "[General]\r\nTheme=dark\r\nLanguage=3\r\n[Other]\r\nKept = 1\r\n"},
        {"windows line ends, key added", "[General]\r\nTheme=dark\r\n\r\n; other\r\n[Other]\r\nKept=1\r\n",
         "[General]\r\nTheme=dark\r\nLanguage=3\r\n\r\n; other\r\n[Other]\r\nKept=1\r\n"},
        {"windows line ends, section added", "[Other]\r\nKept=1\r\n",
         "[Other]\r\nKept=1\r\n[General]\r\nLanguage=3\r\n"},
        {"old Mac line ends", "[Other]\rKept=1\r", "[Other]\rKept=1\r[General]\rLanguage=3\r"},
        {"no line end at the end, section added", "[Other]\nKept=1",
         "[Other]\nKept=1\n[General]\nLanguage=3\n"},
        {"no line end at the end, key added", "[General]\nTheme=dark", "[General]\nTheme=dark\nLanguage=3\n"},
        {"heading alone at the end", "[General]", "[General]\nLanguage=3\n"},
        {"blank lines alone", "\n\n", "\n\n[General]\nLanguage=3\n"},
        {"UTF-8 signature", "\xEF\xBB\xBF; note\n[General]\nLanguage=1\n",
         "\xEF\xBB\xBF; note\n[General]\nLanguage=3\n"},
        {"UTF-8 signature alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF[General]\nLanguage=3\n"},
        {"bytes of an 8-bit code page", "; \xCD\xE0\xF1\n[General]\nLanguage=1 \xE9\n",
         "; \xCD\xE0\xF1\n[General]\nLanguage=3\n"},
        {"repeated key: the first", "[General]\nLanguage=4\nLanguage=5\n",
         "[General]\nLanguage=3\nLanguage=5\n"},
        {"repeated section, names in other cases",
         "[Other]\nKept=1\n[general]\nTheme=dark\n[GENERAL]\nlanguage = 4 \n",
         "[Other]\nKept=1\n[general]\nTheme=dark\n[GENERAL]\nlanguage = 3 \n"},
        {"key added to the first of a repeated section",
         "[General]\nTheme=dark\n[Other]\n[general]\nMore=1\n",
         "[General]\nTheme=dark\nLanguage=3\n[Other]\n[general]\nMore=1\n"},
        {"blanks everywhere", "  [ General ]  \n\t Language \t=\t 1 2 \t\r\n",
         "  [ General ]  \n\t Language \t=\t 3 \t\r\n"},
        {"empty value", "[General]\nLanguage =  \nNext=1\n", "[General]\nLanguage =  3\nNext=1\n"},
        {"empty value at the end", "[General]\nLanguage=", "[General]\nLanguage=3"},
        {"commented out", "[General]\n;Language=9\n", "[General]\nLanguage=3\n;Language=9\n"},
        {"only in another section", "[Other]\nLanguage=1\n[General]\nTheme=dark\n\n; end\n",
         "[Other]\nLanguage=1\n[General]\nTheme=dark\nLanguage=3\n\n; end\n"},
        // Entries under a "[" without its "]" are in no section a name reaches.
        {"heading without ]", "[General]\nTheme=dark\n[Other\nLanguage=1\n",
         "[General]\nTheme=dark\nLanguage=3\n[Other\nLanguage=1\n"},
        {"\"[\" open at the end", "[Other]\nKept=1\n[\n", "[Other]\nKept=1\n[General]\nLanguage=3\n[\n"},
        {"\"[\" open at the end without a line end", "[Other]\nKept=1\n [ ",
         "[Other]\nKept=1\n [General]\nLanguage=3\n[ "},
        {"heading broken over lines", "[\n General]\nLanguage=1\n", "[\n General]\nLanguage=3\n"},
        {"comment above a repeated section", "[General]\nLanguage=2\n; more\n[ general ]\nKept=1\n",
         "[General]\nLanguage=3\n; more\n[ general ]\nKept=1\n"},
        {"comment above the unnamed section again", "Top=1\n; about it\n[]\nKept=1\n",
         "Top=1\n; about it\n[]\nKept=1\n[General]\nLanguage=3\n"},
        {"indented comment alone", "  ; a note\n", "  ; a note\n[General]\nLanguage=3\n"},
        {"leading blank lines", "\n\n  ; top\n[General]\nLanguage=1\n",
         "\n\n  ; top\n[General]\nLanguage=3\n"},
        // What a rewrite once turned into a file that reads as UTF-16.
        {"leading blanks before signature-like bytes", "  \xFE\xFF=v",
         "  \xFE\xFF=v\n[General]\nLanguage=3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty Before is turned into no file at all, because Prepare would otherwise create
        // one of zero bytes.
        IniFile ini(Prepare(c.Before.empty() ? std::nullopt : std::optional(c.Before)), ".");
        ini.WriteInteger("General", "Language", 3);
        const std::string first = ReadText(ini.FileName());
        EXPECT_EQ(first, c.After);
        // The default 0 differs from the value written, so a key the reader cannot find fails
        // here.
        EXPECT_EQ(ini.Read().ReadInteger("General", "Language", 0), 3);

        // The first write has put a one-digit value in place, so the second has to find that same
        // one and swap a digit for a digit. A writer and a reader that disagree on which key
        // counts would add a line or change the wrong one.
        ini.WriteInteger("General", "Language", 7);
        ExpectOnlyTheDigitChanged(first, ReadText(ini.FileName()));
        EXPECT_EQ(ini.Read().ReadInteger("General", "Language", 0), 7);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

// Random hand edits: the file written reads back with the new value and every other key as it
// was, keeps the bytes on both sides of the one place it changed, and a second write changes one
// digit.
TEST_F(IniFileTest, RandomFilesChangeOnlyAtOnePlace) {
    using namespace std::string_literals;
    // Joined at random, these make broken headings, keys without values and mixed line ends. "\n"
    // is listed twice, which doubles its chance. The s suffix on the last piece keeps its NUL; as
    // a plain literal it would become an empty string.
    const std::vector<std::string> pieces{
        "[General]",    "[ general ]", "[Other]",  "[]",   "[",    "]",   "General",
        "Language",     "LANGUAGE",    "Kept",     "=",    "1",    "x",   " ",
        "\t",           "\n",          "\n",       "\r\n", "\r",   ";",   "#",
        "\xEF\xBB\xBF", "\xFE\xFF",    "\xFF\xFE", "<<<",  "\xE9", "\0"s,
    };
    // Keys the pieces can spell, apart from the one being written. The empty section name reaches
    // entries that stand above the first heading or under "[]".
    const std::vector<std::pair<std::string, std::string>> others{
        {"General", "Kept"}, {"General", "x"}, {"Other", "Language"},
        {"Other", "Kept"},   {"", "Language"}, {"", "Kept"},
    };
    // A fixed seed gives the same files on each run, so a failure can be repeated. The numbers are
    // reduced with % because the standard fixes the generator's sequence but not how its
    // distributions use it.
    std::mt19937 random(24);
    for (int round = 0; round < 400; ++round) {
        std::string before;
        // Takes 0 to 15 pieces. With 0 the file exists and is empty, a case the table of edits
        // above does not have.
        for (auto count = random() % 16; count > 0; --count) {
            before += pieces[random() % pieces.size()];
        }
        // Prints control characters and other unprintable bytes as escapes, so the failing file
        // can be copied from the message.
        SCOPED_TRACE(::testing::PrintToString(before));
        IniFile ini(Prepare(before), ".");
        // These are the files the writer refuses: a UTF-16 mark at the very start, or a NUL byte
        // anywhere. The same mark further inside is ordinary text and does not stop a write.
        if (before.starts_with("\xFE\xFF") || before.starts_with("\xFF\xFE") ||
            before.find('\0') != std::string::npos) {
            EXPECT_THROW(ini.WriteInteger("General", "Language", 3), platform::IniFileError);
            EXPECT_EQ(ReadText(ini.FileName()), before);
            continue;
        }
        // Has to be read before the write, as it is what the other keys are compared with.
        const platform::IniValues old = ini.Read();
        ini.WriteInteger("General", "Language", 3);
        const std::string first = ReadText(ini.FileName());
        const platform::IniValues now = ini.Read();
        EXPECT_EQ(now.ReadInteger("General", "Language", 0), 3) << ::testing::PrintToString(first);
        // The pieces cannot spell "none", so a key that was missing must still be missing and
        // cannot be confused with one that holds a value.
        for (const auto& [section, key] : others) {
            EXPECT_EQ(now.ReadString(section, key, "none"), old.ReadString(section, key, "none"))
                << section << "/" << key << " in " << ::testing::PrintToString(first);
        }
        // What went is part of one line: an old value, or nothing.
        const auto head = static_cast<std::size_t>(
            std::mismatch(before.begin(), before.end(), first.begin(), first.end()).first - before.begin());
        // Bytes left in the shorter text after the common start. The cap keeps start and end from
        // overlapping: "\n" against "\n\n" has a common start of 1 and would have a common end of
        // 1 too, and 1 - 1 - 1 wraps around in an unsigned type.
        const std::size_t room = std::min(before.size(), first.size()) - head;
        std::size_t tail = 0;
        while (tail < room && before[before.size() - 1 - tail] == first[first.size() - 1 - tail]) {
            ++tail;
        }
        // The bytes between the common start and the common end are what the write took out. For
        // "[General]\nLanguage=1\n" with 3 written, head is 19 and tail is 1, which leaves the "1"
        // of 21 bytes. A line end in there would mean that lines were lost or joined.
        EXPECT_EQ(before.substr(head, before.size() - head - tail).find_first_of("\r\n"), std::string::npos)
            << ::testing::PrintToString(first);

        ini.WriteInteger("General", "Language", 7);
        ExpectOnlyTheDigitChanged(first, ReadText(ini.FileName()));
    }
}

// What cannot be edited safely stays byte for byte, and the error says why.
TEST_F(IniFileTest, FileThatCannotBeEditedIsLeftAsItIs) {
    using namespace std::string_literals;
    // The largest file that still takes the new section (23 bytes); one byte more is too large.
    const std::string nearlyFull = "[Other]\nKept=" + std::string(platform::ReadLimit - 13 - 23, 'x');
    // The value written is 13, two digits, so the last file goes over the limit: 22 bytes in front
    // plus the filler make exactly ReadLimit, and replacing 2 by 13 adds one. The UTF-16 texts
    // hold NUL bytes as well, yet the error names UTF-16, so the mark has to be looked at first.
    // The digit 2 is spelled \x32 because \0 followed by 2 would be read as one octal escape.
    const std::vector<std::tuple<const char*, std::string, const char*>> cases{
        {"NUL byte", "[General]\nLanguage=2\n;\0\n[Other]\nKept=1\n"s, "it holds a NUL byte"},
        {"UTF-16 with its mark", "\xFF\xFE[\0G\0]\0\n\0L\0=\0\x32\0\n\0"s, "it is written in UTF-16"},
        {"UTF-16 big-endian", "\xFE\xFF\0[\0G\0]\0\n\0L\0=\0\x32\0\n"s, "it is written in UTF-16"},
        {"too large to read", "[General]\nLanguage=2\n;" + std::string(platform::ReadLimit, ' '),
         "File too large"},
        {"too large once written", nearlyFull + "x", "File too large"},
        {"too large once the value is longer",
         "[General]\nLanguage=2\n;" + std::string(platform::ReadLimit - 22, ' '), "File too large"},
    };
    for (const auto& [name, content, reason] : cases) {
        SCOPED_TRACE(name);
        IniFile ini(Prepare(content), ".");
        try {
            ini.WriteInteger("General", "Language", 13);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test by itself.
            ADD_FAILURE() << "the write went through";
        } catch (const platform::IniFileError& error) {
            // The whole message is compared: the file name and then the reason. "File too large"
            // is the system's own text for EFBIG.
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + ini.FileName() + ": " + reason);
        }
        EXPECT_EQ(ReadText(ini.FileName()), content);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }

    // Up to the limit the file is written, and read back.
    IniFile ini(Prepare(nearlyFull), ".");
    // The missing line end, the heading and the key line add 1 + 10 + 12 = 23 bytes, which brings
    // the file to exactly ReadLimit, still readable.
    ini.WriteInteger("General", "Language", 13);
    EXPECT_EQ(ReadText(ini.FileName()).size(), platform::ReadLimit);
    EXPECT_EQ(ini.Read().ReadInteger("General", "Language", 0), 13);
}

TEST_F(IniFileTest, FileTakenInWholeIsWrittenWithEveryLine) {
    // Files of the usual kinds, with comments, blanks and line ends in places where a reader that
    // drops them would lose them on writing.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"comments before entries",
         "; top\n\n[General]\n# about it\nLanguage=1\n\n  ; other\n[Other]\nKept=1\n"},
        {"leading comment block alone", "; only a note\r\n; and another\r\n"},
        {"windows line ends", "[General]\r\nLanguage=1\r\n[Other]\r\nKept = 1\r\n"},
        {"UTF-8 signature", "\xEF\xBB\xBF[Other]\nKept=1\n"},
        {"blank lines and blanks", "\n  [Other]  \n\tKept=1\n\n"},
        {"repeated section without a comment",
         "; about\n[Other]\nKept=1\n[General]\nLanguage=1\n[other]\nMore=1\n"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        IniFile ini(Prepare(content), ".");
        ini.WriteInteger("General", "Language", 3);
        const std::string text = ReadText(ini.FileName());
        EXPECT_EQ(ini.Read().ReadInteger("General", "Language", 0), 3) << text;
        // The signature must be neither lost nor added.
        EXPECT_EQ(text.starts_with("\xEF\xBB\xBF"), content.starts_with("\xEF\xBB\xBF")) << text;
        // Every comment and key line that was there is there still.
        std::istringstream lines(content);
        for (std::string line; std::getline(lines, line);) {
            // On a blank line nothing is found and npos comes back, so the whole line is erased.
            // The signature bytes are in the set because they would hide a comment mark on the
            // first line.
            line.erase(0, line.find_first_not_of(" \t\xEF\xBB\xBF"));
            // Takes off the "\r" that getline leaves on Windows line ends. If nothing is found,
            // npos + 1 wraps to 0 and the line is emptied.
            line.erase(line.find_last_not_of(" \t\r") + 1);
            // Only comments are looked up as text; the entry Kept is checked through the reader
            // below.
            if (line.starts_with(';') || line.starts_with('#')) {
                EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
            }
        }
        // The default 0 is also the expected result for files that have no Kept, while those that
        // have it hold 1.
        EXPECT_EQ(ini.Read().ReadInteger("Other", "Kept", 0),
                  content.find("Kept") == std::string::npos ? 0 : 1);
    }
}

// The folder would allow the rename, but the file says it must not be written.
TEST_F(IniFileTest, ReadOnlyFileIsRefusedAndLeftAsItIs) {
    const std::string folder = dir / "run";
    std::filesystem::create_directory(folder);
    const std::string fileName = folder + "/Settings.ini";
    const std::string content = "[General]\nLanguage=2\n";
    WriteText(fileName, content);
    // No write bit for anyone, the owner included.
    ASSERT_EQ(::chmod(fileName.c_str(), 0444), 0);
    // Giving a file to another owner takes root's rights, so this is done only when the test runs
    // as root.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(fileName.c_str(), 65534, 65534), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(fileName.c_str(), &before), 0);
    // The function returns true only if the write threw an IniFileError; a write that went through
    // returns false.
    AsOrdinaryUser(folder, [&] {
        try {
            IniFile(fileName, ".").WriteInteger("General", "Language", 3);
            return false;
        } catch (const platform::IniFileError&) {
            return true;
        }
    });
    struct stat after {};
    ASSERT_EQ(::stat(fileName.c_str(), &after), 0);
    // A replaced file would have another inode number, even with the same text and mode, so this
    // shows that the name still stands for the same file.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadText(fileName), content);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// A link is written through: the target gets the new text, replaced in its own folder, and the link
// stays a link.
TEST_F(IniFileTest, LinkIsWrittenThroughToItsTarget) {
    const std::string shared = dir / "shared";
    std::filesystem::create_directory(shared);
    const std::string target = shared + "/Settings.ini";
    const std::string middle = dir / "middle.ini";
    const std::string fileName = dir / "Settings.ini";
    struct LinkCase {
        const char* Name;
        std::function<void()> Make;
    };
    // The relative link has to be resolved from its own folder. The second case needs two steps,
    // from Settings.ini to middle.ini and on to the full path of the target; stopping after one
    // would replace middle.ini.
    const std::vector<LinkCase> cases{
        {"relative link", [&] { std::filesystem::create_symlink("shared/Settings.ini", fileName); }},
        {"link to a link",
         [&] {
             std::filesystem::create_symlink(target, middle);
             std::filesystem::create_symlink("middle.ini", fileName);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // remove takes away a link and not what it points to, and a name that is not there is no
        // error, so each case starts with none of the three.
        for (const std::string& name : {fileName, middle, target}) {
            std::filesystem::remove(name);
        }
        // The links are made before their target exists, which a symbolic link allows; the target
        // is written next.
        c.Make();
        WriteText(target, "[General]\nLanguage=2\n[Other]\nKept=1\n");
        // Adds the set-user and set-group bits to 0751. The new file is expected to have 0751
        // alone, so the ordinary permissions are kept and the special bits dropped.
        ASSERT_EQ(::chmod(target.c_str(), 06751), 0);
        struct stat before {};
        ASSERT_EQ(::stat(target.c_str(), &before), 0);

        IniFile ini(fileName, ".");
        ini.WriteInteger("General", "Language", 7);

        EXPECT_TRUE(std::filesystem::is_symlink(fileName));
        // Reads the target by its own path, so a text that had ended up in place of a link would
        // not be found here.
        const platform::IniValues written = IniFile(target, ".").Read();
        EXPECT_EQ(written.ReadInteger("General", "Language", 0), 7);
        EXPECT_EQ(written.ReadInteger("Other", "Kept", 0), 1);
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino); // a new file, renamed into place
        EXPECT_EQ(after.st_mode & 07777, 0751u);
        // The new file is made beside the target and must leave no second name there.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 1);
    }

    // A link to nothing yet makes its target.
    std::filesystem::remove(fileName);
    std::filesystem::remove(middle);
    std::filesystem::remove(target);
    // Here the target stays missing. The write has to create it where the link points instead of
    // putting a file in the link's place.
    std::filesystem::create_symlink("shared/Settings.ini", fileName);
    IniFile(fileName, ".").WriteInteger("General", "Language", 3);
    EXPECT_TRUE(std::filesystem::is_symlink(fileName));
    EXPECT_EQ(ReadText(target), "[General]\nLanguage=3\n");
}

TEST(WholeNumberTest, ClampedReadHoldsNumbersPastTheRangeAtItsEnds) {
    // Unlike ReadInteger, which gives its default for a number out of range, this parser returns
    // the nearest end: 99999999999 becomes INT32_MAX. The length of the text does not decide, as
    // the long row of zeros before 31 is still 31. Text that is no number has no end to go to and
    // gives no value.
    const std::vector<std::pair<const char*, std::optional<std::int32_t>>> cases{
        {"12", 12},
        {"99999999999", INT32_MAX},
        {"000000000000000000000000000031", 31},
        {"99999999999999999999999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
        {"0xFFFFFFFFFF", INT32_MAX},
        {"1x", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(platform::ParseWholeNumberClamped(text), expected) << text;
    }
}

TEST(UserDecimalSeparatorTest, PointLocale) {
    // LC_ALL takes precedence over LC_NUMERIC and LANG, so the result does not depend on how those
    // are set.
    const ScopedEnv all("LC_ALL", "C");
    EXPECT_EQ(platform::UserDecimalSeparator(), ".");
}

TEST(UserDecimalSeparatorTest, CommaLocaleWithoutTouchingTheProcessLocale) {
    TempDir locales;
    // Builds the locale inside the temporary folder, so the test needs neither an installed German
    // locale nor the right to install one.
    const std::string command =
        "localedef -i de_DE -f UTF-8 " + (locales / "de_DE.UTF-8") + " >/dev/null 2>&1";
    // A machine without localedef or its source files cannot run this check, so it is skipped
    // there and not failed.
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "localedef cannot build a German locale here";
    }
    const std::string fileName = locales / "brevant_ver.ini";
    WriteText(fileName, "[Info]\nVersion=1,2\n");
    // In a child: glibc keeps a few bytes for good once LOCPATH is used, which the leak check of
    // this process would count against us.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("LOCPATH", locales.Path().c_str(), 1);
        ::setenv("LC_ALL", "de_DE.UTF-8", 1);
        // Without a second argument IniFile uses the user's separator; with a point, "1,2" would
        // give the default 1.0 and not 1.2. The last condition shows that the comma was found
        // without changing the process locale, whose decimal point is still ".".
        const bool ok = platform::UserDecimalSeparator() == "," &&
                        IniFile(fileName).Read().ReadFloat("Info", "Version", 1.0) == 1.2 &&
                        std::string(std::localeconv()->decimal_point) == ".";
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    // The child reports all its conditions in one exit status, and a child that crashed fails
    // WIFEXITED.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
