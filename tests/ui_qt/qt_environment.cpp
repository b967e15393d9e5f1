/*
 * Starts the offscreen Qt application and front end shared by the tests, and gives them
 * event-driven waiting and widget lookup.
 */
#include "qt_environment.h"

#include <QDir>
#include <QThread>

void QtEnvironment::SetUp() {
    // Must come before the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setQuitOnLastWindowClosed(false);
    frontEnd_ = std::make_unique<ui_qt::QtFrontEnd>();
    QDir::setCurrent(ORVALE_RUN_DIR);
}

void QtEnvironment::TearDown() {
    // The front end goes first, while the application still exists.
    frontEnd_.reset();
    app_.reset();
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        // Checked after the condition, so a condition that already holds succeeds even with a zero
        // timeout.
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

QWidget* WidgetOf(const ui::TControl& control) {
    const ui_qt::ControlPeer* peer = ui_qt::ControlPeer::Of(control);
    return peer ? peer->Widget() : nullptr;
}

namespace {
const auto* const environment = testing::AddGlobalTestEnvironment(new QtEnvironment);
}
