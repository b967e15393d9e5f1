// One register-35 exchange through the port object, against the in-process bus and against the
// simulator program on a pseudo-terminal, both answering at once. Each case reports the median
// of its exchanges; the bare cases (the simulated device alone, a raw termios round trip) are
// what the line costs without the port object, so the differences are the port's own cost.
#include "link/brev_com_port.h"
#include "link/brev_talvo1.h"
#include "link/bus_protocol.h"
#include "link/crc8.h"
#include "link/exchange_result.h"
#include "platform/serial_map.h"
#include "raw_line.h"
#include "sim/sim_bus.h"
#include "sim/sim_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t SensorAddress = 1;

// Times each call of exchange and reports the median in microseconds; false skips with an error.
template <typename Exchange> void Measure(benchmark::State& state, Exchange exchange) {
    std::vector<double> micros;
    for (auto _ : state) {
        const auto began = Clock::now();
        const bool ok = exchange();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - began).count());
        if (!ok) {
            state.SkipWithError("exchange failed");
            return;
        }
    }
    if (!micros.empty()) {
        std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2),
                         micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
    }
}

std::array<std::uint8_t, 8> StatusRequest() {
    std::array<std::uint8_t, 8> frame{
        SensorAddress, FunctionRegisterRequest, StatusRegister, 0, ReadStatus, 0, 0, 0};
    frame[7] = Crc8(frame.data(), 7);
    return frame;
}

sim::SimSensor BenchSensor() {
    sim::SimSensor s;
    s.Address = SensorAddress;
    s.BaudRate = 9600;
    return s;
}

PortSettings At9600(const std::string& path) {
    PortSettings settings;
    settings.PortName = path;
    settings.BaudIndex = 3;
    settings.TimeoutMs = 150;
    return settings;
}

// ReadStatus exchanges through the port object opened on path at 9600 baud.
void MeasurePortExchange(benchmark::State& state, const std::string& path) {
    BREVComPort port;
    BREVTALVO1 sensor(SensorAddress, port);
    port.SetSettings(At9600(path));
    if (port.Open() != ExchangeOk) {
        state.SkipWithError("open failed");
        return;
    }
    std::array<std::uint8_t, 6> out{};
    Measure(state, [&] {
        return sensor.RequestRegister(SensorAddress, StatusRegister, 0, ReadStatus, out.data()) == ExchangeOk;
    });
}

void BM_RegisterExchangeInProcess(benchmark::State& state) {
    sim::SimBus bus;
    bus.AddPort("COM3").AddSensor(BenchSensor());
    bus.Install();
    MeasurePortExchange(state, "\\\\.\\COM3");
}
BENCHMARK(BM_RegisterExchangeInProcess);

// The same frames through the simulated device directly, without the port object.
void BM_BareSimulatedDevice(benchmark::State& state) {
    sim::SimBus bus;
    bus.AddPort("COM3").AddSensor(BenchSensor());
    auto device = bus.Open("COM3");
    device->SetState({9600, 8, 0, 0, true, true});
    device->SetTimeouts({150, 1, 150, 1, 150});
    const auto request = StatusRequest();
    std::array<std::uint8_t, 8> reply{};
    Measure(state, [&] {
        std::uint32_t done = 0;
        return device->Write(request.data(), 8, done) && device->Read(reply.data(), 8, done) && done == 8;
    });
}
BENCHMARK(BM_BareSimulatedDevice);

sim::SimProcess& Simulator() {
    static std::unique_ptr<sim::SimProcess> simulator = [] {
        auto p = std::make_unique<sim::SimProcess>(
            ORVALE_SIM_PROGRAM,
            std::vector<std::string>{"--sensor", std::to_string(SensorAddress) + ",baud=9600"});
        p->Start();
        return p;
    }();
    return *simulator;
}

void BM_RegisterExchangePty(benchmark::State& state) {
    if (Simulator().SlavePath().empty()) {
        state.SkipWithError("simulator did not start");
        return;
    }
    ::setenv(platform::SerialMapVariable, ("COM7=" + Simulator().SlavePath()).c_str(), 1);
    MeasurePortExchange(state, "\\\\.\\COM7");
}
BENCHMARK(BM_RegisterExchangePty);

// The round trip of the same frames with plain termios calls: what the pseudo-terminal and the
// simulator process cost by themselves.
void BM_BarePtyRoundTrip(benchmark::State& state) {
    if (Simulator().SlavePath().empty()) {
        state.SkipWithError("simulator did not start");
        return;
    }
    const int fd = OpenRawLine9600(Simulator().SlavePath().c_str(), O_NONBLOCK);
    const auto request = StatusRequest();
    std::array<std::uint8_t, 8> reply{};
    Measure(state, [&] {
        if (::write(fd, request.data(), request.size()) != 8) {
            return false;
        }
        std::size_t got = 0;
        while (got < reply.size()) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 1000) <= 0) {
                return false;
            }
            const ssize_t n = ::read(fd, reply.data() + got, reply.size() - got);
            if (n <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(n);
        }
        return true;
    });
    ::close(fd);
}
BENCHMARK(BM_BarePtyRoundTrip);

} // namespace

BENCHMARK_MAIN();
