#pragma once

#include <functional>

namespace ui {

class TCustomForm;

// What forms, timers, threads and user input need of the application that runs them. They sit
// below the application and reach it only through this; the application implements it.
class TMessageLoop {
public:
    // Runs a handler; what it throws goes to the standard error box.
    virtual void RunHandler(const std::function<void()>& handler) = 0;
    // Waits for the next message and handles it (a modal form's nested loop).
    virtual void HandleMessage() = 0;
    virtual void Terminate() = 0;
    virtual bool Terminated() const = 0;
    virtual TCustomForm* MainForm() const = 0;
    // Innermost form in ShowModal, or null.
    virtual TCustomForm* ModalForm() const = 0;
    virtual void PushModal(TCustomForm* form) = 0;
    virtual void PopModal(TCustomForm* form) = 0;
    // A form is being freed: it is no longer the main form or a modal one.
    virtual void FormDestroyed(TCustomForm* form) = 0;

protected:
    ~TMessageLoop() = default;
};

// The process's application object as this interface.
TMessageLoop& MessageLoop();

} // namespace ui
