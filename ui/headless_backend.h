#pragma once

#include "ui/backend.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui {

class TCustomForm;
class TFont;
class TTimer;

// Back end for tests: no display. Text is measured from the font's pixel height (or from sizes a
// test injects), timers run on a virtual clock that only Advance moves, modal forms and message
// boxes are answered by scripts, and every box shown is recorded.
class THeadlessBackend : public TBackend {
public:
    struct MessageBoxRecord {
        std::string Text;
        std::string Caption;
    };
    struct PeerRecord {
        TControl* Control;
        TChange What;
    };

    THeadlessBackend();
    ~THeadlessBackend() override;

    // --- measurement ---
    // Deterministic rule: the character height is -Height for a negative font height, else
    // Height * 4 / 5; each character (code point) is (character height * 11 + 10) / 20 wide
    // (bold: + 1), a line is character height * 6 / 5 high (at least 1); wrapping breaks at blanks.
    static TSize RuleMeasure(const TFont& font, const std::string& text, int wrapWidth);
    // Fixed answer for a text (any font, any wrap width) until cleared.
    void InjectTextSize(const std::string& text, TSize size);
    void ClearInjectedSizes();
    int MeasureCount() const { return measureCount_; }

    // --- screen ---
    void SetScreenSize(TSize size) { screen_ = size; }
    // Outer bounds a maximized form takes; default: the screen less a 40-pixel task bar at the
    // bottom, with the frame's 8 pixels lying outside it on each side: {-8, -8, w + 8, h - 32}.
    void SetMaximizedBounds(TRect bounds);

    // --- timers on a virtual clock ---
    // Moves the clock, firing each running timer at each expiry in time order.
    void Advance(std::chrono::milliseconds duration);
    // Fires one running timer now (its period is not restarted); false when it does not run.
    bool FireTimer(TTimer& timer);
    bool TimerRunning(const TTimer& timer) const;
    std::chrono::milliseconds Now() const { return now_; }

    // --- scripts ---
    // Answers the next modal form that opens: runs inside its modal loop; it should set a modal
    // result or close the form (through ui::UserClick or SetModalResult). Scripts are used in order.
    void AnswerModal(std::function<void(TCustomForm& form)> script);
    int PendingModalScripts() const { return static_cast<int>(modalScripts_.size()); }
    // Runs inside each message box before it returns (optional).
    void OnMessageBox(std::function<void(const std::string& text)> script) {
        messageBoxScript_ = std::move(script);
    }
    // Steps the plain message loop (Application.Run) takes one at a time; with none left and
    // nothing queued the loop terminates the application.
    void PostStep(std::function<void()> step);
    // Longest wait of a loop for a Synchronize call when no script is left (then it raises).
    void SetIdleTimeout(std::chrono::milliseconds timeout) { idleTimeout_ = timeout; }

    // Runs queued Synchronize and posted calls (a release, ...) now.
    bool PumpQueued();

    // --- records ---
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<std::string>& ErrorBoxes() const { return errorBoxes_; }
    // Name and caption of every form that went modal, in order.
    const std::vector<MessageBoxRecord>& ModalForms() const { return modalForms_; }
    void ClearRecords();
    // Peers record every change when recording is on.
    void SetRecordChanges(bool on) { recordChanges_ = on; }
    const std::vector<PeerRecord>& Changes() const { return changes_; }
    int PeerCount() const { return peerCount_; }

    // --- TBackend ---
    std::unique_ptr<TPeer> CreatePeer(TControl& control) override;
    void HandleMessage() override;
    void ProcessMessages() override;
    void WakeMainThread() override;
    void StartTimer(TTimer& timer) override;
    void StopTimer(TTimer& timer) override;
    void ShowMessageBox(const std::string& text, const std::string& caption) override;
    void ShowErrorBox(const std::string& message) override;
    TSize MeasureText(const TFont& font, const std::string& text, int wrapWidth) override;
    TSize ScreenSize() override { return screen_; }
    TRect MaximizedBounds(const TCustomForm& form) override;

private:
    class RecordingPeer;
    struct TimerState {
        std::chrono::milliseconds Due;
        unsigned long long Order; // start order, for timers due at the same moment
    };
    std::map<std::string, TSize> injected_;
    int measureCount_ = 0;
    TSize screen_{1280, 1024};
    bool maximizedSet_ = false;
    TRect maximized_;
    std::chrono::milliseconds now_{0};
    std::map<TTimer*, TimerState> timers_;
    std::deque<std::function<void(TCustomForm&)>> modalScripts_;
    std::vector<TCustomForm*> opened_;
    unsigned long long timerStarts_ = 0;
    std::function<void(const std::string&)> messageBoxScript_;
    std::deque<std::function<void()>> steps_;
    std::chrono::milliseconds idleTimeout_{10000};
    std::vector<MessageBoxRecord> messageBoxes_;
    std::vector<std::string> errorBoxes_;
    std::vector<MessageBoxRecord> modalForms_;
    bool recordChanges_ = false;
    std::vector<PeerRecord> changes_;
    int peerCount_ = 0;
};

} // namespace ui
