#pragma once

#include "platform/serial_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal whose slave the device map names COM7; the test plays the line on the master.
// The test keeps a slave descriptor of its own to read back the line settings.
class PtyPair : public testing::Test {
protected:
    void SetUp() override {
        char name[128] = {};
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        slavePath = name;
        ::setenv(platform::SerialMapVariable, ("COM7=" + slavePath).c_str(), 1);
    }
    void TearDown() override {
        CloseMaster();
        if (slave >= 0) {
            ::close(slave);
        }
        ::unsetenv(platform::SerialMapVariable);
    }
    void CloseMaster() {
        if (master >= 0) {
            ::close(master);
            master = -1;
        }
    }
    termios SlaveSettings() const {
        termios tio{};
        EXPECT_EQ(::tcgetattr(slave, &tio), 0);
        return tio;
    }

    static constexpr const char* Com7 = "\\\\.\\COM7";
    int master = -1;
    int slave = -1;
    std::string slavePath;
};
