#pragma once

#include "ui/component.h"
#include "ui/form.h"
#include "ui/message_loop.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ui {

// The process's application object: message loop, main form, message boxes, error box.
class TApplication : public TComponent, public TMessageLoop {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetMainFormOnTaskBar(bool value) { mainFormOnTaskBar_ = value; }
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool value) { showMainForm_ = value; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // The first form created by CreateForm, set once its OnCreate has run.
    TCustomForm* MainForm() const override { return mainForm_; }
    // Creates a form owned by the application and stores it in reference before OnCreate runs,
    // as the toolkit does.
    template <class T> void CreateForm(T*& reference) {
        T* form = new T(this);
        reference = form;
        form->AfterConstruction();
        if (mainForm_ == nullptr)
            mainForm_ = form;
    }

    // Shows the main form (unless ShowMainForm is off) and runs the message loop until Terminate.
    void Run();
    // Any thread (an end request of the system comes on a thread of its own): asks the loop to end;
    // it ends after the running handler returns. Long work of a handler, modal loops and message
    // boxes look at Terminated between their steps and end early.
    void Terminate() override;
    bool Terminated() const override { return terminated_; }
    // Main thread: waits the milliseconds, or less when Terminate comes meanwhile. Whether the time
    // ran out with no end asked for.
    bool Pause(std::uint32_t milliseconds);
    // Handles what is pending (user input, timers, posted calls) without waiting.
    void ProcessMessages();
    // Waits for the next message and handles it.
    void HandleMessage() override;

    // Modal box with one OK button; returns 1 (IDOK). The caption defaults to Title.
    int MessageBox(const std::string& text, const std::string& caption = {}, int flags = 0);
    void ShowMessage(const std::string& text) { MessageBox(text); }

    // The standard error box for an exception that left an event handler. Anything thrown that
    // is not a std::exception shows an empty message.
    void HandleException(std::exception_ptr error);
    void ShowException(const std::exception& error);
    // Runs a handler; what it throws goes to HandleException.
    void RunHandler(const std::function<void()>& handler) override;

    // Innermost form in ShowModal, or null. While it is set, user input reaches only that form.
    TCustomForm* ModalForm() const override { return modalForms_.empty() ? nullptr : modalForms_.back(); }
    const std::vector<TCustomForm*>& ModalForms() const { return modalForms_; }
    void PushModal(TCustomForm* form) override { modalForms_.push_back(form); }
    void PopModal(TCustomForm* form) override;
    // A form is being freed: it is no longer the main form or a modal one.
    void FormDestroyed(TCustomForm* form) override;

    // Frees the forms and forgets the main form and the terminate request, so that a test can
    // reuse the process object.
    void ResetState();

private:
    bool mainFormOnTaskBar_ = false;
    bool showMainForm_ = true;
    // Set by any thread; the condition wakes a main-thread Pause.
    std::atomic<bool> terminated_{false};
    std::mutex terminateMutex_;
    std::condition_variable terminateAsked_;
    std::string title_;
    TCustomForm* mainForm_ = nullptr;
    std::vector<TCustomForm*> modalForms_;
};

class TScreen {
public:
    int Width() const;
    int Height() const;
};

extern TApplication Application;
extern TScreen Screen;

} // namespace ui
