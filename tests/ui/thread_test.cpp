/*
 * Runs a polling worker built on ui::TThread against the headless back end, with the test body
 * standing in as the main thread. Synchronize queues the worker's call and holds the worker until
 * the main thread has run it, so the worker advances only while the test pumps the queue, sits in
 * a modal loop, or waits in WaitFor or Shutdown. Counters kept on both sides of that handover show
 * how far each thread got.
 */
#include "ui_fixture.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

using namespace std::chrono_literals;

namespace {

// Polls like the sensor thread: each cycle hands one display call to the main thread.
class TPoller : public ui::TThread {
public:
    explicit TPoller(bool suspended) : ui::TThread(suspended) {}
    // Stops the worker here, not in the base destructor: by then the members Execute uses would
    // already be destroyed.
    ~TPoller() override { Shutdown(); }

    // Raised before the display call and shown within it, so cycles is one ahead while a call is
    // pending.
    std::atomic<int> cycles{0};
    std::atomic<int> shown{0};
    std::atomic<bool> executed{false};
    std::function<void()> display = [this] { ++shown; };
    // Not atomic: read it only after WaitFor.
    std::string caught;

protected:
    void Execute() override {
        executed = true;
        NameThreadForDebugging("ReadWriteInfo");
        while (!Terminated()) {
            ++cycles;
            try {
                Synchronize(display);
            } catch (const std::exception& e) {
                caught = e.what();
                return;
            }
        }
    }
};

// Runs queued calls on the main thread until the condition holds (the machine's jitter allowed).
template <class Pred> bool PumpUntil(Pred pred) {
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // The wait is short so that a condition changing without a queued call is still noticed.
        ui::WaitForQueued(50ms);
        ui::DispatchQueued();
    }
    return true;
}

} // namespace

TEST_F(UiTest, NeverStartedThreadEndsWithoutExecute) {
    auto thread = std::make_unique<TPoller>(true);
    EXPECT_FALSE(thread->Started());
    EXPECT_EQ(thread->WaitFor(), 0);
    TPoller* raw = thread.get();
    EXPECT_FALSE(raw->executed);
    thread.reset();
}

TEST_F(UiTest, SecondStartRaises) {
    TPoller thread(true);
    thread.Start();
    try {
        thread.Start();
        ADD_FAILURE() << "no error";
    } catch (const ui::EThread& e) {
        EXPECT_STREQ(e.what(), "Cannot call Start on a running or suspended thread");
    }
    ASSERT_TRUE(PumpUntil([&] { return thread.shown >= 3; }));
    thread.Terminate();
    EXPECT_TRUE(thread.Terminated());
    // The worker may be blocked in another display call by now, and nothing else pumps the queue
    // here.
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
    EXPECT_EQ(thread.DebugName(), "ReadWriteInfo");
}

TEST_F(UiTest, SynchronizeBlocksTheWorkerUntilTheMainThreadRanIt) {
    TPoller thread(true);
    thread.Start();
    // Nothing is pumped: the worker queues its first display call and waits in it.
    ASSERT_TRUE(ui::WaitForQueued(20s));
    EXPECT_EQ(thread.cycles, 1);
    EXPECT_EQ(thread.shown, 0);
    EXPECT_TRUE(ui::CheckSynchronize());
    EXPECT_EQ(thread.shown, 1);
    thread.Terminate();
    thread.WaitFor();
}

TEST_F(UiTest, DeletionRunsThePendingDisplayCallAndWaits) {
    auto thread = std::make_unique<TPoller>(true);
    thread->Start();
    ASSERT_TRUE(PumpUntil([&] { return thread->cycles >= 2; }));
    // The worker may be blocked in a display call that only the main thread can run.
    thread->Shutdown();
    EXPECT_TRUE(thread->Finished());
    EXPECT_TRUE(thread->Terminated());
    // Each counted cycle got its display call: stopped at 2 cycles and 1 shown, the pending call
    // still runs and makes it 2 and 2.
    EXPECT_EQ(thread->shown.load(), thread->cycles.load());
    thread.reset();
}

TEST_F(UiTest, ExceptionOfADisplayCallGoesBackToTheWorker) {
    TPoller thread(true);
    thread.display = [] { throw ui::EInvalidGraphic("Unknown picture file format"); };
    thread.Start();
    // No pumping beforehand: WaitFor itself has to run the queued call that throws.
    thread.WaitFor();
    EXPECT_EQ(thread.caught, "Unknown picture file format");
    EXPECT_EQ(thread.cycles, 1);
    EXPECT_TRUE(backend.ErrorBoxes().empty());
}

TEST_F(UiTest, ExceptionLeavingExecuteIsKept) {
    struct TFailing : ui::TThread {
        TFailing() : ui::TThread(true) {}
        ~TFailing() override { Shutdown(); }
        void Execute() override { throw std::runtime_error("line gone"); }
    } thread;
    thread.Start();
    thread.WaitFor();
    ASSERT_TRUE(thread.FatalException());
    EXPECT_THROW(std::rethrow_exception(thread.FatalException()), std::runtime_error);
}

TEST_F(UiTest, SynchronizeWhileTheMainThreadSitsInAModalLoop) {
    std::unique_ptr<ui::TForm> dialog(ui::NewForm<ui::TForm>(nullptr));
    // Declared after the dialog, so destroyed first: the worker ends while the dialog its display
    // call uses still exists.
    TPoller thread(true);
    thread.display = [&] {
        if (++thread.shown == 3)
            dialog->SetModalResult(ui::mrYes);
    };
    backend.AnswerModal([&](ui::TCustomForm&) { thread.Start(); });
    EXPECT_EQ(dialog->ShowModal(), ui::mrYes);
    // The worker keeps polling after the third call, so the count may be higher.
    EXPECT_GE(thread.shown, 3);
}

TEST_F(UiTest, SynchronizeFromTheMainThreadRunsAtOnce) {
    int ran = 0;
    // Queueing here would wait for the very thread that is calling.
    ui::TThread::Synchronize(nullptr, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ui::IsMainThread());
}
