#include "sim/sim_process.h"

#include "link/brev_com_port.h"
#include "link/brev_talvo1.h"
#include "link/bus_protocol.h"
#include "link/exchange_result.h"
#include "platform/serial_map.h"
#include "sim_test_frames.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the simulator the
// environment of the test.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// A client of the slave with plain termios calls, independent of the port object.
class RawClient {
public:
    // O_NOCTTY keeps the slave from becoming the controlling terminal of the test, and O_NONBLOCK
    // leaves all waiting to poll in Receive.
    explicit RawClient(const std::string& path) : fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
    ~RawClient() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Ok() const { return fd >= 0; }

    // Raw mode turns off echo and character translation, which would change binary frames or send
    // them back. A failed ASSERT leaves this helper but not the calling test.
    void SetLine(speed_t speed, tcflag_t parity = 0, tcflag_t stopBits = 0) {
        termios tio{};
        ASSERT_EQ(::tcgetattr(fd, &tio), 0);
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, speed);
        ::cfsetospeed(&tio, speed);
        // The old bits are cleared first, since the terminal keeps its settings between calls: two
        // stop bits set earlier would otherwise survive a call that asks for one.
        tio.c_cflag = (tio.c_cflag & ~tcflag_t{PARENB | PARODD | CSTOPB}) | parity | stopBits;
        ASSERT_EQ(::tcsetattr(fd, TCSANOW, &tio), 0);
    }

    void Send(const Bytes& frame) {
        ASSERT_EQ(::write(fd, frame.data(), frame.size()), ssize_t(frame.size()));
    }

    // Up to count bytes, waiting at most timeout for the whole lot.
    Bytes Receive(std::size_t count, std::chrono::milliseconds timeout = 5s) {
        Bytes got;
        // One deadline covers all rounds: with 5 s allowed and a first piece after 2 s, the next
        // poll gets 3 s at most.
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (got.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left <= 0ms) {
                break;
            }
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            std::array<std::uint8_t, 64> buffer{};
            // The read is capped at what is still missing, so 5 bytes of 8 leave a request for 3.
            // Further bytes stay queued for the next Receive, where a comparison would notice
            // them.
            const ssize_t n = ::read(fd, buffer.data(), std::min(buffer.size(), count - got.size()));
            if (n <= 0) {
                break;
            }
            got.insert(got.end(), buffer.begin(), buffer.begin() + n);
        }
        // A time-out or read error returns the bytes so far, so the caller's comparison shows how
        // much of the reply came.
        return got;
    }

private:
    int fd;
};

class PtySimulatorTest : public testing::Test {
protected:
    PtySimulatorTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvale-sim-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        // Just a path at this point; the simulator creates the link when it is given --link.
        link = (std::filesystem::path(dir) / "ttySIM").string();
    }
    ~PtySimulatorTest() override {
        ::unsetenv(platform::SerialMapVariable);
        std::filesystem::remove_all(dir);
    }

    // Sensor 1 with model 47 and the value 33 is the common setup; --log is needed by the tests
    // that wait for lines.
    static std::vector<std::string> Args(std::vector<std::string> extra) {
        std::vector<std::string> args{"--log", "--sensor", "1,model=47,mw=33"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    std::string dir;
    std::string link;
};

const Bytes Identify1 = simtest::Sealed({1, 0x05});
// Seven bytes plus the one added by sealing make the 8 that the tests receive. The fourth byte is
// the model, 47.
const Bytes Identify1Reply = simtest::Sealed({1, 0x46, 0, 47, 0, 0, 0});

TEST_F(PtySimulatorTest, AnswersOnTheSlaveAndLogsTheLineSettings) {
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, Args({}));
    ASSERT_TRUE(simulator.Start());
    EXPECT_TRUE(simulator.SlavePath().starts_with("/dev/pts/")) << simulator.SlavePath();
    RawClient client(simulator.SlavePath());
    ASSERT_TRUE(client.Ok());
    client.SetLine(B1200);
    client.Send(Identify1);
    EXPECT_EQ(client.Receive(8), Identify1Reply);
    // A log line carries the speed, data bits, parity and stop bits of the terminal, then the
    // frame in hexadecimal.
    EXPECT_EQ(simulator.WaitForLine("request"), "request 1200 8N1 01 05 FB");
    EXPECT_EQ(simulator.Stop(), 0) << "SIGTERM ends it cleanly";
}

// What the program left the sensors at is read from the log's last lines.
TEST_F(PtySimulatorTest, EndReportsEachSensorsSpeedAndConfigurationAsLeft) {
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, Args({"--sensor", "2,model=25,config=0x70"}));
    ASSERT_TRUE(simulator.Start());
    RawClient client(simulator.SlavePath());
    ASSERT_TRUE(client.Ok());
    client.SetLine(B1200);
    client.Send(simtest::Sealed({1, 0x02, 0x23, 0x73, 0x01, 0, 0})); // WriteConfig: threshold mode
    EXPECT_EQ(client.Receive(8).size(), 8u);
    client.Send(simtest::Sealed({2, 0x00, 0x01, 0x03, 0, 0, 0})); // 9600 baud
    EXPECT_EQ(client.Receive(8).size(), 8u);
    ASSERT_EQ(simulator.Stop(), 0);
    const auto lines = simulator.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "sensor 1 baud 1200 config 73");
    EXPECT_EQ(lines[lines.size() - 1], "sensor 2 baud 9600 config 70");
}

// A test killed by its runner leaves no simulator behind: the simulator ends with the process
// that started it.
TEST(PtySimulatorProcess, EndsWithItsParent) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    // The middle process plays the test runner: it starts the simulator, reports its process id
    // and exits without stopping it, while the real test stays alive to watch.
    const pid_t starter = ::fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        const std::string parent = std::to_string(::getpid());
        const char* argv[] = {ORVALE_SIM_PROGRAM, "--parent", parent.c_str(), nullptr};
        pid_t simulator = 0;
        if (::posix_spawn(&simulator, ORVALE_SIM_PROGRAM, nullptr, nullptr, const_cast<char**>(argv),
                          environ) != 0)
            simulator = 0;
        (void)!::write(report[1], &simulator, sizeof simulator);
        ::usleep(300'000); // the simulator is up and waiting on its terminal
        ::_exit(0);        // as if killed: nobody stops it
    }
    ::close(report[1]);
    pid_t simulator = 0;
    ASSERT_EQ(::read(report[0], &simulator, sizeof simulator), static_cast<ssize_t>(sizeof simulator));
    ::close(report[0]);
    // A pid of 0 reports a failed start. Stopping here also matters for the kill further down,
    // since kill with pid 0 would signal the whole process group of the test.
    ASSERT_GT(simulator, 0);
    ::waitpid(starter, nullptr, 0);
    // Gone, or a zombie waiting for whoever adopted it.
    const auto ended = [simulator] {
        // The file begins with the process id, the name in brackets and the state letter. If the
        // process has gone, the file cannot be opened and the extraction fails, which counts as
        // ended.
        std::ifstream stat("/proc/" + std::to_string(simulator) + "/stat");
        std::string pid, name, state;
        return !(stat >> pid >> name >> state) || state == "Z";
    };
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!ended() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    // Asked once more because the loop may have stopped at the deadline; a survivor is killed
    // before the result is reported, so a failure leaves no process behind.
    const bool gone = ended();
    if (!gone)
        ::kill(simulator, SIGKILL);
    EXPECT_TRUE(gone);
}

// A Linux pseudo-terminal keeps the speed and the stop bits it is given but always reports 8 data
// bits and no parity, so parity cannot be told apart here (the in-process bus does).
TEST_F(PtySimulatorTest, FrameAtAnotherSpeedIsIgnoredAndStopBitsAreSeen) {
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, Args({}));
    ASSERT_TRUE(simulator.Start());
    RawClient client(simulator.SlavePath());
    ASSERT_TRUE(client.Ok());
    client.SetLine(B9600);
    client.Send(Identify1);
    // The frame is judged by the terminal speed when the simulator reads it, so its log line must
    // appear before the speed changes. Otherwise the frame could pass as one sent at 1200.
    ASSERT_FALSE(simulator.WaitForLine("request 9600 8N1").empty());
    client.SetLine(B1200, 0, CSTOPB);
    // The receive that follows asks for 16 bytes, two replies' worth, so that an unwanted answer
    // to the first frame would show.
    client.Send(Identify1);
    // The only reply is the one to the last frame.
    EXPECT_EQ(client.Receive(16, 500ms), Identify1Reply);
    ASSERT_FALSE(simulator.WaitForLine("reply 1200").empty()); // the log may come after the bytes
    const auto lines = simulator.Lines();
    // Three lines are the ignored request, the request at 1200 baud and its reply; a fourth would
    // mean that the first frame was answered.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "request 1200 8N2 01 05 FB");
    EXPECT_TRUE(lines[2].starts_with("reply 1200 8N2"));
}

TEST_F(PtySimulatorTest, PortObjectTalksToTheSimulatorAndFollowsTheBaudSwitch) {
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, Args({"--link", link, "--sensor", "5,model=25"}));
    ASSERT_TRUE(simulator.Start());
    ::setenv(platform::SerialMapVariable, ("COM7=" + link).c_str(), 1);
    BREVComPort port;
    BREVTALVO1 sensor(1, port);
    PortSettings settings;
    // The name has the Windows device form, while the map in the environment lists plain COM7 and
    // leads it to the link.
    settings.PortName = "\\\\.\\COM7";
    settings.BaudIndex = 0;
    settings.TimeoutMs = 300;
    port.SetSettings(settings);
    ASSERT_EQ(port.Open(), ExchangeOk);
    std::array<std::uint8_t, 6> out{};
    ASSERT_EQ(sensor.Identify(5, out.data()), ExchangeOk);
    EXPECT_EQ(out[1], 25);
    // Both sensors confirm the broadcast at once; whatever arrives, both now run at 9600 baud.
    sensor.WriteParameter(BroadcastAddress, ParamBaudIndex, 3, out.data());
    // The port has to follow the sensors to index 3, which is 9600 baud as the last log check
    // confirms, and is opened again with the new settings.
    settings.BaudIndex = 3;
    port.SetSettings(settings);
    ASSERT_EQ(port.Open(), ExchangeOk);
    ASSERT_EQ(sensor.RequestRegister(1, StatusRegister, 0, ReadStatus, out.data()), ExchangeOk);
    // This is the 33 given to sensor 1 by Args.
    EXPECT_EQ(out[1], 33);
    EXPECT_EQ(sensor.Identify(5, out.data()), ExchangeOk);
    EXPECT_FALSE(simulator.WaitForLine("request 9600 8N1 01 02 23").empty());
}

// Each receive asks for exactly the bytes that must come, so no time-out decides anything: a short
// reply that brought its eighth byte after all would spoil the next comparison.
TEST_F(PtySimulatorTest, ScriptedFaultsComeFromTheCommandLine) {
    // The three faults are used up in the order given, one frame each: an untouched reply, a reply
    // cut to 7 bytes, a spoiled checksum. The fourth frame then gets a normal answer.
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, Args({"--fault", "1,clean,times=1", "--fault",
                                                        "1,short=7,times=1", "--fault", "1,badcrc,times=1"}));
    ASSERT_TRUE(simulator.Start());
    RawClient client(simulator.SlavePath());
    ASSERT_TRUE(client.Ok());
    client.SetLine(B1200);
    client.Send(Identify1);
    EXPECT_EQ(client.Receive(8), Identify1Reply);
    client.Send(Identify1);
    EXPECT_EQ(client.Receive(7), Bytes(Identify1Reply.begin(), Identify1Reply.end() - 1));
    client.Send(Identify1);
    Bytes spoiled = Identify1Reply;
    // Index 7 is the last of 8 bytes, the checksum; XOR with 0xFF flips all its bits.
    spoiled[7] ^= 0xFF;
    EXPECT_EQ(client.Receive(8), spoiled);
    client.Send(Identify1);
    EXPECT_EQ(client.Receive(8), Identify1Reply);
}

TEST_F(PtySimulatorTest, OpensOfTheSlaveAreCountedThroughTheLinkToo) {
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, Args({"--opens", "--link", link}));
    ASSERT_TRUE(simulator.Start());
    // The client closes at the end of each round, so the slave path and the link account for one
    // open apiece.
    for (const std::string& path : {simulator.SlavePath(), link}) {
        RawClient client(path);
        ASSERT_TRUE(client.Ok());
    }
    EXPECT_EQ(simulator.WaitForLines("open", 2), 2u);
    // The opens are in order with the frames of the client that opened.
    RawClient client(link);
    client.SetLine(B1200);
    client.Send(Identify1);
    EXPECT_EQ(client.Receive(8), Identify1Reply);
    ASSERT_FALSE(simulator.WaitForLine("reply").empty());
    const auto lines = simulator.Lines();
    // Five lines are three opens, a request and a reply, so index 2 is the open of the client that
    // sends the frame.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "open");
    EXPECT_TRUE(lines[3].starts_with("request 1200"));
}

TEST_F(PtySimulatorTest, PowerCycledSensorsComeBackAt1200Baud) {
    // Args is not used because this sensor has to start at 9600 baud, which makes the fall back to
    // 1200 visible.
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, {"--log", "--sensor", "1,model=47,baud=9600"});
    ASSERT_TRUE(simulator.Start());
    RawClient client(simulator.SlavePath());
    ASSERT_TRUE(client.Ok());
    client.SetLine(B9600);
    client.Send(Identify1);
    EXPECT_EQ(client.Receive(8), Identify1Reply);
    ASSERT_EQ(::kill(simulator.Pid(), SIGUSR1), 0);
    // Without this wait the next frame could be read before the power cycle and still be answered
    // at 9600.
    ASSERT_FALSE(simulator.WaitForLine("power cycle").empty());
    client.Send(Identify1);
    // Taken at the speed of the moment the simulator reads it: wait before the speed changes.
    ASSERT_EQ(simulator.WaitForLines("request 9600 8N1 01 05 FB", 2), 2u);
    client.SetLine(B1200);
    client.Send(Identify1);
    EXPECT_EQ(client.Receive(8), Identify1Reply);
    ASSERT_FALSE(simulator.WaitForLine("reply 1200").empty()); // the log may come after the bytes
    const auto lines = simulator.Lines();
    // The six lines are request and reply at 9600, the power cycle, the unanswered request, then
    // request and reply at 1200.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], "power cycle");
    EXPECT_TRUE(lines[3].starts_with("request 9600")); // no reply: nobody listens at 9600 now
    EXPECT_TRUE(lines[4].starts_with("request 1200"));
    EXPECT_TRUE(lines[5].starts_with("reply 1200"));
}

TEST_F(PtySimulatorTest, RestartedSimulatorKeepsTheLinkPath) {
    {
        sim::SimProcess first(ORVALE_SIM_PROGRAM, Args({"--link", link}));
        ASSERT_TRUE(first.Start());
        EXPECT_EQ(std::filesystem::read_symlink(link), first.SlavePath());
        RawClient client(link);
        ASSERT_TRUE(client.Ok());
        client.SetLine(B1200);
        client.Send(Identify1);
        EXPECT_EQ(client.Receive(8), Identify1Reply);
        EXPECT_EQ(first.Stop(), 0);
    }
    EXPECT_FALSE(std::filesystem::is_symlink(link)) << "a clean end takes its link away";
    // Model 26 instead of 47 shows in the reply that the second simulator answers through the same
    // path.
    sim::SimProcess second(ORVALE_SIM_PROGRAM, {"--sensor", "1,model=26", "--link", link});
    ASSERT_TRUE(second.Start());
    RawClient client(link);
    ASSERT_TRUE(client.Ok());
    client.SetLine(B1200);
    client.Send(Identify1);
    EXPECT_EQ(client.Receive(8), simtest::Sealed({1, 0x46, 0, 26, 0, 0, 0}));
}

TEST_F(PtySimulatorTest, ALinkLeftByAKilledSimulatorIsTakenOver) {
    // The link points at a terminal that does not exist, like one whose simulator ended without
    // cleaning up; Start must replace it rather than fail on the existing name.
    std::filesystem::create_symlink("/dev/pts/nothing", link);
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, Args({"--link", link}));
    ASSERT_TRUE(simulator.Start());
    EXPECT_EQ(std::filesystem::read_symlink(link), simulator.SlavePath());
}

TEST_F(PtySimulatorTest, InterruptEndsItCleanlyToo) {
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, Args({}));
    ASSERT_TRUE(simulator.Start());
    ASSERT_EQ(::kill(simulator.Pid(), SIGINT), 0);
    // Stop still has to return the exit code 0 although SIGINT was sent first and may already have
    // ended the process.
    EXPECT_EQ(simulator.Stop(), 0);
}

// Noise that does not fit in the terminal: two replies of it fill it up when nobody reads.
struct LongNoise {
    Bytes Noise;
    std::string Option; // --fault 1,noise=...
};

LongNoise NoiseOf(std::size_t count) {
    LongNoise out;
    out.Option = "1,noise=";
    char hex[4];
    for (std::size_t i = 0; i < count; ++i) {
        out.Noise.push_back(static_cast<std::uint8_t>(i % 251)); // a byte sent twice or lost shows
        std::snprintf(hex, sizeof hex, "%02X", unsigned{out.Noise.back()});
        if (i != 0) {
            out.Option += ':';
        }
        out.Option += hex;
    }
    return out;
}

// A simulator asked twice for a long reply, with nobody reading yet: the terminal fills up.
class LongRepliesTest : public PtySimulatorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(simulator.Start());
        client = std::make_unique<RawClient>(simulator.SlavePath());
        ASSERT_TRUE(client->Ok());
        client->SetLine(B1200);
        client->Send(Identify1);
        client->Send(Identify1);
    }

    const LongNoise burst = NoiseOf(40000);
    sim::SimProcess simulator{ORVALE_SIM_PROGRAM, {"--sensor", "1,model=47", "--fault", burst.Option}};
    std::unique_ptr<RawClient> client;
};

TEST_F(LongRepliesTest, StopEndsItWhileALongReplyWaitsForAReader) {
    ASSERT_EQ(client->Receive(1), Bytes{0}) << "the simulator writes"; // and nobody reads the rest
    EXPECT_EQ(simulator.Stop(1s), 0) << "SIGTERM ends it without a SIGKILL";
}

TEST_F(LongRepliesTest, LongRepliesComeWholeAndInOrderToASlowReader) {
    Bytes reply = burst.Noise;
    reply.insert(reply.end(), Identify1Reply.begin(), Identify1Reply.end());
    Bytes both = reply;
    both.insert(both.end(), reply.begin(), reply.end());
    EXPECT_EQ(client->Receive(both.size()), both);
    // Still answering after the terminal was full.
    client->Send(Identify1);
    EXPECT_EQ(client->Receive(reply.size()), reply);
}

TEST_F(PtySimulatorTest, BadCommandLineEndsWithoutAPath) {
    // The key is unknown to the simulator, so it gives no slave path and Start must return false.
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, {"--sensor", "1,colour=red"});
    EXPECT_FALSE(simulator.Start());
}

} // namespace
