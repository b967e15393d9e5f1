/*
 * Runs the serial port and sensor classes against a simulated bus, from opening a port to the
 * result of an exchange. The fixture installs the bus as the opener of serial devices, so
 * BREVComPort gets a simulated device, and a request goes through it to the sensor line of that
 * port. With virtual time switched on, waits are skipped and counted by the bus clock, while the
 * real-time tests measure with a steady clock. SimDeviceReadTest leaves out the port object and
 * checks the read time-outs on the device itself.
 */
#include "sim/sim_bus.h"

#include "link/brev_com_port.h"
#include "link/brev_talvo1.h"
#include "link/bus_protocol.h"
#include "link/exchange_result.h"
#include "sim_test_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

PortSettings SettingsFor(const char* path, std::int32_t baudIndex, std::int32_t timeoutMs) {
    PortSettings s;
    s.PortName = path;
    s.BaudIndex = baudIndex;
    s.TimeoutMs = timeoutMs;
    return s;
}

class SimBusTest : public testing::Test {
protected:
    SimBusTest() {
        sim::SimSensor s;
        s.Address = 1;
        s.Model = 26;
        s.Status.MWLevel = 99;
        bus.AddPort("COM3").AddSensor(s);
        bus.AddPort("COM4"); // a port with nothing on it
        bus.Install();
    }

    // The port opened on COM3 at 1200 baud with time-out T.
    void OpenLine(std::int32_t timeoutMs = 300, std::int32_t baudIndex = 0) {
        port.SetSettings(SettingsFor("\\\\.\\COM3", baudIndex, timeoutMs));
        // A failed ASSERT leaves just this helper; the test that called it goes on.
        ASSERT_EQ(port.Open(), ExchangeOk);
    }

    // Members are destroyed in reverse order, so the sensor goes before the port it refers to, and
    // the port goes before the bus.
    sim::SimBus bus;
    BREVComPort port;
    BREVTALVO1 sensor{1, port};
    std::array<std::uint8_t, 6> out{};
};

TEST_F(SimBusTest, PortsOpenByTheirWindowsPathOnceAtATime) {
    EXPECT_EQ(platform::OpenSerialDevice("\\\\.\\COM5"), nullptr) << "no such port";
    auto first = platform::OpenSerialDevice("\\\\.\\com3");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(bus.IsOpen("COM3"));
    EXPECT_EQ(platform::OpenSerialDevice("\\\\.\\COM3"), nullptr) << "busy";
    EXPECT_NE(platform::OpenSerialDevice("\\\\.\\COM4"), nullptr);
    first.reset();
    EXPECT_NE(platform::OpenSerialDevice("COM3"), nullptr);
    EXPECT_EQ(bus.SerialMap(), "COM3=/sim/COM3;COM4=/sim/COM4");
}

TEST(SimBusInstallTest, LeavingRestoresTheOpenerThatWasThere) {
    std::atomic<int> calls = 0;
    // The earlier opener is put back at the end, because the counting one refers to the local
    // calls and must not outlive this test.
    auto before = platform::SetSerialOpener([&](const std::string&) {
        ++calls;
        return std::unique_ptr<platform::SerialDevice>();
    });
    {
        sim::SimBus bus;
        bus.AddPort("COM3");
        bus.Install();
        EXPECT_NE(platform::OpenSerialDevice("\\\\.\\COM3"), nullptr);
        EXPECT_EQ(calls, 0);
    }
    platform::OpenSerialDevice("\\\\.\\COM3");
    EXPECT_EQ(calls, 1);
    platform::SetSerialOpener(before);
}

TEST_F(SimBusTest, DeviceKeepsWhatThePortSet) {
    // Baud index 4 is 19200 baud. The one time-out goes into the read interval and both constants,
    // with a multiplier of 1 ms per byte, so an eight-byte read may take 150 + 8 = 158 ms.
    OpenLine(150, 4);
    const auto state = bus.State("COM3");
    EXPECT_EQ(state.BaudRate, 19200u);
    EXPECT_EQ(state.ByteSize, 8);
    EXPECT_EQ(state.Parity, 0);
    EXPECT_EQ(state.StopBits, 0);
    EXPECT_TRUE(state.ParityCheck);
    EXPECT_TRUE(state.AbortOnError);
    const auto t = bus.Timeouts("COM3");
    EXPECT_EQ(t.ReadIntervalTimeout, 150u);
    EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 1u);
    EXPECT_EQ(t.ReadTotalTimeoutConstant, 150u);
    EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 1u);
    EXPECT_EQ(t.WriteTotalTimeoutConstant, 150u);
}

TEST_F(SimBusTest, ExchangeThroughThePortObject) {
    OpenLine();
    ASSERT_EQ(sensor.Identify(1, out.data()), ExchangeOk);
    // This is the fourth byte of the reply frame: the model after an identify, the MW level after
    // a status read.
    EXPECT_EQ(out[1], 26);
    ASSERT_EQ(sensor.RequestRegister(1, StatusRegister, 0, ReadStatus, out.data()), ExchangeOk);
    EXPECT_EQ(out[1], 99);
    const auto record = bus.Line("COM3").Record();
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(sim::FormatRecord(record[0]), "request 1200 8N1 01 05 FB");
    EXPECT_EQ(record[2].Format.BaudRate, 1200u);
}

TEST_F(SimBusTest, FrameAtAnotherSpeedIsNotUnderstood) {
    bus.SetVirtualTime(true);
    OpenLine(300, 3);
    EXPECT_EQ(sensor.Identify(1, out.data()), ExchangeFailed);
    const auto record = bus.Line("COM3").Record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].Format.BaudRate, 9600u);
}

TEST_F(SimBusTest, VirtualTimeSkipsTheTimeOutAndCountsIt) {
    bus.SetVirtualTime(true);
    OpenLine(300);
    const auto began = Clock::now();
    const auto before = bus.Clock().Now();
    EXPECT_EQ(sensor.Identify(2, out.data()), ExchangeFailed);
    EXPECT_LT(Clock::now() - began, 250ms) << "no real wait";
    // The read of eight bytes may take 300 + 8 * 1 = 308 ms. Real time counts towards that too, so
    // the skipped part may stay a little below it.
    EXPECT_GE(bus.Clock().Now() - before, 308ms);
    EXPECT_GT(bus.Clock().Skipped(), 250ms);
    EXPECT_LE(bus.Clock().Skipped(), 308ms);
}

TEST_F(SimBusTest, RealTimeSilentReadWaitsTheTotalTimeOut) {
    OpenLine(40);
    const auto began = Clock::now();
    EXPECT_EQ(sensor.Identify(2, out.data()), ExchangeFailed);
    const auto took = Clock::now() - began;
    // The total is 40 + 8 = 48 ms; the wide upper bound leaves room for a busy machine.
    EXPECT_GE(took, 48ms);
    EXPECT_LT(took, 2s);
    EXPECT_EQ(bus.Clock().Skipped(), 0us);
}

TEST_F(SimBusTest, RealTimeDelayedReplyIsWaitedFor) {
    OpenLine(1000);
    bus.Line("COM3").Script(1, sim::Fault::Delay(30), 1);
    const auto began = Clock::now();
    EXPECT_EQ(sensor.Identify(1, out.data()), ExchangeOk);
    const auto took = Clock::now() - began;
    EXPECT_GE(took, 30ms);
    EXPECT_LT(took, 1000ms);
}

// Read time-out rules on the device itself, in virtual time so that the costs are exact.
class SimDeviceReadTest : public SimBusTest {
protected:
    void SetUp() override {
        bus.SetVirtualTime(true);
        device = bus.Open("COM3");
        ASSERT_NE(device, nullptr);
        platform::CommState state{1200, 8, 0, 0, true, true};
        ASSERT_TRUE(device->SetState(state));
    }

    void SetTimeouts(std::uint32_t interval, std::uint32_t multiplier, std::uint32_t constant) {
        ASSERT_TRUE(device->SetTimeouts({interval, multiplier, constant, 0, 0}));
    }

    // Sends an identify to address 1 and reads count bytes; returns the bytes read and the cost.
    std::pair<std::uint32_t, std::chrono::microseconds> IdentifyAndRead(std::uint32_t count) {
        const auto frame = simtest::Sealed({1, 0x05});
        std::uint32_t done = 0;
        EXPECT_TRUE(device->Write(frame.data(), static_cast<std::uint32_t>(frame.size()), done));
        std::array<std::uint8_t, 32> buffer{};
        // Taken after Write, so that the cost covers the read alone.
        const auto before = bus.Clock().Now();
        // More than the buffer holds, so a Read that leaves the count unset is noticed.
        std::uint32_t got = 99;
        EXPECT_TRUE(device->Read(buffer.data(), count, got));
        return {got, bus.Clock().Now() - before};
    }

    std::unique_ptr<platform::SerialDevice> device;
};

TEST_F(SimDeviceReadTest, ShortReplyEndsAtTheIntervalAfterTheLastByte) {
    SetTimeouts(100, 1, 200);
    bus.Line("COM3").Script(1, sim::Fault::Short(7), 1);
    const auto [got, cost] = IdentifyAndRead(8);
    EXPECT_EQ(got, 7u);
    EXPECT_GE(cost, 100ms);
    EXPECT_LT(cost, 150ms) << "not the total time-out of 208 ms";
}

TEST_F(SimDeviceReadTest, TotalTimeOutCountsEveryByteAsked) {
    // An interval of 0 switches the interval rule off, which leaves the total of 8 * 2 + 50 = 66
    // ms.
    SetTimeouts(0, 2, 50);
    bus.Line("COM3").Script(1, sim::Fault::Silence(), 1);
    const auto [got, cost] = IdentifyAndRead(8);
    EXPECT_EQ(got, 0u);
    EXPECT_GE(cost, 66ms);
    EXPECT_LT(cost, 100ms);
}

TEST_F(SimDeviceReadTest, DelayedReplyArrivesWithinTheTimeOutOrIsTooLate) {
    // The total is 8 * 1 + 150 = 158 ms, so a delay of 100 ms is in time and one of 200 ms is not.
    // The lower bound of 90 ms allows for time that passes between Write and the start of the
    // measurement.
    SetTimeouts(150, 1, 150);
    bus.Line("COM3").Script(1, sim::Fault::Delay(100), 1);
    auto [got, cost] = IdentifyAndRead(8);
    EXPECT_EQ(got, 8u);
    EXPECT_GE(cost, 90ms);
    EXPECT_LT(cost, 140ms);

    bus.Line("COM3").Script(1, sim::Fault::Delay(200), 1);
    std::tie(got, cost) = IdentifyAndRead(8);
    EXPECT_EQ(got, 0u);
    EXPECT_GE(cost, 158ms);
    EXPECT_LT(cost, 190ms);
}

TEST_F(SimDeviceReadTest, NoiseComesFirstAndMaxDwordIntervalReturnsWhatIsThere) {
    // An interval of all ones with both totals 0 makes a read return at once with what has
    // arrived: 2 noise bytes and 8 of the reply, though 32 are asked for.
    SetTimeouts(0xFFFFFFFF, 0, 0);
    bus.Line("COM3").Script(1, sim::Fault::NoiseFirst({0xAA, 0x55}), 1);
    const auto [got, cost] = IdentifyAndRead(32);
    EXPECT_EQ(got, 10u);
    EXPECT_LT(cost, 20ms) << "no wait";
}

TEST_F(SimDeviceReadTest, PurgeDropsWhatHasArrived) {
    SetTimeouts(50, 1, 50);
    const auto frame = simtest::Sealed({1, 0x05});
    std::uint32_t done = 0;
    ASSERT_TRUE(device->Write(frame.data(), 3, done));
    ASSERT_TRUE(device->Purge(platform::PurgeRxAbort | platform::PurgeRxClear));
    std::array<std::uint8_t, 8> buffer{};
    ASSERT_TRUE(device->Read(buffer.data(), 8, done));
    EXPECT_EQ(done, 0u);
}

TEST_F(SimBusTest, FaultsReachTheExchangeResults) {
    bus.SetVirtualTime(true);
    OpenLine(150);
    auto& line = bus.Line("COM3");
    // One fault for each of the next five calls, in this order; the sixth finds the script empty.
    // The noise byte makes that reply nine bytes long, so the good last exchange also shows that
    // nothing left over from it gets in the way.
    line.Script(1, sim::Fault::CorruptCrc(), 1);
    line.Script(1, sim::Fault::WrongReplyCode(), 1);
    line.Script(1, sim::Fault::Short(), 1);
    line.Script(1, sim::Fault::Silence(), 1);
    line.Script(1, sim::Fault::NoiseFirst({0x00}), 1);
    out.fill(0x5A);
    EXPECT_EQ(sensor.Identify(1, out.data()), ExchangeBadCrc);
    EXPECT_NE(sensor.Identify(1, out.data()), ExchangeOk);
    EXPECT_EQ(sensor.Identify(1, out.data()), ExchangeFailed);
    EXPECT_EQ(sensor.Identify(1, out.data()), ExchangeFailed);
    EXPECT_NE(sensor.Identify(1, out.data()), ExchangeOk);
    EXPECT_EQ(out[1], 0x5A);
    EXPECT_EQ(sensor.Identify(1, out.data()), ExchangeOk);
}

TEST_F(SimBusTest, UnpluggedAdapterFailsEveryCallAndCannotBeOpened) {
    OpenLine();
    bus.Unplug("COM3");
    EXPECT_EQ(sensor.Identify(1, out.data()), ExchangeFailed);
    port.Close();
    EXPECT_EQ(platform::OpenSerialDevice("\\\\.\\COM3"), nullptr);
    bus.Plug("COM3");
    OpenLine();
    EXPECT_EQ(sensor.Identify(1, out.data()), ExchangeOk);
}

TEST_F(SimBusTest, UnplugWakesAReadThatIsWaiting) {
    // A full wait would take 5000 + 8 ms, so staying under 4 s shows that Unplug ended the read.
    // The 50 ms give the main thread time to get into it.
    OpenLine(5000);
    bus.Line("COM3").Script(1, sim::Fault::Silence());
    const auto began = Clock::now();
    std::thread puller([&] {
        std::this_thread::sleep_for(50ms);
        bus.Unplug("COM3");
    });
    EXPECT_EQ(sensor.Identify(1, out.data()), ExchangeFailed);
    puller.join();
    EXPECT_LT(Clock::now() - began, 4s);
}

TEST_F(SimBusTest, PollingThreadAndMainThreadShareTheLine) {
    OpenLine(150, 0);
    constexpr int Polls = 300;
    // The fixture starts the level at 99. It has to be 0 before the poller starts, since a 99 read
    // ahead of the first 0 would break the rising order checked at the end.
    bus.Line("COM3").Update(1, [](sim::SimSensor& s) { s.Status.MWLevel = 0; });
    std::vector<int> levels;
    std::thread poller([&] {
        std::array<std::uint8_t, 6> reply{};
        for (int i = 0; i < Polls; ++i) {
            if (sensor.RequestRegister(1, StatusRegister, 0, ReadStatus, reply.data()) == ExchangeOk) {
                levels.push_back(reply[1]);
            }
        }
    });
    for (int i = 0; i < 200; ++i) {
        bus.Line("COM3").Update(1,
                                [i](sim::SimSensor& s) { s.Status.MWLevel = static_cast<std::uint8_t>(i); });
        bus.Line("COM3").Sensors();
    }
    // The poller alone touches levels until this join, so the vector needs no lock.
    poller.join();
    EXPECT_EQ(levels.size(), std::size_t{Polls});
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end())) << "each reply shows one whole status";
    // 300 requests and 300 replies, so the record's limit has to be at least 600 for this.
    EXPECT_EQ(bus.Line("COM3").Record().size(), 2u * Polls);
}

} // namespace
