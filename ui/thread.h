#pragma once

#include "ui/component.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace ui {

// The run-time library's thread class. Created suspended (or started by AfterConstruction when
// not), started once with Start; a second Start raises EThread "Cannot call Start on a running or
// suspended thread". Deleting it sets Terminated, lets a thread that never started end without
// running Execute, and waits for it while running its queued Synchronize calls. An exception that
// leaves Execute ends the thread and is kept as FatalException.
// A derived class calls Shutdown() first in its own destructor, so that Execute never runs on a
// half-destroyed object.
class TThread : public TObject {
public:
    explicit TThread(bool createSuspended);
    ~TThread() override;

    // Starts the thread if it was created not suspended; call after the constructor.
    void AfterConstruction();
    void Start();
    // What deletion does: Terminate, then WaitFor if the thread was started. Safe to repeat.
    void Shutdown();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    bool Started() const { return started_; }
    bool Finished() const { return finished_; }
    // Waits until Execute has returned; on the main thread it runs queued Synchronize calls
    // meanwhile. A thread that never started returns at once. Returns ReturnValue.
    int WaitFor();
    bool FreeOnTerminate() const { return freeOnTerminate_; }
    void SetFreeOnTerminate(bool value) { freeOnTerminate_ = value; }
    std::exception_ptr FatalException() const;
    std::thread::id ThreadID() const;
    // The name the thread gave itself with NameThreadForDebugging.
    std::string DebugName() const;

    // Names the calling thread for debuggers (and for DebugName when it is a TThread).
    static void NameThreadForDebugging(const std::string& name);
    // Runs method on the main thread and returns when it ran; on the main thread it runs at once.
    // An exception from method is thrown again here.
    static void Synchronize(TThread* thread, const std::function<void()>& method);
    void Synchronize(const std::function<void()>& method) { Synchronize(this, method); }
    // The TThread whose Execute runs on the calling thread, or null.
    static TThread* CurrentThread();

protected:
    virtual void Execute() = 0;
    int ReturnValue() const { return returnValue_; }
    void SetReturnValue(int value) { returnValue_ = value; }

private:
    void Run();
    std::atomic<bool> terminated_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> finished_{false};
    bool createSuspended_;
    bool freeOnTerminate_ = false;
    int returnValue_ = 0;
    std::thread worker_;
    mutable std::mutex mutex_;
    std::exception_ptr fatal_;
    std::string debugName_;
};

bool IsMainThread();
// Marks the calling thread as the main thread (the thread that ran static initialisation is).
void SetMainThread();

// Main thread: runs the queued Synchronize calls; returns whether any ran.
bool CheckSynchronize();
// Main thread: waits until a Synchronize call or a posted call is queued, or the timeout passed.
bool WaitForQueued(std::chrono::milliseconds timeout);
// Any thread: queues a call for the main thread's message loop (not run inside WaitFor).
void PostToMainThread(std::function<void()> call);
// Main thread: runs queued Synchronize calls and posted calls; returns whether any ran.
bool DispatchQueued();

} // namespace ui
