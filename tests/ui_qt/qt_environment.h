#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "ui/control.h"
#include "ui/qt/control_peer.h"
#include "ui/qt/qt_backend.h"

// The Qt application and the front end for every test of this binary, run in the run folder where
// the drawn pictures lie.
class QtEnvironment : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    int argc_ = 1;
    char name_[16] = "ui_qt_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<ui_qt::QtFrontEnd> frontEnd_;
};

// Handles Qt's events until the condition holds or the time is up; returns the condition.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// The widget that mirrors a control (null when it has none).
QWidget* WidgetOf(const ui::TControl& control);
