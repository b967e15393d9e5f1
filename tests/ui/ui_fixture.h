/*
 * Installs a headless back end around each UI test and makes geometry readable in failure
 * messages. GoogleTest finds the PrintTo overloads by argument-dependent lookup, so they must stay
 * in the namespace of their types.
 */
#pragma once

#include "ui/backend.h"
#include "ui/controls.h"
#include "ui/headless_backend.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ui {
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}
inline void PrintTo(const TSize& s, std::ostream* os) {
    *os << s.Width << " x " << s.Height;
}
inline void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ")";
}
} // namespace ui

// Every test gets a fresh headless back end and a clean application object.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::SetBackend(&backend);
        ui::Application.ResetState();
    }
    void TearDown() override {
        ui::Application.ResetState();
        // Runs calls still queued before the back end is detached.
        backend.PumpQueued();
        ui::SetBackend(nullptr);
    }

    ui::THeadlessBackend backend;
};
