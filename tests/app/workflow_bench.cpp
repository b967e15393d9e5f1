// The workflow's timing against the simulator program on a pseudo-terminal, whose sensors answer
// at once: the polling loop's period beside the bare status exchange, and what a silent number
// costs the search. Each case reports medians in milliseconds.
#include "workflow_fixture.h"

#include "app/frm_new_addr.h"
#include "app/program_entry.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "link/brev_com_port.h"
#include "link/brev_talvo1.h"
#include "link/bus_protocol.h"
#include "link/exchange_result.h"
#include "sim/sim_process.h"
#include "texts/text_variables.h"
#include "ui/application.h"
#include "ui/thread.h"
#include "ui/user_input.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Takes its list by value because nth_element reorders it. For an even count the result is the
// upper of the two middle values, not their mean: {4, 1, 3, 2} gives index 2, so 3.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A port and sensor of their own on a simulator, at the given line speed and time-out.
struct BareLine {
    // Members are built in declaration order, so port exists when sensor receives it, and port is
    // destroyed before the simulator it talks to. ok stays false when the simulator does not start
    // or the port does not open, so callers check it before any exchange.
    BareLine(const std::vector<std::string>& args, std::int32_t baudIndex, std::int32_t timeoutMs)
        : simulator(ORVALE_SIM_PROGRAM, args), sensor(1, port) {
        if (!simulator.Start()) {
            return;
        }
        ::setenv("ORVALE_SERIAL_MAP", ("COM7=" + simulator.SlavePath()).c_str(), 1);
        // The name has to be the one mapped to the simulator's terminal just above.
        PortSettings settings{"\\\\.\\COM7", 7, baudIndex, 0, 0, timeoutMs, 0};
        port.SetSettings(settings);
        ok = port.Open() == ExchangeOk;
    }
    sim::SimProcess simulator;
    BREVComPort port;
    BREVTALVO1 sensor;
    bool ok = false;
};

// The status read the polling thread makes, alone.
void StatusExchange(benchmark::State& state) {
    // Baud index 3 is 9600, the speed the simulated sensor is given, so both ends agree.
    BareLine line({"--sensor", "4,model=25,baud=9600"}, 3, 150);
    if (!line.ok) {
        state.SkipWithError("no simulator");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        std::array<std::uint8_t, 8> reply{};
        const auto began = Clock::now();
        const int result = line.sensor.RequestRegister(4, StatusRegister, 0, ReadStatus, reply.data());
        // The sample is taken before the result is checked; a failed exchange ends the case with
        // no median at all.
        ms.push_back(Ms(Clock::now() - began));
        if (result != ExchangeOk) {
            state.SkipWithError("exchange failed");
            return;
        }
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(StatusExchange)->Iterations(200)->Unit(benchmark::kMillisecond);

// An identify to a number nobody answers: the search's cost of a silent number.
void SilentNumber(benchmark::State& state) {
    const auto timeoutMs = static_cast<std::int32_t>(state.range(0));
    // The argument picks the time-out and the baud index together: 300 goes with index 0, 150 with
    // index 3.
    BareLine line({"--sensor", "4,model=25"}, timeoutMs == 300 ? 0 : 3, timeoutMs);
    if (!line.ok) {
        state.SkipWithError("no simulator");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        std::array<std::uint8_t, 8> reply{};
        const auto began = Clock::now();
        // The simulator is given sensor 4 alone, so an ExchangeOk from number 17 would mean the
        // case no longer measures silence.
        const int result = line.sensor.Identify(17, reply.data());
        ms.push_back(Ms(Clock::now() - began));
        if (result == ExchangeOk) {
            state.SkipWithError("a silent number answered");
            return;
        }
    }
    const double median = Median(ms);
    state.counters["median_ms"] = median;
    // What remains after the time-out and 8 ms: a median of 160 at a time-out of 150 gives 160 -
    // 158 = 2.
    state.counters["over_T_plus_8_ms"] = median - (timeoutMs + 8);
}
// Few iterations, because a silent number costs its whole time-out: 15 at 300 ms already take
// about 4.5 seconds.
BENCHMARK(SilentNumber)->Arg(300)->Arg(150)->Iterations(15)->Unit(benchmark::kMillisecond);

// The polling thread's cycles after a manual connection and "No": the time between two displays.
void PollPeriod(benchmark::State& state) {
    ScopedRunDir runDir;
    runDir.WriteFile("Settings.ini", "[General]\nLanguage=0\n");
    sim::SimProcess simulator(ORVALE_SIM_PROGRAM, {"--sensor", "4,model=25"});
    if (!simulator.Start()) {
        state.SkipWithError("no simulator");
        return;
    }
    ::setenv("ORVALE_SERIAL_MAP", ("COM7=" + simulator.SlavePath()).c_str(), 1);
    ui::THeadlessBackend backend;
    ui::SetBackend(&backend);
    ui::Application.ResetState();
    texts::ClearTextVariables();
    ResetWorkflowState();
    ui::Application.CreateForm(frmMain);
    ui::Application.CreateForm(frmNewAddr);
    ui::Application.CreateForm(frmMasterSetting);
    frmMain->Show();
    // Registered ahead of the clicks, because the dialog runs its modal loop inside the click on
    // btManualNext and that click returns only once it is answered.
    backend.AnswerModal(
        [](ui::TCustomForm& form) { ui::UserClick(*dynamic_cast<TfrmMasterSetting&>(form).sButton2); });
    frmMain->rbManual->SetChecked(true);
    ui::UserClick(*frmMain->btSelectNext);
    frmMain->cbCOM->SetText("COM7");
    frmMain->edNumber->SetText("4");
    ui::UserClick(*frmMain->btManualNext);
    // Without a running thread nextDisplay would never return, since it waits again after every
    // empty five seconds.
    if (Workflow.main.InfoThread == nullptr || !Workflow.main.InfoThread->Started()) {
        state.SkipWithError("no polling");
        return;
    }

    ui::DispatchQueued(); // the dialog's release
    auto nextDisplay = [] {
        while (!ui::WaitForQueued(std::chrono::seconds(5))) {
        }
        // Stamped before the dispatch, so the work of showing this display does not delay its own
        // time.
        const auto at = Clock::now();
        ui::DispatchQueued();
        return at;
    };
    // The first display only brings the loop into step and its time is dropped; the second is the
    // starting mark, so 200 periods take 202 displays.
    nextDisplay();
    auto last = nextDisplay();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto now = nextDisplay();
        ms.push_back(Ms(now - last));
        last = now;
    }
    state.counters["median_ms"] = Median(ms);
    // The loop's 50 ms pause taken off: a median of 58 leaves 8 for the exchange and the thread's
    // own work.
    state.counters["over_50_ms"] = Median(ms) - 50.0;
    // The polling thread has to end before the windows it shows on, and the back end is detached
    // last because it is a local of this function.
    ResetWorkflowState();
    ui::Application.ResetState();
    frmMain = nullptr;
    ui::SetBackend(nullptr);
}
BENCHMARK(PollPeriod)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
