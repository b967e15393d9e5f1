#include "ui/thread.h"

#include "ui/backend.h"
#include "ui/exception.h"
#include "ui/message_loop.h"

#include <deque>
#include <pthread.h>

namespace ui {

namespace {

std::thread::id mainThreadId = std::this_thread::get_id();
thread_local TThread* currentThread = nullptr;

struct SyncCall {
    const std::function<void()>* Method;
    bool Done = false;
    std::exception_ptr Error;
};

// Calls queued for the main thread. One mutex guards both queues; Wake tells the main thread that
// something was queued or a thread finished, Done tells the workers that a call ran.
struct Queues {
    std::mutex Mutex;
    std::condition_variable Wake;
    std::condition_variable Done;
    std::deque<SyncCall*> Sync;
    std::deque<std::function<void()>> Posted;
};

Queues& TheQueues() {
    static auto* queues = new Queues();
    return *queues;
}

} // namespace

bool IsMainThread() {
    return std::this_thread::get_id() == mainThreadId;
}

void SetMainThread() {
    mainThreadId = std::this_thread::get_id();
}

bool CheckSynchronize() {
    Queues& q = TheQueues();
    // Only the calls queued by now: a worker that queues again at once waits for the next round.
    std::deque<SyncCall*> calls;
    {
        std::lock_guard lock(q.Mutex);
        calls.swap(q.Sync);
    }
    for (SyncCall* call : calls) {
        std::exception_ptr error;
        try {
            (*call->Method)();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(q.Mutex);
            call->Error = std::move(error); // the worker alone then owns the exception
            call->Done = true;
        }
        q.Done.notify_all();
    }
    return !calls.empty();
}

bool WaitForQueued(std::chrono::milliseconds timeout) {
    Queues& q = TheQueues();
    std::unique_lock lock(q.Mutex);
    return q.Wake.wait_for(lock, timeout, [&] { return !q.Sync.empty() || !q.Posted.empty(); });
}

void PostToMainThread(std::function<void()> call) {
    Queues& q = TheQueues();
    {
        std::lock_guard lock(q.Mutex);
        q.Posted.push_back(std::move(call));
    }
    q.Wake.notify_all();
    Backend().WakeMainThread();
}

bool DispatchQueued() {
    bool ran = CheckSynchronize();
    Queues& q = TheQueues();
    std::deque<std::function<void()>> posted;
    {
        std::lock_guard lock(q.Mutex);
        posted.swap(q.Posted);
    }
    for (auto& call : posted) {
        MessageLoop().RunHandler(call);
        ran = true;
    }
    return ran;
}

TThread::TThread(bool createSuspended) : createSuspended_(createSuspended) {}

TThread::~TThread() {
    Shutdown();
    if (worker_.joinable())
        worker_.detach();
}

void TThread::AfterConstruction() {
    if (!createSuspended_ && !started_)
        Start();
}

void TThread::Start() {
    if (started_.exchange(true))
        throw EThread("Cannot call Start on a running or suspended thread");
    std::lock_guard lock(mutex_);
    worker_ = std::thread([this] { Run(); });
}

void TThread::Shutdown() {
    Terminate();
    // A thread that never started ends here without running Execute.
    if (started_)
        WaitFor();
}

void TThread::Run() {
    { // Start has stored worker_ once this lock is free.
        std::lock_guard lock(mutex_);
    }
    currentThread = this;
    if (!terminated_) {
        try {
            Execute();
        } catch (...) {
            std::lock_guard lock(mutex_);
            fatal_ = std::current_exception();
        }
    }
    currentThread = nullptr;
    Queues& q = TheQueues();
    {
        std::lock_guard lock(q.Mutex);
        finished_ = true;
    }
    q.Wake.notify_all();
    if (freeOnTerminate_) {
        worker_.detach();
        delete this;
    }
}

int TThread::WaitFor() {
    if (!started_)
        return returnValue_;
    if (std::this_thread::get_id() == worker_.get_id())
        throw EThread("Thread Error: a thread cannot wait for itself");
    if (IsMainThread()) {
        // Keep running the thread's Synchronize calls, or it could never finish.
        Queues& q = TheQueues();
        for (;;) {
            CheckSynchronize();
            std::unique_lock lock(q.Mutex);
            q.Wake.wait(lock, [&] { return finished_ || !q.Sync.empty(); });
            if (finished_ && q.Sync.empty())
                break;
        }
    }
    if (worker_.joinable())
        worker_.join();
    return returnValue_;
}

std::exception_ptr TThread::FatalException() const {
    std::lock_guard lock(mutex_);
    return fatal_;
}

std::thread::id TThread::ThreadID() const {
    return worker_.get_id();
}

std::string TThread::DebugName() const {
    std::lock_guard lock(mutex_);
    return debugName_;
}

void TThread::NameThreadForDebugging(const std::string& name) {
    // The system keeps at most 15 bytes of a thread's name.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    if (TThread* self = currentThread) {
        std::lock_guard lock(self->mutex_);
        self->debugName_ = name;
    }
}

void TThread::Synchronize(TThread* /*thread*/, const std::function<void()>& method) {
    if (IsMainThread()) {
        method();
        return;
    }
    Queues& q = TheQueues();
    SyncCall call{&method, false, nullptr};
    {
        std::lock_guard lock(q.Mutex);
        q.Sync.push_back(&call);
    }
    q.Wake.notify_all();
    Backend().WakeMainThread();
    std::unique_lock lock(q.Mutex);
    q.Done.wait(lock, [&] { return call.Done; });
    if (call.Error)
        std::rethrow_exception(call.Error);
}

TThread* TThread::CurrentThread() {
    return currentThread;
}

} // namespace ui
