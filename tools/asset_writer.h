#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace assets {

// Saves a picture in the format its file name ends with (bmp, png, jpg), making its folder.
bool SavePicture(const QImage& picture, const QString& path);

// Draws every picture, the alarm sound and the manual into runDir. The picture list of the window
// definitions is optional: a missing file only leaves those pictures out. Returns false and fills
// errors when something could not be written.
bool WriteAllAssets(const QString& runDir, const QString& manifestPath, QStringList& errors);

} // namespace assets
