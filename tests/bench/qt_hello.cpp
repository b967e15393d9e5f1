// The reference for start-up in the GUI benchmark: a Qt Widgets window with one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("Hello, world");
    label.resize(320, 120);
    label.show();
    return QApplication::exec();
}
