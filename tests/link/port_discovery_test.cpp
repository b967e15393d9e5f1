/*
 * Runs the port list on maps given by hand and on maps read from the environment variable, then
 * ties its names to the paths the search opens. A listed name is turned back into a number,
 * ComPortPath makes a path of that number, and FindSerialDevice must lead from the path to the
 * device the name came from.
 */
#include "link/port_discovery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::SerialPortEntry;

TEST(ListSerialPortsTest, NamesInMapOrderAndTheUsbResult) {
    // Three old names go in and two come out, so the call has to replace the list, not add to it.
    std::vector<std::string> ports{"old1", "old2", "old3"};
    EXPECT_TRUE(ListSerialPorts(ports, {{"\\Device\\Serial0", "COM1", "/dev/ttyS0"},
                                        {"\\Device\\USBSER000", "COM4", "/dev/ttyUSB0"}}));
    EXPECT_EQ(ports, (std::vector<std::string>{"COM1", "COM4"}));

    // The device path is the same ttyUSB0 as above, but the value name is in lower case and the
    // result is false: the path alone does not decide it.
    EXPECT_FALSE(ListSerialPorts(ports, {{"\\Device\\usbser000", "COM9", "/dev/ttyUSB0"}}));
    EXPECT_EQ(ports, (std::vector<std::string>{"COM9"}));

    EXPECT_FALSE(ListSerialPorts(ports, {}));
    EXPECT_TRUE(ports.empty());
}

TEST(ListSerialPortsTest, ReadsTheDeviceMap) {
    ::setenv(platform::SerialMapVariable, "COM7=/dev/pts/3;COM8=/dev/ttyUSB0", 1);
    std::vector<std::string> ports{"a", "b", "c"};
    EXPECT_TRUE(ListSerialPorts(ports));
    EXPECT_EQ(ports, (std::vector<std::string>{"COM7", "COM8"}));
    ::setenv(platform::SerialMapVariable, "COM7=/dev/pts/3", 1);
    // The USB entry is gone from the variable and the result turns false, so the second call must
    // read the variable anew.
    EXPECT_FALSE(ListSerialPorts(ports));
    EXPECT_EQ(ports, (std::vector<std::string>{"COM7"}));
    ::unsetenv(platform::SerialMapVariable);
}

TEST(ComPortPathTest, NumbersOneToHundredElseComFive) {
    // Both ends of the range, 1 and 100, keep their number; 0, 101 and -3 fall outside it and give
    // the same path as 5.
    const std::pair<std::int32_t, const char*> cases[] = {
        {1, "\\\\.\\COM1"}, {10, "\\\\.\\COM10"}, {100, "\\\\.\\COM100"}, {5, "\\\\.\\COM5"},
        {0, "\\\\.\\COM5"}, {101, "\\\\.\\COM5"}, {-3, "\\\\.\\COM5"},
    };
    for (const auto& [number, path] : cases) {
        std::string text = "previous";
        ComPortPath(number, text);
        EXPECT_EQ(text, path) << number;
    }
}

// Each port the list gives opens its own device: the search reads the number back from the name
// and opens the path of that number, so a name it would open as another port is not listed.
TEST(ListSerialPortsTest, EveryListedPortOpensItsOwnDevice) {
    ::setenv(platform::SerialMapVariable,
             "COM0=/dev/pts/0;COM5=/dev/pts/5;COM101=/dev/pts/101;COM07=/dev/pts/7;COM8=/dev/pts/8;"
             "com8=/dev/pts/88;COM100=/dev/pts/100",
             1);
    testing::internal::CaptureStderr();
    const auto map = platform::ReadSerialMap(platform::LeftOutEntries::Quiet);
    std::vector<std::string> ports;
    ListSerialPorts(ports, map);
    testing::internal::GetCapturedStderr();
    ::unsetenv(platform::SerialMapVariable);
    EXPECT_EQ(ports, (std::vector<std::string>{"COM5", "COM8", "COM100"}));
    // Index i pairs a name with its map entry, which holds because the list keeps the map's order.
    // For COM100, substr(3) leaves 100, and the path made of it must lead to /dev/pts/100.
    for (std::size_t i = 0; i < ports.size(); ++i) {
        std::string path;
        ComPortPath(std::stoi(ports[i].substr(3)), path);
        EXPECT_EQ(platform::FindSerialDevice(map, path), map[i].DevicePath) << ports[i];
    }
}

} // namespace
