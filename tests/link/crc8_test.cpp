/*
 * Pins Crc8 to a known check value and to zero for empty input.
 */
#include "link/crc8.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Crc8Test, CheckValueAndEmptyInput) {
    const char* check = "123456789";
    EXPECT_EQ(Crc8(reinterpret_cast<const std::uint8_t*>(check), std::strlen(check)), 0xA1);
    EXPECT_EQ(Crc8(nullptr, 0), 0);
}

// Running the CRC over a frame and its own CRC byte leaves zero.
TEST(Crc8Test, FrameWithItsCrcChecksToZero) {
    std::uint8_t frame[8] = {0x01, 0x42, 0x00, 0x7F, 0x72, 0x13, 0x64, 0};
    frame[7] = Crc8(frame, 7);
    EXPECT_EQ(Crc8(frame, 8), 0);
    frame[3] ^= 0x01;
    EXPECT_NE(Crc8(frame, 8), 0);
}

} // namespace
