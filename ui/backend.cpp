#include "ui/backend.h"

#include "ui/headless_backend.h"

#include <atomic>

namespace ui {

namespace {

std::atomic<TBackend*> current{nullptr};

TBackend& DefaultBackend() {
    // Never freed: controls of process-wide objects may still reach it while the process ends.
    static auto* headless = new THeadlessBackend();
    return *headless;
}

} // namespace

TBackend& Backend() {
    TBackend* backend = current.load();
    return backend != nullptr ? *backend : DefaultBackend();
}

void SetBackend(TBackend* backend) {
    current = backend;
}

} // namespace ui
