#include "ui/qt/front_end_main.h"

#include "ui/qt/qt_backend.h"

#include <QApplication>

namespace ui_qt {

int RunWithQtFrontEnd(int argc, char** argv, const std::function<int()>& program) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvale");
    // The model's message loop decides when the program ends, not the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    QtFrontEnd frontEnd;
    return program();
}

} // namespace ui_qt
