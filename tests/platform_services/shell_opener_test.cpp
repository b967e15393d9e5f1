/*
 * Checks how a request to open a file or address becomes the start of a desktop opener with a
 * single argument. Most of the table-driven work uses a spawn function supplied by the test, which
 * notes the program and arguments instead of starting anything; later tests run a real script and
 * real commands. The last one swaps the opener shared by the process for a recording fake and has
 * to put the former one back.
 */
#include "platform/services/fake_shell_opener.h"
#include "platform/services/file_system.h"
#include "platform/services/process_spawn.h"
#include "platform/services/shell_opener.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::ShowCommand;
using platform::XdgShellOpener;

struct Spawned {
    std::string Program;
    std::vector<std::string> Arguments;
};

struct OpenCase {
    const char* Name;
    const char* Verb;
    std::string File;
    // When set, this is the single argument expected after the conversion of File.
    std::optional<std::string> Argument; // nothing: the opener is not started
};

TEST(XdgShellOpenerTest, HandsTheOpenerOneSafeArgument) {
    const std::string cwd = platform::GetCurrentDir();
    // Web and mail addresses and absolute paths pass unchanged, while relative names get the
    // current folder in front. That turns "--help" into a path starting with a slash, which the
    // opener cannot take for an option. Backslashes become slashes, so "doc\\ENG.pdf" ends in
    // "/doc/ENG.pdf".
    const std::vector<OpenCase> cases{
        {"web address", "open", "https://example.org/download", "https://example.org/download"},
        {"mail address", "open", "mailto:info@example.org", "mailto:info@example.org"},
        {"manual by default action", "", "ENG.pdf", cwd + "/ENG.pdf"},
        {"name that looks like an option", "", "--help", cwd + "/--help"},
        {"backslash path", "open", "doc\\ENG.pdf", cwd + "/doc/ENG.pdf"},
        {"absolute path", "", "/opt/orvale/ENG.pdf", "/opt/orvale/ENG.pdf"},
        {"drive-letter look-alike", "", "c:ENG.pdf", cwd + "/c:ENG.pdf"},
        {"blanks and quotes stay one argument", "", "my \"manual\"; rm x.pdf",
         cwd + "/my \"manual\"; rm x.pdf"},
        {"other verb", "print", "ENG.pdf", std::nullopt},
        {"nothing to open", "open", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<Spawned> spawned;
        // The spawn function reports success, so a false from ShellExecute means that the opener
        // itself declined the verb or the empty file.
        XdgShellOpener opener("xdg-open",
                              [&](const std::string& program, const std::vector<std::string>& arguments) {
                                  spawned.push_back({program, arguments});
                                  return true;
                              });
        const bool started = opener.ShellExecute(c.Verb, c.File, ShowCommand::ShowNormal);
        EXPECT_EQ(started, c.Argument.has_value());
        if (c.Argument) {
            ASSERT_EQ(spawned.size(), 1u);
            EXPECT_EQ(spawned[0].Program, "xdg-open");
            // Comparing whole vectors also catches an argument split at a blank or quote, which
            // would give several elements.
            EXPECT_EQ(spawned[0].Arguments, std::vector<std::string>{*c.Argument});
        } else {
            EXPECT_TRUE(spawned.empty());
        }
    }
}

TEST(XdgShellOpenerTest, ReportsAnOpenerThatCannotStart) {
    XdgShellOpener failing("xdg-open",
                           [](const std::string&, const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(failing.ShellExecute("open", "https://example.org", ShowCommand::ShowNormal));
    // No spawn function is given here, so a real start is tried with a program name that should
    // not exist.
    XdgShellOpener missing("orvale-no-such-opener");
    EXPECT_FALSE(missing.ShellExecute("open", "https://example.org", ShowCommand::ShowNormal));
}

TEST(XdgShellOpenerTest, RealProgramGetsTheArgumentUnchanged) {
    TempDir dir;
    // Stands in for the opener: writes the count and each argument on a line, then renames the
    // result into place so the test never reads it half written.
    const std::string script = dir / "opener";
    // The shell's printf repeats its format for every argument, so one argument gives two lines:
    // "1" and the text. Split at the blank, "-n ENG.pdf" would give "2" and two more lines. The
    // temporary stream closes at the end of the statement, before the script is run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir / "args.tmp")
                          << "\"\nmv \"" << (dir / "args.tmp") << "\" \"" << (dir / "args") << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    XdgShellOpener opener(script);
    ASSERT_TRUE(opener.ShellExecute("", "-n ENG.pdf", ShowCommand::Restore));
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(dir / "args"); }));
    std::ifstream args(dir / "args");
    std::stringstream text;
    text << args.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + platform::GetCurrentDir() + "/-n ENG.pdf\n");
}

TEST(SpawnDetachedTest, ChildIsReapedWithoutTheCallerWaiting) {
    const auto pid = platform::SpawnDetached("true", {});
    ASSERT_TRUE(pid.has_value());
    // A zombie still answers signal 0; once reaped, the process id is gone.
    EXPECT_TRUE(WaitUntil([&] { return ::kill(*pid, 0) != 0 && errno == ESRCH; }));

    // Starting from 0 makes a non-zero value proof that the failed call filled it in.
    int error = 0;
    EXPECT_FALSE(platform::SpawnDetached("orvale-no-such-program", {}, &error).has_value());
    // ENOENT, or EACCES when a folder on PATH cannot be searched.
    EXPECT_NE(error, 0);
}

TEST(ShellOpenerInstallTest, FakeRecordsCallsWhileInstalled) {
    auto fake = std::make_shared<platform::FakeShellOpener>();
    const auto previous = platform::SetShellOpener(fake);
    platform::GetShellOpener()->ShellExecute("open", "https://example.org/download", ShowCommand::ShowNormal);
    platform::GetShellOpener()->ShellExecute("", "ENG.pdf", ShowCommand::Restore);
    // The result affects the answers from here on; the refused call is still recorded, as the
    // third expected entry shows.
    fake->SetResult(false);
    EXPECT_FALSE(
        platform::GetShellOpener()->ShellExecute("open", "https://example.org", ShowCommand::ShowNormal));

    const std::vector<platform::FakeShellOpener::Call> expected{
        {"open", "https://example.org/download", ShowCommand::ShowNormal},
        {"", "ENG.pdf", ShowCommand::Restore},
        {"open", "https://example.org", ShowCommand::ShowNormal},
    };
    EXPECT_EQ(fake->Calls(), expected);

    platform::SetShellOpener(nullptr);
    // Installing null brings back the default opener rather than leaving none.
    EXPECT_NE(dynamic_cast<XdgShellOpener*>(platform::GetShellOpener().get()), nullptr);
    platform::SetShellOpener(previous);
}

} // namespace
