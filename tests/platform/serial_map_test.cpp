/*
 * Checks how ports get their COM names, from a scan of a sysfs tree or from the text of the
 * environment variable, and how a Windows path leads back to a device. The scan tests build their
 * own tree in a temporary folder, so the machine's real ports play no part. Parsing is tested on
 * plain strings, with a callback that collects what is left out. ReadSerialMap is tested through
 * the variable, with standard error captured to compare its warnings; the variable belongs to the
 * whole process, so those tests unset it when they finish.
 */
#include "platform/serial_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::SerialPortEntry;

// A sysfs tree in a temporary folder, with only what the scan looks at.
class FakeSysfs : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep the trees of test programs running side by side
        // apart.
        root = fs::temp_directory_path() / ("orvale-sysfs-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a tree left by an earlier run may bear this name; its
        // stale ports would show up in the scan.
        fs::remove_all(root);
        fs::create_directories(root / "class" / "tty");
    }
    void TearDown() override { fs::remove_all(root); }

    // Makes the port's folder if it is not there yet and returns it, so a caller can put a type
    // file or a driver folder inside.
    fs::path Tty(const std::string& name) {
        const fs::path dir = root / "class" / "tty" / name;
        fs::create_directories(dir);
        return dir;
    }
    // Gives the port a type file in the form sysfs has it, a number and a line end.
    void Uart(const std::string& name, const std::string& type) {
        std::ofstream(Tty(name) / "type") << type << "\n";
    }

    fs::path root;
};

TEST_F(FakeSysfs, ListsRealPortsByComNumber) {
    Uart("ttyS0", "4");
    Uart("ttyS1", "0"); // a line without a UART behind it
    // This port has no type file; the driver folder alone is enough to get it listed.
    fs::create_directories(Tty("ttyS2") / "device" / "driver");
    Tty("ttyS3"); // neither a type nor a driver
    Tty("ttyUSB0");
    Tty("ttyACM1");
    // From here on the names do not fit: tty0 has another prefix, ttySAC0 has letters between ttyS
    // and its number, and ttyUSBx has no number.
    Tty("tty0");
    Tty("ttySAC0");
    Tty("ttyUSBx");
    Tty("ptmx");

    const auto ports = platform::ScanSerialPorts(root.string());
    // The size is asserted, not expected, because the lines below index up to ports[3].
    ASSERT_EQ(ports.size(), 4u);
    // The COM number depends on the kind of port as well as its own number: ttyS0 becomes COM1 and
    // ttyS2 COM3, while ttyUSB0 becomes COM33 and ttyACM1 COM66. Skipped ports leave gaps, so
    // ttyS2 does not move up to COM2.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"COM1", "/dev/ttyS0"}, {"COM3", "/dev/ttyS2"}, {"COM33", "/dev/ttyUSB0"}, {"COM66", "/dev/ttyACM1"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ports[i].ComName, expected[i].first);
        EXPECT_EQ(ports[i].DevicePath, expected[i].second);
    }
    EXPECT_EQ(ports[0].ValueName, "\\Device\\Serial0");
    // A driver folder does not make a port USB; the value names of ttyUSB0 and ttyACM1 carry
    // USBSER, that of ttyS2 does not.
    EXPECT_EQ(ports[1].ValueName.find("USBSER"), std::string::npos);
    EXPECT_NE(ports[2].ValueName.find("USBSER"), std::string::npos);
    EXPECT_NE(ports[3].ValueName.find("USBSER"), std::string::npos);
    // Both are USB ports, yet their value names must differ.
    EXPECT_NE(ports[2].ValueName, ports[3].ValueName);
}

TEST_F(FakeSysfs, NoTreeNoPorts) {
    EXPECT_TRUE(platform::ScanSerialPorts((root / "missing").string()).empty());
}

TEST(SerialMapTest, VariableEntriesKeepTheirOrder) {
    // COM2 stands last on purpose: sorting by number, as the scan's list is, would move it to the
    // front.
    const auto map = platform::ParseSerialMap("COM7=/dev/pts/3;COM8=/dev/ttyUSB0;COM2=/dev/ttyS1");
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map[0].ComName, "COM7");
    EXPECT_EQ(map[0].DevicePath, "/dev/pts/3");
    EXPECT_EQ(map[1].ComName, "COM8");
    EXPECT_EQ(map[1].DevicePath, "/dev/ttyUSB0");
    EXPECT_EQ(map[0].ValueName.find("USBSER"), std::string::npos);
    EXPECT_NE(map[1].ValueName.find("USBSER"), std::string::npos);
    // The number in the value name comes from the device, ttyS1, and not from COM2.
    EXPECT_EQ(map[2].ValueName, "\\Device\\Serial1");
}

TEST(SerialMapTest, EntriesOfAnotherFormAreLeftOutByName) {
    std::vector<std::string> leftOut;
    // The text starts and ends with a semicolon; the empty pieces there are passed over without a
    // call, so they are missing from the expected list.
    const auto map = platform::ParseSerialMap(
        ";junk;=/dev/x;COM9=;COMX=/dev/pts/1;COM=/dev/pts/2;COM-3=/dev/pts/3;COM 4=/dev/pts/4;"
        "COM99999999999=/dev/pts/5;TTY6=/dev/pts/6;com7=/dev/pts/7;COM3=/dev/ttyS2;",
        [&](std::string_view entry, std::string_view) { leftOut.emplace_back(entry); });
    ASSERT_EQ(map.size(), 2u);
    // Lower case is accepted, and the name stays as it was written.
    EXPECT_EQ(map[0].ComName, "com7");
    EXPECT_EQ(map[1].ComName, "COM3");
    EXPECT_EQ(map[1].DevicePath, "/dev/ttyS2");
    const std::vector<std::string> expected{"junk",
                                            "=/dev/x",
                                            "COM9=",
                                            "COMX=/dev/pts/1",
                                            "COM=/dev/pts/2",
                                            "COM-3=/dev/pts/3",
                                            "COM 4=/dev/pts/4",
                                            "COM99999999999=/dev/pts/5",
                                            "TTY6=/dev/pts/6"};
    EXPECT_EQ(leftOut, expected);
    EXPECT_TRUE(platform::ParseSerialMap("").empty());
}

// The search reads the number back from the name and opens "\\.\COM" and that number written
// plainly, COM1 to COM100: any other name would open another port, or none; and a look-up finds
// the first entry of a name only.
TEST(SerialMapTest, EntriesTheSearchCannotReachAreLeftOutWithTheReason) {
    constexpr const char* unreachable = "the search opens COM1 to COM100, written without leading zeros";
    constexpr const char* repeated = "its COM name is given before";
    std::vector<std::pair<std::string, std::string>> leftOut;
    // COM4294967299 is 2 to the power of 32 plus 3: cut to 32 bits it would read as COM3 and be
    // reported as a repeat, so the reason expected for it shows that the number is not cut. COM100
    // is the last number within reach and COM101 the first beyond it.
    const auto map = platform::ParseSerialMap(
        "COM3=/dev/pts/1;com3=/dev/pts/2;COM0=/dev/pts/3;COM101=/dev/pts/4;COM07=/dev/pts/5;"
        "COM100=/dev/pts/6;COM1=/dev/pts/7;COM100=/dev/pts/8;COM4294967299=/dev/pts/9;COM3=/dev/pts/1",
        [&](std::string_view entry, std::string_view reason) { leftOut.emplace_back(entry, reason); });
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map[0].DevicePath, "/dev/pts/1");
    EXPECT_EQ(map[1].ComName, "COM100");
    EXPECT_EQ(map[1].DevicePath, "/dev/pts/6");
    EXPECT_EQ(map[2].ComName, "COM1");
    // Names are compared without regard to case, so com3 repeats COM3. The last entry is the same
    // as the first down to its device and is still reported.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"com3=/dev/pts/2", repeated},      {"COM0=/dev/pts/3", unreachable},
        {"COM101=/dev/pts/4", unreachable}, {"COM07=/dev/pts/5", unreachable},
        {"COM100=/dev/pts/8", repeated},    {"COM4294967299=/dev/pts/9", unreachable},
        {"COM3=/dev/pts/1", repeated},
    };
    EXPECT_EQ(leftOut, expected);
}

TEST(SerialMapTest, EachEntryLeftOutIsOneLineOnStandardError) {
    ::setenv(platform::SerialMapVariable,
             "COMX=/dev/pts/1;COM7=/dev/pts/3;junk;COM7=/dev/pts/4;COM0=/dev/pts/5", 1);
    testing::internal::CaptureStderr();
    // Called without an argument, it writes the warnings, in the order of the entries and with the
    // same reasons the callback gets.
    const auto map = platform::ReadSerialMap();
    const std::string warnings = testing::internal::GetCapturedStderr();
    ::unsetenv(platform::SerialMapVariable);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map[0].ComName, "COM7");
    EXPECT_EQ(warnings,
              "ORVALE_SERIAL_MAP: entry \"COMX=/dev/pts/1\" left out (the form is COMn=device)\n"
              "ORVALE_SERIAL_MAP: entry \"junk\" left out (the form is COMn=device)\n"
              "ORVALE_SERIAL_MAP: entry \"COM7=/dev/pts/4\" left out (its COM name is given before)\n"
              "ORVALE_SERIAL_MAP: entry \"COM0=/dev/pts/5\" left out (the search opens COM1 to COM100, "
              "written without leading zeros)\n");
    // The look-up of an open says nothing.
    ::setenv(platform::SerialMapVariable, "COMX=/dev/pts/1;COM7=/dev/pts/3", 1);
    testing::internal::CaptureStderr();
    // Quiet silences the warning but does not change the result: COMX is still left out and one
    // entry remains.
    EXPECT_EQ(platform::ReadSerialMap(platform::LeftOutEntries::Quiet).size(), 1u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ::unsetenv(platform::SerialMapVariable);
}

// A map that names no port leaves the search nothing to open: the port list says so in one line,
// after the lines of the entries it left out; the look-up of an open says nothing.
TEST(SerialMapTest, MapWithoutAPortIsOneLineOnStandardError) {
    const std::string noPort = "ORVALE_SERIAL_MAP is set but names no port; the machine's own ports are "
                               "not searched while it is set\n";
    struct Case {
        const char* Map;
        std::string Warnings;
    };
    // Bare semicolons count as no entry, so they give the closing line alone; junk gives its own
    // line first.
    const Case cases[] = {
        {"", noPort},
        {";", noPort},
        {";;;", noPort},
        {"junk;", "ORVALE_SERIAL_MAP: entry \"junk\" left out (the form is COMn=device)\n" + noPort},
        {"COM7=/dev/pts/3", ""},
    };
    // Both modes run on the same map, each in a capture of its own, so that warnings of the first
    // cannot be taken for output of the second.
    for (const auto& c : cases) {
        ::setenv(platform::SerialMapVariable, c.Map, 1);
        testing::internal::CaptureStderr();
        platform::ReadSerialMap();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.Warnings) << '"' << c.Map << '"';
        testing::internal::CaptureStderr();
        platform::ReadSerialMap(platform::LeftOutEntries::Quiet);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << '"' << c.Map << '"';
    }
    ::unsetenv(platform::SerialMapVariable);
}

TEST(SerialMapTest, VariableReplacesTheScanEvenWhenEmpty) {
    ::setenv(platform::SerialMapVariable, "COM7=/dev/pts/3", 1);
    auto map = platform::ReadSerialMap();
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map[0].DevicePath, "/dev/pts/3");
    ::setenv(platform::SerialMapVariable, "", 1);
    map = platform::ReadSerialMap();
    EXPECT_TRUE(map.empty());
    ::unsetenv(platform::SerialMapVariable);
}

TEST(SerialMapTest, ResolvesWindowsDevicePaths) {
    // COM7 is the beginning of COM70, so a look-up that compared only the first characters could
    // return the wrong device.
    const auto map = platform::ParseSerialMap("COM7=/dev/pts/3;COM70=/dev/pts/4");
    struct Case {
        const char* Path;
        const char* Device;
    };
    // The prefix may be missing and case does not matter, but the whole name must match: COM700
    // begins like both entries and finds neither. A null Device means that nothing may be found.
    const Case cases[] = {
        {"\\\\.\\COM7", "/dev/pts/3"}, {"\\\\.\\com7", "/dev/pts/3"}, {"COM70", "/dev/pts/4"},
        {"\\\\.\\COM700", nullptr},    {"\\\\.\\COM", nullptr},       {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto device = platform::FindSerialDevice(map, c.Path);
        if (c.Device) {
            // The assertion ends the test before an empty optional is dereferenced on the next
            // line.
            ASSERT_TRUE(device.has_value()) << c.Path;
            EXPECT_EQ(*device, c.Device) << c.Path;
        } else {
            EXPECT_FALSE(device.has_value()) << c.Path;
        }
    }
}

} // namespace
