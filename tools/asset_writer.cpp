/*
 * Produces the asset files in the run folder: flags, sound icons, scale dots, alarm sound and
 * manual, then the pictures of the optional list. WriteAllAssets carries on after a failure and
 * collects one message per failed step, so a single run reports them together.
 */
#include "asset_writer.h"

#include "alarm_wave.h"
#include "design_pictures.h"
#include "flag_pictures.h"
#include "glyph_pictures.h"
#include "user_manual.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

namespace assets {
namespace {

// Paints a picture with an alpha channel onto white, because the RGB32 target has no transparency;
// one without alpha is just converted.
QImage Flattened(const QImage& picture, QImage::Format format) {
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(format);
    QImage flat(picture.size(), format);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, picture);
    p.end();
    return flat;
}

bool WriteBytes(const QByteArray& bytes, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write needs no check here: QSaveFile remembers a write error, and commit then
    // returns false and leaves an existing file at the path untouched.
    file.write(bytes);
    return file.commit();
}

} // namespace

bool SavePicture(const QImage& picture, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "bmp")
        return Flattened(picture, QImage::Format_RGB32).save(path, "BMP");
    if (suffix == "jpg" || suffix == "jpeg")
        return Flattened(picture, QImage::Format_RGB32).save(path, "JPG", 92);
    if (suffix == "png")
        return picture.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
    // An unknown or missing suffix counts as a failure, although the folder has already been made.
    return false;
}

bool WriteAllAssets(const QString& runDir, const QString& manifestPath, QStringList& errors) {
    const QDir dir(runDir);
    const auto save = [&](const QImage& picture, const QString& relative) {
        if (!SavePicture(picture, dir.filePath(relative)))
            errors << "cannot write " + dir.filePath(relative);
    };

    for (const auto& flag : DrawFlagGlyphs())
        save(flag.Picture, flag.FileName);
    save(DrawSoundGlyph(QSize(28, 28), true), "image/28music_on.bmp");
    save(DrawSoundGlyph(QSize(28, 28), false), "image/28music_off.bmp");
    save(DrawScaleDots(QSize(7, 351)), "image/scale_pixel_black.png");

    if (!WriteBytes(MakeAlarmWave(), dir.filePath("Alarm1.wav")))
        errors << "cannot write " + dir.filePath("Alarm1.wav");
    if (!WriteUserManual(dir.filePath("ENG.pdf")))
        errors << "cannot write " + dir.filePath("ENG.pdf");

    if (!manifestPath.isEmpty() && QFileInfo::exists(manifestPath)) {
        QString error;
        // A single malformed line yields no list at all, so none of its pictures is drawn and one
        // error is added.
        const auto pictures = ReadDesignPictures(manifestPath, error);
        if (!pictures)
            errors << error;
        else
            for (const auto& picture : *pictures)
                save(DrawDesignPicture(picture), picture.Path);
    }
    // Judges by the whole list, so the caller must pass errors in empty.
    return errors.isEmpty();
}

} // namespace assets
