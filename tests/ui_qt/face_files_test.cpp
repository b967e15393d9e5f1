#include "ui/qt/qt_conversions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace {

bool Holds(const std::vector<QString>& files, const QString& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}

void Touch(const QString& file) {
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
}

} // namespace

// fonts-wine's folder is found under each data folder, in the order the list gives them; a missing
// folder or face is no error.
TEST(TahomaFaceFiles, FoundInWineFontsOfEachDataFolderInOrder) {
    QTemporaryDir first;
    QTemporaryDir second;
    Touch(first.path() + "/wine/fonts/tahoma.ttf");
    Touch(first.path() + "/wine/fonts/tahomabd.ttf");
    Touch(second.path() + "/wine/fonts/tahoma.ttf");

    const auto files = ui_qt::TahomaFaceFiles(first.path() + ":/no/such/folder:" + second.path());
    std::vector<QString> ours;
    std::copy_if(files.begin(), files.end(), std::back_inserter(ours), [&](const QString& file) {
        return file.startsWith(first.path()) || file.startsWith(second.path());
    });
    EXPECT_EQ(ours, (std::vector<QString>{first.path() + "/wine/fonts/tahoma.ttf",
                                          first.path() + "/wine/fonts/tahomabd.ttf",
                                          second.path() + "/wine/fonts/tahoma.ttf"}));
    EXPECT_FALSE(std::any_of(files.begin(), files.end(), [](const QString& file) { return file.startsWith("/no/"); }));
}

// Without XDG_DATA_DIRS the default data folders hold where Debian's fonts-wine puts the face.
TEST(TahomaFaceFiles, DefaultDataFoldersHoldDebiansPackage) {
    const QString debian = "/usr/share/wine/fonts/tahoma.ttf";
    if (!QFile::exists(debian))
        GTEST_SKIP() << "fonts-wine is not installed";
    EXPECT_TRUE(Holds(ui_qt::TahomaFaceFiles(QString()), debian));
}
