#include "ui/qt/front_end_main.h"

#include "ui/application.h"
#include "ui/qt/control_peer.h"
#include "ui/qt/qt_backend.h"

#include <QApplication>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <thread>

namespace ui_qt {
namespace {

// Tooling for pictures of the running program: with ORVALE_SCREENSHOT=<file.png> the main window
// is grabbed once it has been up for ORVALE_SCREENSHOT_DELAY ms (1500 unless set), and the
// program then ends.
void ArmScreenshot() {
    const QString path = qEnvironmentVariable("ORVALE_SCREENSHOT");
    if (path.isEmpty())
        return;
    bool ok = false;
    int delay = qEnvironmentVariableIntValue("ORVALE_SCREENSHOT_DELAY", &ok);
    if (!ok || delay < 0)
        delay = 1500;
    QTimer::singleShot(delay, qApp, [path] {
        const ui::TCustomForm* main = ui::Application.MainForm();
        QWidget* window = main ? ControlPeer::ChildHost(*main) : nullptr;
        if (!window || !window->grab().save(path))
            std::fprintf(stderr, "orvale: no picture of the main window written to %s\n", qPrintable(path));
        ui::Application.Terminate();
    });
}

// The program runs on the front end: between the front end's start and the program's return.
std::atomic<bool> programRunning{false};
// The status with which the toolkit ends the process when its display connection breaks.
constexpr int LostDisplayStatus = 1;

// The toolkit ends the process with exit() from inside the program's loop when its display
// connection breaks. The program's own exit hooks, registered later, have run by now (the line's
// part of its end); what is left would take the windows and the toolkit down against a display
// that is gone, from the static application object's destructor on. The process ends here instead.
void EndAtExitInsideProgram() {
    if (programRunning) {
        std::fflush(nullptr);
        std::_Exit(LostDisplayStatus);
    }
}

} // namespace

int RunWithQtFrontEnd(int argc, char** argv, const std::function<int()>& program) {
    // Fontconfig reads its configuration and caches while Qt connects to the display: both take
    // several milliseconds of the start, and the first window needs the fonts.
    std::thread fontConfiguration([] { FcInit(); });
    // The window's updates are small and come at the polling pace. Through shared memory each one
    // first waits a round trip for the X server to finish reading the last, which stalls the poll;
    // sent over the connection they cost less. A value set outside is left as it is.
    const bool ownNoShm = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (ownNoShm)
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    // Read as the display connection is made; the viewer and browser the program starts choose
    // for themselves.
    if (ownNoShm)
        qunsetenv("QT_XCB_NO_MITSHM");
    fontConfiguration.join();
    QApplication::setApplicationName("Orvale");
    // The model's message loop decides when the program ends, not the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    QtFrontEnd frontEnd;
    ArmScreenshot();
    static const bool hooked = std::atexit(EndAtExitInsideProgram) == 0;
    programRunning = hooked;
    const int result = program();
    programRunning = false;
    // As the toolkit's run-time does once the program entry has returned: the application object
    // frees its windows while it and the window system are still whole.
    ui::Application.DestroyComponents();
    return result;
}

} // namespace ui_qt
