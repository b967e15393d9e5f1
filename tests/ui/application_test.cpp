// The application's end asked for from another thread: the loops that wait for messages and the
// main thread's pauses see it at once.
#include "ui_fixture.h"

#include "ui/application.h"
#include "ui/form.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Asks for the end from a thread of its own after a delay, as the end-request watcher does.
class LaterEnd {
public:
    explicit LaterEnd(milliseconds delay)
        : asker([delay, this] {
              std::this_thread::sleep_for(delay);
              askedAt = Clock::now();
              ui::Application.Terminate();
          }) {}
    ~LaterEnd() {
        if (asker.joinable())
            asker.join();
    }
    // When the end was asked for (waits for it).
    Clock::time_point AskedAt() {
        if (asker.joinable())
            asker.join();
        return askedAt;
    }

private:
    Clock::time_point askedAt;
    std::thread asker;
};

TEST_F(UiTest, EndFromAnotherThreadEndsAModalLoopThatWaitsForMessages) {
    // Nothing answers the dialog: the loop waits for a message (up to the idle time-out).
    backend.SetIdleTimeout(milliseconds(8000));
    std::unique_ptr<ui::TForm> dialog(ui::NewForm<ui::TForm>(nullptr));
    LaterEnd end(milliseconds(50));
    EXPECT_EQ(dialog->ShowModal(), ui::mrCancel);
    const auto ended = Clock::now();
    EXPECT_LT(ended - end.AskedAt(), milliseconds(500));
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(ui::Application.ModalForm(), nullptr);

    // Another modal form after the end does not wait for an answer either.
    std::unique_ptr<ui::TForm> next(ui::NewForm<ui::TForm>(nullptr));
    const auto shown = Clock::now();
    EXPECT_EQ(next->ShowModal(), ui::mrCancel);
    EXPECT_LT(Clock::now() - shown, milliseconds(500));
    EXPECT_EQ(backend.PendingModalScripts(), 0);
}

TEST_F(UiTest, PauseEndsEarlyAtAnEndAndRunsItsTimeOtherwise) {
    const auto start = Clock::now();
    EXPECT_TRUE(ui::Application.Pause(60));
    EXPECT_GE(Clock::now() - start, milliseconds(60));

    LaterEnd end(milliseconds(50));
    EXPECT_FALSE(ui::Application.Pause(8000));
    EXPECT_LT(Clock::now() - end.AskedAt(), milliseconds(500));
    // Once asked, a pause does not wait at all.
    const auto again = Clock::now();
    EXPECT_FALSE(ui::Application.Pause(8000));
    EXPECT_LT(Clock::now() - again, milliseconds(100));
}

} // namespace
