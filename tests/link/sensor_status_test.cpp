/*
 * Checks how a status reply is unpacked into the sensor's fields, and the voltage table and code
 * helpers behind it. Out builds the six bytes an exchange would hand back, DecodeStatus spreads
 * them over the sensor, and an optional field mask limits what it may change. The sensor keeps its
 * values between decodes, so several tests decode twice and look at what stayed. No port is
 * opened, as decoding works on bytes alone.
 */
#include "fake_line.h"
#include "link/brev_com_port.h"
#include "link/brev_talvo1.h"
#include "link/sensor_status.h"

#include <gtest/gtest.h>

namespace {

class SensorStatusTest : public testing::Test {
protected:
    void SetUp() override { FillSupplyVoltageTable(table); }
    // out[n] is reply byte n + 2.
    static std::array<std::uint8_t, 6> Out(std::uint8_t level, std::uint8_t config, std::uint8_t letterState,
                                           std::uint8_t supply) {
        // The first and last bytes, reply byte 2 and the CRC, stay zero; the fields tested here
        // come from the four between them.
        return {0, level, config, letterState, supply, 0};
    }

    VoltageTable table{};
    BREVComPort port;
    BREVTALVO1 sensor{1, port};
};

TEST_F(SensorStatusTest, ConstructorStartValues) {
    BREVTALVO1 fresh(17, port);
    EXPECT_EQ(fresh.Address, 17);
    EXPECT_EQ(&fresh.Port, &port);
    // A mode takes two bits of the config byte, so 255 cannot equal a decoded one.
    EXPECT_EQ(fresh.LastMode, 255);
    EXPECT_EQ(fresh.DisplayedMode, 255);
    EXPECT_EQ(fresh.State, 0);
    EXPECT_EQ(fresh.Mode, 0);
    EXPECT_EQ(fresh.Letter, 0);
    EXPECT_EQ(fresh.SupplyVoltage, 0.0f);
    EXPECT_EQ(fresh.Level, 0);
    EXPECT_EQ(fresh.ShownThreshold, 0);
    EXPECT_EQ(fresh.PollMode, 0);
    EXPECT_EQ(fresh.Speed, 0);
    EXPECT_EQ(fresh.Threshold, 0);
}

TEST_F(SensorStatusTest, FullDecode) {
    // 0x72 splits into threshold 7, speed 0 and mode 2. In 0x13 the low three bits give letter 3
    // and the next three give state 2.
    const auto out = Out(0x9C, 0x72, 0x13, 100);
    DecodeStatus(sensor, out.data(), table);
    EXPECT_EQ(sensor.Threshold, 7);
    EXPECT_EQ(sensor.Speed, 0);
    EXPECT_EQ(sensor.Mode, ModeAdjust);
    EXPECT_EQ(sensor.State, 2); // MW channel triggered
    EXPECT_EQ(sensor.Letter, 3);
    EXPECT_EQ(sensor.Level, 0x9C);
    EXPECT_EQ(sensor.SupplyVoltage, 25.0f);

    const auto unchanged = Out(0, 0xFF, 0xF0, 0); // bits 6 and 7 of the letter byte are not read
    DecodeStatus(sensor, unchanged.data(), table);
    EXPECT_EQ(sensor.State, StateUnchanged);
    EXPECT_EQ(sensor.Letter, 0);
    EXPECT_EQ(sensor.Threshold, 15);
    EXPECT_EQ(sensor.Speed, 3);
    EXPECT_EQ(sensor.Mode, ModeThreshold);
}

TEST_F(SensorStatusTest, SupplyVoltageInWholeVolts) {
    // The fraction is cut off, not rounded: code 4 stands for 7.7 V and gives 7, code 100 for 25.5
    // V and gives 25.
    const std::pair<std::uint8_t, float> cases[] = {
        {0, 7.0f}, {4, 7.0f}, {100, 25.0f}, {178, 40.0f}, {179, 40.0f}};
    for (const auto& [code, volts] : cases) {
        const auto out = Out(0, 0, 0, code);
        DecodeStatus(sensor, out.data(), table);
        EXPECT_EQ(sensor.SupplyVoltage, volts) << int(code);
    }
}

TEST_F(SensorStatusTest, CodePastTheTableKeepsThePreviousVoltageMarkedUnknown) {
    // The flag starts out true, before any reply has been decoded.
    EXPECT_TRUE(sensor.SupplyKnown);
    const auto good = Out(0, 0, 0, 100);
    DecodeStatus(sensor, good.data(), table);
    // Code 179 is the last one with a voltage, so 180 is the first to be refused.
    for (const std::uint8_t code : {180, 200, 255}) {
        const auto out = Out(50, 0x21, 0x0A, code);
        DecodeStatus(sensor, out.data(), table);
        EXPECT_EQ(sensor.SupplyVoltage, 25.0f) << int(code);
        EXPECT_FALSE(sensor.SupplyKnown) << int(code);
        EXPECT_EQ(sensor.Level, 50); // the rest of the reply still counts
        EXPECT_EQ(sensor.Letter, 2);
    }
    // Only a decode of the supply field changes what is known of it.
    DecodeStatus(sensor, good.data(), table, FieldLevel);
    EXPECT_FALSE(sensor.SupplyKnown);
    // The temporary array lives until the end of the statement, so its data pointer holds for the
    // call.
    DecodeStatus(sensor, Out(0, 0, 0, 179).data(), table);
    EXPECT_TRUE(sensor.SupplyKnown);
    EXPECT_EQ(sensor.SupplyVoltage, 40.0f);
}

TEST_F(SensorStatusTest, PartialDecodeTouchesOnlyItsFields) {
    const auto first = Out(10, 0x72, 0x13, 100);
    DecodeStatus(sensor, first.data(), table);
    // Every field differs from the first reply, so one changed by mistake would show.
    const auto second = Out(200, 0x05, 0x3F, 0);
    DecodeStatus(sensor, second.data(), table, FieldLevel);
    EXPECT_EQ(sensor.Level, 200);
    EXPECT_EQ(sensor.Mode, ModeAdjust);
    EXPECT_EQ(sensor.Threshold, 7);
    EXPECT_EQ(sensor.State, 2);
    EXPECT_EQ(sensor.SupplyVoltage, 25.0f);

    DecodeStatus(sensor, second.data(), table, FieldLevel | FieldState | FieldThreshold);
    EXPECT_EQ(sensor.State, 7);
    EXPECT_EQ(sensor.Threshold, 0);
    // Letter shares a byte with state, and speed with threshold, yet both keep their old values:
    // the mask works by field, not by byte.
    EXPECT_EQ(sensor.Letter, 3);
    EXPECT_EQ(sensor.Speed, 0);
}

TEST(SupplyVoltageTableTest, TellingRows) {
    VoltageTable table{};
    FillSupplyVoltageTable(table);
    // The table holds tenths of a volt, so 70 is 7.0 V.
    const std::pair<int, int> rows[] = {{0, 70},    {1, 72},    {2, 74},    {3, 76},    {4, 77},
                                        {10, 89},   {50, 163},  {100, 255}, {150, 348}, {170, 385},
                                        {177, 398}, {178, 400}, {179, 402}};
    for (const auto& [code, tenths] : rows) {
        EXPECT_EQ(table[static_cast<std::size_t>(code)], tenths) << code;
    }
    // Steps of 0.2 V with a step of 0.1 V at 26 places.
    int small = 0;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const int step = table[i] - table[i - 1];
        ASSERT_TRUE(step == 1 || step == 2) << i;
        small += step == 1;
    }
    // This agrees with the end values: 153 steps of 2 and 26 of 1 make 332, which is 402 - 70.
    EXPECT_EQ(small, 26);
}

TEST(SensorCodesTest, ConfigByteAndModels) {
    // Threshold takes the high four bits, speed the next two and mode the low two: 15 * 16 + 2 * 4
    // + 3 = 0xFB.
    EXPECT_EQ(ConfigByte(7, 0, ModeAdjust), 0x72);
    EXPECT_EQ(ConfigByte(15, 2, ModeThreshold), 0xFB);
    EXPECT_EQ(ConfigByte(0, 0, ModeDuty), 0x00);
    EXPECT_EQ(ModelOfCode(25), SensorModel::Model50);
    EXPECT_EQ(ModelOfCode(26), SensorModel::Model100);
    EXPECT_EQ(ModelOfCode(47), SensorModel::Model200);
    // 24 lies just below the first code that names a model here.
    EXPECT_EQ(ModelOfCode(24), SensorModel::None);
    EXPECT_EQ(ModelOfCode(0), SensorModel::None);
}

} // namespace
