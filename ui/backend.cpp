/*
 * Hands out the current back end from an atomic pointer, or the default while that is null.
 */
#include "ui/backend.h"

#include <atomic>

namespace ui {

namespace {

std::atomic<TBackend*> current{nullptr};

} // namespace

TBackend& Backend() {
    TBackend* backend = current.load();
    return backend != nullptr ? *backend : DefaultBackend();
}

void SetBackend(TBackend* backend) {
    current = backend;
}

} // namespace ui
