#include "fake_line.h"
#include "link/brev_com_port.h"
#include "link/brev_talvo1.h"
#include "link/bus_protocol.h"
#include "link/crc8.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The CRC covers bytes 0 to 6 and goes into byte 7, so it is computed after the rest is filled in.
Bytes Reply(std::uint8_t address, std::uint8_t code) {
    Bytes reply{address, code, 0x11, 0x22, 0x33, 0x44, 0x55, 0};
    reply[7] = Crc8(reply.data(), 7);
    return reply;
}

class BusRequestTest : public FakeLine {
protected:
    void SetUp() override {
        // The base class installs the scripted opener, so it must run before Open.
        FakeLine::SetUp();
        port.SetSettings({"\\\\.\\COM3", 3, 3, 0, 0, 150, 0});
        ASSERT_EQ(port.Open(), 0);
    }

    // The port is declared before the sensor that is built on it. Both are destroyed before the
    // line state in the base class, which the fake device still writes to in its destructor.
    BREVComPort port;
    BREVTALVO1 sensor{1, port};
    std::array<std::uint8_t, 6> out{};
};

TEST_F(BusRequestTest, RequestFrames) {
    line.Replies = {Reply(1, ReplyIdentify), Reply(0, ReplyParameterWrite), Reply(1, ReplyRegisterRequest),
                    Reply(1, ReplyIdentify), Reply(7, ReplyParameterWrite)};
    EXPECT_EQ(sensor.Identify(1, out.data()), 0);
    EXPECT_EQ(sensor.WriteParameter(BroadcastAddress, ParamBaudIndex, 0, out.data()), 0);
    EXPECT_EQ(sensor.RequestRegister(1, StatusRegister, 0, ReadStatus, out.data()), 0);
    EXPECT_EQ(sensor.Identify(257, out.data()), 0); // only the low 8 bits go on the wire
    EXPECT_EQ(sensor.WriteParameter(7, ParamAddress, 12, out.data()), 0);
    ASSERT_EQ(line.Written.size(), 5u);
    EXPECT_EQ(line.Written[0], (Bytes{0x01, 0x05, 0xFB}));
    EXPECT_EQ(line.Written[1], (Bytes{0xFF, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xCB}));
    EXPECT_EQ(line.Written[2], (Bytes{0x01, 0x02, 0x23, 0x00, 0x00, 0x00, 0x00, 0xE5}));
    // 257 is 0x101, so byte 0 is 0x01 and the frame equals the first one.
    EXPECT_EQ(line.Written[3], (Bytes{0x01, 0x05, 0xFB}));
    ASSERT_EQ(line.Written[4].size(), 8u);
    EXPECT_EQ(Bytes(line.Written[4].begin(), line.Written[4].begin() + 7), (Bytes{7, 0, 0, 12, 0, 0, 0}));
    EXPECT_EQ(line.Written[4][7], Crc8(line.Written[4].data(), 7));
}

TEST_F(BusRequestTest, GoodReplyHandsBackBytesTwoToSeven) {
    const Bytes reply = Reply(9, ReplyRegisterRequest); // another sensor's address is accepted
    line.Replies = {reply};
    EXPECT_EQ(sensor.RequestRegister(1, StatusRegister, 0x72, WriteConfig, out.data()), 0);
    EXPECT_EQ(Bytes(out.begin(), out.end()), Bytes(reply.begin() + 2, reply.end()));
    EXPECT_EQ(sensor.AnsweredBy, 9); // who answered, for a caller that cares
    EXPECT_EQ(line.Written[0][3], 0x72);
    EXPECT_EQ(line.Written[0][4], WriteConfig);
}

// Every failure leaves the caller's buffer as it was.
TEST_F(BusRequestTest, ReplyRules) {
    Bytes badCrc = Reply(1, ReplyRegisterRequest);
    badCrc[7] ^= 0x01;
    const Bytes wrongCode = Reply(1, ReplyParameterWrite);
    Bytes seven = Reply(1, ReplyRegisterRequest);
    seven.pop_back();
    struct Case {
        const char* Name;
        std::vector<Bytes> Replies;
        bool Silent;
        int Result; // 1: any non-zero
    };
    const Case cases[] = {
        {"bad CRC with the right code", {badCrc}, false, -2},
        {"wrong reply code", {wrongCode}, false, 1},
        {"seven bytes", {seven}, false, -1},
        {"no reply", {}, true, -1},
    };
    for (const auto& c : cases) {
        line.Replies.assign(c.Replies.begin(), c.Replies.end());
        out.fill(0xA5);
        sensor.AnsweredBy = 0xA5;
        const int result = sensor.RequestRegister(1, StatusRegister, 0, ReadStatus, out.data());
        if (c.Result == 1) {
            EXPECT_NE(result, 0) << c.Name;
        } else {
            EXPECT_EQ(result, c.Result) << c.Name;
        }
        EXPECT_EQ(out, (std::array<std::uint8_t, 6>{0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5})) << c.Name;
        EXPECT_EQ(sensor.AnsweredBy, 0xA5) << c.Name;
    }
}

TEST_F(BusRequestTest, EachRequestWantsItsOwnReplyCode) {
    // The CRCs are all right here; only the code belongs to another kind of request.
    line.Replies = {Reply(1, ReplyRegisterRequest), Reply(1, ReplyIdentify), Reply(1, ReplyParameterWrite)};
    EXPECT_NE(sensor.Identify(1, out.data()), 0);
    EXPECT_NE(sensor.WriteParameter(1, ParamAddress, 2, out.data()), 0);
    EXPECT_NE(sensor.RequestRegister(1, StatusRegister, 0, ReadStatus, out.data()), 0);
}

TEST_F(BusRequestTest, FailedWriteReadsNothing) {
    line.FailWrite = true;
    // A good reply is waiting, so only skipping the read explains the failure and the zero count.
    line.Replies = {Reply(1, ReplyIdentify)};
    EXPECT_EQ(sensor.Identify(1, out.data()), -1);
    EXPECT_EQ(line.Reads, 0);
}

TEST_F(BusRequestTest, ClosedPortFails) {
    port.Close();
    EXPECT_EQ(sensor.Identify(1, out.data()), -1);
    EXPECT_TRUE(line.Written.empty());
}

} // namespace
