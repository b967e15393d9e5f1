#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace assets {

// One line of the window definitions' picture list: "<relative path> <width> <height> <subject>".
struct DesignPicture {
    QString Path;
    QSize Size;
    QString Subject;
};

// Reads the list; blank lines and lines starting with '#' are skipped. A malformed line is an error.
std::optional<std::vector<DesignPicture>> ReadDesignPictures(const QString& manifestPath, QString& error);

// Draws the picture its subject names (logo, folder, plus, minus, loudspeaker, scale dots, scale
// marks, dashed line), at exactly its size.
QImage DrawDesignPicture(const DesignPicture& picture);

} // namespace assets
