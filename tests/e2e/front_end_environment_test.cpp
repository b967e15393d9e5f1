// The program's own settings of the environment stay its own: what it starts (the manual viewer,
// the browser) gets the environment the program was given.
#include "ui/qt/front_end_main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> NoShmSeenByTheProgram() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::optional<std::string> seen;
    char name[] = "orvale-config";
    char* argv[] = {name, nullptr};
    ui_qt::RunWithQtFrontEnd(1, argv, [&] {
        seen = Variable("QT_XCB_NO_MITSHM");
        return 0;
    });
    return seen;
}

} // namespace

TEST(FrontEndEnvironment, ItsOwnSettingIsNotPassedOn) {
    ::unsetenv("QT_XCB_NO_MITSHM");
    EXPECT_EQ(NoShmSeenByTheProgram(), std::nullopt);
    EXPECT_EQ(Variable("QT_XCB_NO_MITSHM"), std::nullopt);
}

TEST(FrontEndEnvironment, AValueSetOutsideIsPassedOnAsItWas) {
    ::setenv("QT_XCB_NO_MITSHM", "0", 1);
    EXPECT_EQ(NoShmSeenByTheProgram(), "0");
}
