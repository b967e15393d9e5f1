/*
 * Checks the listing of serial ports, from a map passed in or from the environment variable, and
 * the building of a device path from a port number. The list is replaced on each call, and the
 * result is separate from whether ports were found.
 */
#include "link/port_discovery.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::SerialPortEntry;

TEST(ListSerialPortsTest, NamesInMapOrderAndTheUsbResult) {
    std::vector<std::string> ports{"old1", "old2", "old3"};
    EXPECT_TRUE(ListSerialPorts(ports, {{"\\Device\\Serial0", "COM1", "/dev/ttyS0"},
                                        {"\\Device\\USBSER000", "COM4", "/dev/ttyUSB0"}}));
    EXPECT_EQ(ports, (std::vector<std::string>{"COM1", "COM4"}));

    // The port is listed, yet the lower-case key gives false although the path is the same
    // ttyUSB0.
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
    EXPECT_FALSE(ListSerialPorts(ports));
    EXPECT_EQ(ports, (std::vector<std::string>{"COM7"}));
    ::unsetenv(platform::SerialMapVariable);
}

// Both ends of the range, 1 and 100, are accepted; 0, 101 and -3 fall back to COM5.
TEST(ComPortPathTest, NumbersOneToHundredElseComFive) {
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

} // namespace
