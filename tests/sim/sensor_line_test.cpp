/*
 * Checks the simulated sensor line at the level of byte frames, without a port or a real clock.
 * The fixture puts one sensor at address 3 on a line, and Send passes a request with the next test
 * time to Receive and hands back the bytes of the first reply. Tests that look at a reply's
 * format, count or due time call Receive themselves. Sensor state carries over between the
 * requests of a test, and several tests rely on that. The last test feeds a FrameAssembler
 * directly.
 */
#include "sim/sensor_line.h"

#include "link/bus_protocol.h"
#include "sim_test_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using simtest::Sealed;
using std::chrono::milliseconds;
using Bytes = std::vector<std::uint8_t>;

// Baud rate, data bits, parity and stop bits; a last value of 0 is one stop bit, as {9600, 8, 0,
// 0} prints as 9600 8N1 below.
const sim::LineFormat At1200{1200, 8, 0, 0};

sim::SimSensor MakeSensor(std::uint8_t address) {
    sim::SimSensor s;
    s.Address = address;
    s.Model = 47;
    // The first two values are the MW and the IR level. They differ so that a reply carrying the
    // wrong one is seen.
    s.Status = {120, 40, 0x72, 3, 2, 100, 0};
    return s;
}

class SensorLineTest : public testing::Test {
protected:
    void SetUp() override { line.AddSensor(MakeSensor(3)); }

    // The reply bytes to one frame, empty when nobody answered.
    Bytes Send(const Bytes& frame, const sim::LineFormat& format = At1200) {
        now += milliseconds(100); // well apart, so no frame is taken for the rest of another
        const auto replies = line.Receive(frame.data(), frame.size(), format, now);
        return replies.empty() ? Bytes{} : replies.front().Bytes;
    }

    sim::SensorLine line;
    std::chrono::microseconds now{0};
};

struct Exchange {
    const char* What;
    Bytes Request;
    Bytes Reply; // empty: no reply
};

TEST_F(SensorLineTest, AnswersEachRequestKindWithItsLayout) {
    // The rows run in order against one sensor. The write config row turns the configuration from
    // 0x72 into 0x31, so the status rows after it expect 0x31, and a plain status read shows 40
    // instead of 120. Moving a row across it changes the bytes to expect.
    const Exchange table[] = {
        {"identify", Sealed({3, 0x05}), Sealed({3, 0x46, 0, 47, 0, 0, 0})},
        {"read status", Sealed({3, 0x02, 35, 0, ReadStatus, 0, 0}),
         Sealed({3, 0x42, 0, 120, 0x72, 0x13, 100})},
        {"IR level", Sealed({3, 0x02, 35, 0, ReadIRLevel, 0, 0}), Sealed({3, 0x42, 0, 40, 0x72, 0x13, 100})},
        {"MW level", Sealed({3, 0x02, 35, 0x72, ReadMWLevel, 0, 0}),
         Sealed({3, 0x42, 0, 120, 0x72, 0x13, 100})},
        {"write config, IR adjustment", Sealed({3, 0x02, 35, 0x31, WriteConfig, 0, 0}),
         Sealed({3, 0x42, 0, 40, 0x31, 0x13, 100})},
        {"status in IR adjustment shows the IR level", Sealed({3, 0x02, 35, 0, ReadStatus, 0, 0}),
         Sealed({3, 0x42, 0, 40, 0x31, 0x13, 100})},
        {"MW level in IR adjustment", Sealed({3, 0x02, 35, 0, ReadMWLevel, 0, 0}),
         Sealed({3, 0x42, 0, 120, 0x31, 0x13, 100})},
        {"parameter 3", Sealed({3, 0x00, 3, 0, 0, 0, 0}), Sealed({3, 0x40, 3, 0, 0, 0, 0})},
        {"another register", Sealed({3, 0x02, 36, 0, ReadStatus, 0, 0}), {}},
        {"unknown sub-command", Sealed({3, 0x02, 35, 0, 2, 0, 0}), {}},
        {"unknown function", Sealed({3, 0x07, 0, 0, 0, 0, 0}), {}},
        {"another address", Sealed({4, 0x05}), {}},
        {"bad CRC", Bytes{3, 0x05, 0x00}, {}},
    };
    for (const Exchange& e : table) {
        EXPECT_EQ(Send(e.Request), e.Reply) << e.What;
    }
    EXPECT_EQ(line.Sensor(3)->Status.Config, 0x31);
}

TEST_F(SensorLineTest, RenumberingConfirmsFromTheOldAddressAndThenAnswersUnderTheNewOne) {
    EXPECT_EQ(Send(Sealed({3, 0x00, ParamAddress, 12, 0, 0, 0})),
              Sealed({3, 0x40, ParamAddress, 12, 0, 0, 0}));
    EXPECT_TRUE(Send(Sealed({3, 0x05})).empty());
    EXPECT_EQ(Send(Sealed({12, 0x05})), Sealed({12, 0x46, 0, 47, 0, 0, 0}));
}

TEST_F(SensorLineTest, BroadcastBaudSwitchMovesEverySensorAndTheReplyLeavesAtTheOldSpeed) {
    line.AddSensor(MakeSensor(7));
    const auto frame = Sealed({255, 0x00, ParamBaudIndex, 3, 0, 0, 0});
    // Send would drop the reply's format, which has to be the 1200 baud at which the request was
    // sent.
    const auto replies = line.Receive(frame.data(), frame.size(), At1200, milliseconds(10));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies.front().Format, At1200);
    for (const auto& s : line.Sensors()) {
        EXPECT_EQ(s.BaudRate, 9600u) << unsigned{s.Address};
    }
    EXPECT_TRUE(Send(Sealed({3, 0x05})).empty()) << "1200 baud is no longer understood";
    EXPECT_FALSE(Send(Sealed({7, 0x05}), {9600, 8, 0, 0}).empty());
    EXPECT_FALSE(Send(Sealed({3, 0x05}), {9600, 8, 0, 2}).empty()) << "stop bits do not matter to a receiver";
    EXPECT_TRUE(Send(Sealed({3, 0x05}), {9600, 8, 2, 0}).empty()) << "parity does";
}

TEST_F(SensorLineTest, AddressedBaudSwitchMovesOnlyThatSensorAndOutOfRangeMeans1200) {
    line.AddSensor(MakeSensor(7));
    Send(Sealed({7, 0x00, ParamBaudIndex, 4, 0, 0, 0}));
    EXPECT_EQ(line.Sensor(3)->BaudRate, 1200u);
    EXPECT_EQ(line.Sensor(7)->BaudRate, 19200u);
    // Sensor 7 now listens at 19200, so the second switch has to go out at that speed to reach it.
    Send(Sealed({7, 0x00, ParamBaudIndex, 9, 0, 0, 0}), {19200, 8, 0, 0});
    EXPECT_EQ(line.Sensor(7)->BaudRate, 1200u);
}

TEST_F(SensorLineTest, SeveralAnswersToOneFrameCollideUnlessBroadcastsAreSilent) {
    line.AddSensor(MakeSensor(7));
    const auto identify = Sealed({255, 0x05});
    const Bytes a = Sealed({3, 0x46, 0, 47, 0, 0, 0});
    const Bytes b = Sealed({7, 0x46, 0, 47, 0, 0, 0});
    Bytes overlap(8);
    for (std::size_t i = 0; i < overlap.size(); ++i) {
        // Overlapping answers are expected as the bitwise AND of their bytes. The two frames can
        // differ just in address and CRC, so the first byte is 3 & 7 = 3, bytes 1 to 6 stay as
        // they are, and the last is the AND of both CRCs.
        overlap[i] = a[i] & b[i];
    }
    EXPECT_EQ(Send(identify), overlap);

    line.SetBroadcastReplies(sim::BroadcastReplies::None);
    EXPECT_TRUE(Send(Sealed({255, 0x00, ParamBaudIndex, 3, 0, 0, 0})).empty());
    EXPECT_EQ(line.Sensor(3)->BaudRate, 9600u) << "a quiet sensor still acts on the broadcast";
}

TEST_F(SensorLineTest, FaultsSpoilTheReplyForTheScriptedNumberOfRequests) {
    const auto status = Sealed({3, 0x02, 35, 0, ReadStatus, 0, 0});
    const Bytes good = Sealed({3, 0x42, 0, 120, 0x72, 0x13, 100});
    Bytes badCrc = good;
    badCrc[7] ^= 0xFF;
    struct Case {
        const char* What;
        sim::Fault Fault;
        Bytes Reply;
    };
    // The wrong codes are sealed again, so the CRC has to be computed after the code is changed
    // and the reply is wrong in its code alone. Without an argument the code becomes 0x40 in place
    // of the right 0x42.
    const Case cases[] = {
        {"silent", sim::Fault::Silence(), {}},
        {"bad CRC", sim::Fault::CorruptCrc(), badCrc},
        {"wrong code", sim::Fault::WrongReplyCode(), Sealed({3, 0x40, 0, 120, 0x72, 0x13, 100})},
        {"given code", sim::Fault::WrongReplyCode(0x46), Sealed({3, 0x46, 0, 120, 0x72, 0x13, 100})},
        {"short", sim::Fault::Short(), Bytes(good.begin(), good.end() - 1)},
        {"noise", sim::Fault::NoiseFirst({0xAA, 0x55}),
         [&] {
             // Sized first: GCC 12 at -O3 takes an insert into a two-byte vector for an overrun.
             Bytes b(2 + good.size());
             b[0] = 0xAA;
             b[1] = 0x55;
             std::copy(good.begin(), good.end(), b.begin() + 2);
             return b;
         }()},
    };
    for (const Case& c : cases) {
        // Two requests are spoiled and the third is answered well, which also shows that no fault
        // is left over for the next case.
        line.Script(3, c.Fault, 2);
        EXPECT_EQ(Send(status), c.Reply) << c.What;
        EXPECT_EQ(Send(status), c.Reply) << c.What << ", second time";
        EXPECT_EQ(Send(status), good) << c.What << ", used up";
    }
}

TEST_F(SensorLineTest, ScriptsRunInOrderAndAPermanentFaultStays) {
    const auto identify = Sealed({3, 0x05});
    line.Script(3, sim::Fault::CorruptCrc(), 1);
    line.Script(3, sim::Fault::Silence());
    EXPECT_EQ(Send(identify).size(), 8u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Send(identify).empty());
    }
    line.Update(3, [](sim::SimSensor& s) { s.Faults.Clear(); });
    EXPECT_EQ(Send(identify).size(), 8u);
}

TEST_F(SensorLineTest, ASilentSensorDoesNotActButASpoiledReplyStillMeansTheRequestWasTaken) {
    // The same write is sent under both faults. A silent sensor has not taken it and keeps 0x72,
    // while with a spoiled CRC just the answer is damaged and 0x01 is stored.
    line.Script(3, sim::Fault::Silence(), 1);
    Send(Sealed({3, 0x02, 35, 0x01, WriteConfig, 0, 0}));
    EXPECT_EQ(line.Sensor(3)->Status.Config, 0x72);
    line.Script(3, sim::Fault::CorruptCrc(), 1);
    Send(Sealed({3, 0x02, 35, 0x01, WriteConfig, 0, 0}));
    EXPECT_EQ(line.Sensor(3)->Status.Config, 0x01);
}

TEST_F(SensorLineTest, BadCrcFramesAreIgnoredAndUseNoScriptedFault) {
    line.Script(3, sim::Fault::Silence(), 1);
    // Had this frame used up the scripted silence, the valid request after it would be answered.
    // The third request then finds the script empty.
    EXPECT_TRUE(Send({3, 0x05, 0x12}).empty());
    EXPECT_TRUE(Send(Sealed({3, 0x05})).empty()) << "the scripted silence is still to come";
    EXPECT_FALSE(Send(Sealed({3, 0x05})).empty());
}

TEST_F(SensorLineTest, DelayedReplyIsDueLater) {
    line.Script(3, sim::Fault::Delay(250), 1);
    const auto frame = Sealed({3, 0x05});
    const auto replies = line.Receive(frame.data(), frame.size(), At1200, milliseconds(1000));
    ASSERT_EQ(replies.size(), 1u);
    // Receive time plus delay, 1000 + 250 ms; the line adds nothing for the time the bytes take on
    // the wire.
    EXPECT_EQ(replies.front().At, milliseconds(1250));
}

TEST_F(SensorLineTest, RecordHoldsEveryFrameWithItsFormatAndTime) {
    const auto frame = Sealed({3, 0x05});
    line.Receive(frame.data(), frame.size(), {9600, 8, 0, 0}, milliseconds(5)); // not understood
    line.Receive(frame.data(), frame.size(), At1200, milliseconds(50));
    const auto record = line.Record();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(sim::FormatRecord(record[0]), "request 9600 8N1 03 05 " + sim::HexBytes({frame[2]}));
    EXPECT_EQ(record[0].Time, milliseconds(5));
    EXPECT_EQ(record[1].Format, At1200);
    EXPECT_EQ(record[2].Direction, sim::FrameDirection::Reply);
    EXPECT_EQ(record[2].Bytes, Sealed({3, 0x46, 0, 47, 0, 0, 0}));
    line.ClearRecord();
    EXPECT_TRUE(line.Record().empty());
}

TEST_F(SensorLineTest, RecordKeepsTheNewestFramesWithinItsLimit) {
    const auto frame = Sealed({3, 0x05});
    const std::size_t exchanges = sim::SensorLine::RecordLimit; // two frames each
    for (std::size_t i = 0; i < exchanges; ++i) {
        Send(frame);
    }
    const auto record = line.Record();
    EXPECT_LE(record.size(), sim::SensorLine::RecordLimit);
    // The lower bound of half the limit leaves the record free to drop old frames in blocks
    // instead of one by one.
    EXPECT_GE(record.size(), sim::SensorLine::RecordLimit / 2);
    EXPECT_EQ(record.back().Direction, sim::FrameDirection::Reply);
    EXPECT_EQ(record.back().Time, now);
}

TEST(FrameAssemblerTest, CutsFramesByFunctionCodeAndDropsAStartAfterAPause) {
    sim::FrameAssembler assembler;
    std::vector<std::pair<Bytes, bool>> seen;
    const auto handler = [&](const Bytes& frame, bool complete) { seen.emplace_back(frame, complete); };
    const auto identify = Sealed({1, 0x05});
    const auto status = Sealed({1, 0x02, 35, 0, 0, 0, 0});
    Bytes both = identify;
    both.insert(both.end(), status.begin(), status.end());
    // The cut falls inside the second frame: five bytes are the three of identify and the first
    // two of status, and the other six follow 1 ms later. The assembler has to end the first frame
    // after byte three and keep the two left over for the next call.
    assembler.Feed(both.data(), 5, At1200, milliseconds(0), handler);
    assembler.Feed(both.data() + 5, both.size() - 5, At1200, milliseconds(1), handler);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, identify);
    EXPECT_EQ(seen[1].first, status);

    seen.clear();
    assembler.Feed(status.data(), 4, At1200, milliseconds(100), handler);
    // After 300 ms the four bytes of eight are given up: they are reported first, marked
    // incomplete, and the new bytes begin their own frame.
    assembler.Feed(identify.data(), identify.size(), At1200, milliseconds(400), handler);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].second);
    EXPECT_EQ(seen[0].first, Bytes(status.begin(), status.begin() + 4));
    EXPECT_EQ(seen[1].first, identify);

    seen.clear();
    assembler.Feed(status.data(), 4, At1200, milliseconds(500), handler);
    // Just 1 ms has passed, so it is the change from 1200 to 9600 baud and not a pause that ends
    // the start.
    assembler.Feed(identify.data(), identify.size(), {9600, 8, 0, 0}, milliseconds(501), handler);
    ASSERT_EQ(seen.size(), 2u) << "a change of speed starts a new frame";
    EXPECT_FALSE(seen[0].second);
    EXPECT_TRUE(seen[1].second);
}

} // namespace
