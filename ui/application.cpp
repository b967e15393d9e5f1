/*
 * Drives the program's main loop and passes boxes, errors and screen size on to the current back
 * end. Each turn lets the back end handle its messages and then calls DispatchQueued. Terminate
 * only raises a flag and wakes whoever waits, so Run leaves its loop once the current turn has
 * returned.
 */
#include "ui/application.h"

#include "ui/backend.h"
#include "ui/thread.h"

#include <algorithm>
#include <chrono>

namespace ui {

TApplication Application;
TScreen Screen;

TApplication::TApplication() : TComponent(nullptr) {}

// The forms it owns go while the application is still whole: their destructors report to it.
TApplication::~TApplication() { DestroyComponents(); }

void TApplication::Initialize() {}

void TApplication::Run() {
    // After an earlier Terminate the form stays hidden and the loop below is not entered.
    if (mainForm_ != nullptr && showMainForm_ && !terminated_)
        mainForm_->Show();
    while (!terminated_)
        HandleMessage();
}

void TApplication::Terminate() {
    {
        // Pause tests the flag under this mutex. Without the lock the notify could fall between
        // its test and its wait, and Pause would sleep its full time.
        std::lock_guard lock(terminateMutex_);
        terminated_ = true;
    }
    terminateAsked_.notify_all();
    // A loop that waits for messages (a modal loop, a box, the main loop) wakes and sees it.
    PostToMainThread([] {});
}

bool TApplication::Pause(std::uint32_t milliseconds) {
    std::unique_lock lock(terminateMutex_);
    // wait_for returns the flag's final value, so a Terminate made before the call gives false at
    // once.
    return !terminateAsked_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                     [this] { return terminated_.load(); });
}

void TApplication::ProcessMessages() {
    Backend().ProcessMessages();
    DispatchQueued();
}

void TApplication::HandleMessage() {
    Backend().HandleMessage();
    DispatchQueued();
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int /*flags*/) {
    Backend().ShowMessageBox(text, caption.empty() ? title_ : caption);
    return 1;
}

void TApplication::HandleException(std::exception_ptr error) {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        // Something thrown that is no exception object: shown with an empty message.
    }
    Backend().ShowErrorBox(message);
}

void TApplication::ShowException(const std::exception& error) {
    Backend().ShowErrorBox(error.what());
}

void TApplication::RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void TApplication::PopModal(TCustomForm* form) {
    // Searches from the back, so the innermost entry goes: with A, B, A in the list, popping A
    // leaves A, B. A form not in the list changes nothing.
    auto it = std::find(modalForms_.rbegin(), modalForms_.rend(), form);
    if (it != modalForms_.rend())
        modalForms_.erase(std::next(it).base());
}

void TApplication::FormDestroyed(TCustomForm* form) {
    if (mainForm_ == form)
        mainForm_ = nullptr;
    std::erase(modalForms_, form);
}

void TApplication::ResetState() {
    // Goes first, because the forms' destructors still report to the fields reset below.
    DestroyComponents();
    mainForm_ = nullptr;
    modalForms_.clear();
    terminated_ = false;
    showMainForm_ = true;
    mainFormOnTaskBar_ = false;
    title_.clear();
}

int TScreen::Width() const {
    return Backend().ScreenSize().Width;
}
int TScreen::Height() const {
    return Backend().ScreenSize().Height;
}

TMessageLoop& MessageLoop() {
    return Application;
}

} // namespace ui
