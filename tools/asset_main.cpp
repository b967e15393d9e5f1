// Draws the program's pictures, alarm sound and manual into the run folder.
//   orvale_assets <run folder> [picture list of the window definitions]
#include "asset_writer.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: orvale_assets <run folder> [design picture list]\n";
        return 2;
    }
    QStringList errors;
    if (!assets::WriteAllAssets(args[1], args.size() == 3 ? args[2] : QString(), errors)) {
        for (const auto& e : errors)
            err << e << "\n";
        return 1;
    }
    return 0;
}
