#include "ui/headless_backend.h"

#include "ui/application.h"
#include "ui/exception.h"
#include "ui/form.h"
#include "ui/graphics.h"
#include "ui/text_lines.h"
#include "ui/thread.h"
#include "ui/timer.h"

#include <algorithm>

namespace ui {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
int CodePoints(const std::string& s) {
    return static_cast<int>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Greedy word wrap at blanks; the blank at a break is dropped, a word wider than the width stays whole.
std::vector<int> WrapLine(const std::string& line, int charWidth, int wrapWidth) {
    // Starting with one empty word makes an empty line still yield one output line of width 0.
    // Consecutive blanks give empty words between them, so each blank keeps its width unless a
    // break falls there.
    std::vector<std::string> words(1);
    for (char ch : line) {
        if (ch == ' ')
            words.emplace_back();
        else
            words.back() += ch;
    }
    std::vector<int> widths;
    int current = -1; // characters on the current output line, -1 before its first word
    for (const auto& word : words) {
        int n = CodePoints(word);
        if (current < 0) {
            current = n;
        } else if ((current + 1 + n) * charWidth <= wrapWidth) {
            // The 1 is the blank before the word. At 6 pixels per character and a wrap width of
            // 60, "hello world" needs 11 * 6 = 66, so it breaks into two lines of 30.
            current += 1 + n;
        } else {
            widths.push_back(current * charWidth);
            current = n;
        }
    }
    widths.push_back(std::max(current, 0) * charWidth);
    return widths;
}

} // namespace

// The peer count follows the lifetime of these objects through a reference, so the back end must
// outlive its peers.
class THeadlessBackend::RecordingPeer : public TPeer {
public:
    RecordingPeer(THeadlessBackend& owner, TControl& control) : owner_(owner), control_(control) {
        ++owner_.peerCount_;
    }
    ~RecordingPeer() override { --owner_.peerCount_; }
    void Changed(TChange what) override {
        if (owner_.recordChanges_)
            owner_.changes_.push_back({&control_, what});
    }

private:
    THeadlessBackend& owner_;
    TControl& control_;
};

THeadlessBackend::THeadlessBackend() = default;
THeadlessBackend::~THeadlessBackend() = default;

TSize THeadlessBackend::RuleMeasure(const TFont& font, const std::string& text, int wrapWidth) {
    int height = font.Height();
    int charHeight = height < 0 ? -height : height * 4 / 5;
    // For a font height of -11 a character is (121 + 10) / 20 = 6 wide, 7 in bold, and a line is
    // 66 / 5 = 13 high.
    int charWidth = (charHeight * 11 + 10) / 20 + (font.Style().Contains(fsBold) ? 1 : 0);
    int lineHeight = std::max(1, charHeight * 6 / 5);
    int width = 0;
    int lines = 0;
    for (const auto& line : SplitTextLines(text)) {
        std::vector<int> widths = wrapWidth > 0 ? WrapLine(line, charWidth, wrapWidth)
                                                : std::vector<int>{CodePoints(line) * charWidth};
        for (int w : widths)
            width = std::max(width, w);
        lines += static_cast<int>(widths.size());
    }
    return {width, lines * lineHeight};
}

void THeadlessBackend::InjectTextSize(const std::string& text, TSize size) {
    injected_[text] = size;
}

void THeadlessBackend::ClearInjectedSizes() {
    injected_.clear();
}

TSize THeadlessBackend::MeasureText(const TFont& font, const std::string& text, int wrapWidth) {
    // Counted before the lookup, so injected answers count as measurements too.
    ++measureCount_;
    if (auto it = injected_.find(text); it != injected_.end())
        return it->second;
    return RuleMeasure(font, text, wrapWidth);
}

void THeadlessBackend::SetMaximizedBounds(TRect bounds) {
    maximized_ = bounds;
    maximizedSet_ = true;
}

TRect THeadlessBackend::MaximizedBounds(const TCustomForm& /*form*/) {
    if (maximizedSet_)
        return maximized_;
    return {-8, -8, screen_.Width + 8, screen_.Height - 32};
}

void THeadlessBackend::Advance(std::chrono::milliseconds duration) {
    auto target = now_ + duration;
    for (;;) {
        // The search starts afresh after each firing, as a handler may start or stop timers. With
        // periods of 100 and 250 started at 0, Advance(250) fires at 100, 200 and 250.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (it->second.Due <= target &&
                (next == timers_.end() || it->second.Due < next->second.Due ||
                 (it->second.Due == next->second.Due && it->second.Order < next->second.Order)))
                next = it;
        if (next == timers_.end())
            break;
        TTimer* timer = next->first;
        now_ = next->second.Due;
        // Rescheduled before Fire, because the handler may stop its timer, which erases this entry
        // and leaves next invalid. The new due time counts from the expiry, so periods do not
        // drift.
        next->second.Due = now_ + std::chrono::milliseconds(timer->Interval());
        timer->Fire();
    }
    now_ = target;
}

bool THeadlessBackend::FireTimer(TTimer& timer) {
    if (timers_.find(&timer) == timers_.end())
        return false;
    timer.Fire();
    return true;
}

bool THeadlessBackend::TimerRunning(const TTimer& timer) const {
    return timers_.find(const_cast<TTimer*>(&timer)) != timers_.end();
}

void THeadlessBackend::StartTimer(TTimer& timer) {
    // Starting a running timer again replaces its entry: it gets a full new period and a later
    // place among timers due together.
    timers_[&timer] = {now_ + std::chrono::milliseconds(timer.Interval()), timerStarts_++};
}

void THeadlessBackend::StopTimer(TTimer& timer) {
    timers_.erase(&timer);
}

void THeadlessBackend::AnswerModal(std::function<void(TCustomForm&)> script) {
    modalScripts_.push_back(std::move(script));
}

void THeadlessBackend::PostStep(std::function<void()> step) {
    steps_.push_back(std::move(step));
}

bool THeadlessBackend::PumpQueued() {
    return DispatchQueued();
}

void THeadlessBackend::ClearRecords() {
    messageBoxes_.clear();
    errorBoxes_.clear();
    modalForms_.clear();
    changes_.clear();
}

std::unique_ptr<TPeer> THeadlessBackend::CreatePeer(TControl& control) {
    return std::make_unique<RecordingPeer>(*this, control);
}

void THeadlessBackend::HandleMessage() {
    const auto& stack = Application.ModalForms();
    // Forget the forms whose modal loop has ended.
    while (!opened_.empty() && std::find(stack.begin(), stack.end(), opened_.back()) == stack.end())
        opened_.pop_back();
    TCustomForm* modal = Application.ModalForm();
    if (modal != nullptr && std::find(opened_.begin(), opened_.end(), modal) == opened_.end()) {
        // Noted before the script runs, so a pass nested inside the script does not take this form
        // as newly opened.
        opened_.push_back(modal);
        modalForms_.push_back({modal->Name(), modal->Caption()});
        if (!modalScripts_.empty()) {
            // Taken off the queue before it runs, so a form that the script itself opens gets the
            // next script.
            auto script = std::move(modalScripts_.front());
            modalScripts_.pop_front();
            script(*modal);
            return;
        }
    }
    // Steps wait while a modal form is open, so a step that opens one is not overtaken by the
    // next.
    if (modal == nullptr && !steps_.empty()) {
        auto step = std::move(steps_.front());
        steps_.pop_front();
        Application.RunHandler(step);
        return;
    }
    // The plain loop only polls; a modal loop may wait up to the idle timeout for a call from
    // another thread.
    if (WaitForQueued(modal == nullptr ? std::chrono::milliseconds(0) : idleTimeout_))
        return;
    if (modal == nullptr) {
        // The plain loop with nothing left to do: the scripted session is over.
        Application.Terminate();
        return;
    }
    // Raising here keeps a test from hanging on a form that no script will close.
    throw Exception("headless back end: modal form \"" + modal->Name() +
                    "\" left open with nothing to answer it");
}

void THeadlessBackend::ProcessMessages() {}

void THeadlessBackend::WakeMainThread() {}

void THeadlessBackend::ShowMessageBox(const std::string& text, const std::string& caption) {
    // Recorded first, so the script already finds this box in MessageBoxes.
    messageBoxes_.push_back({text, caption});
    if (messageBoxScript_)
        messageBoxScript_(text);
}

void THeadlessBackend::ShowErrorBox(const std::string& message) {
    errorBoxes_.push_back(message);
}

TBackend& DefaultBackend() {
    // Never freed: controls of process-wide objects may still reach it while the process ends.
    static auto* headless = new THeadlessBackend();
    return *headless;
}

} // namespace ui
