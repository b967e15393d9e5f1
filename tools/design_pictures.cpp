/*
 * Turns a text list into pictures. ReadDesignPictures parses and checks the lines, and
 * DrawDesignPicture then picks a drawing function for each entry by searching for key words,
 * falling back to a plain tile when none matches.
 */
#include "design_pictures.h"

#include "glyph_pictures.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <functional>

namespace assets {
namespace {

struct SubjectDrawing {
    QStringList Words; // every word must appear in the subject
    std::function<QImage(QSize)> Draw;
};

// First match wins, so the narrower subjects come first.
const std::vector<SubjectDrawing>& SubjectTable() {
    // Order decides between overlapping words: "scale dots" contains both "dot" and "scale" and
    // gets the dots because that row stands first. An entry with an empty word list would match
    // everything.
    static const std::vector<SubjectDrawing> table = {
        {{"logo"}, DrawLogo},
        {{"dot"}, DrawScaleDots},
        {{"scale"}, DrawScaleMarks},
        {{"dash"}, DrawDashedLine},
        {{"line"}, DrawDashedLine},
        {{"folder"}, DrawFolderGlyph},
        {{"plus"}, DrawPlusGlyph},
        {{"minus"}, DrawMinusGlyph},
        {{"speaker"}, [](QSize s) { return DrawSoundGlyph(s, false); }},
        {{"sound"}, [](QSize s) { return DrawSoundGlyph(s, false); }},
    };
    return table;
}

} // namespace

std::optional<std::vector<DesignPicture>> ReadDesignPictures(const QString& manifestPath, QString& error) {
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = "cannot read " + manifestPath;
        return std::nullopt;
    }
    std::vector<DesignPicture> pictures;
    QTextStream in(&file);
    int lineNumber = 0;
    static const QRegularExpression blanks("\\s+");
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Counted before blank lines and '#' lines are skipped, so the number in an error message
        // matches the line in the file.
        ++lineNumber;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList fields = line.split(blanks);
        bool wOk = false, hOk = false;
        const int w = fields.size() >= 3 ? fields[1].toInt(&wOk) : 0;
        const int h = fields.size() >= 3 ? fields[2].toInt(&hOk) : 0;
        // With fewer than three fields both flags stay false, so a short line is rejected here
        // too. The path must not start with '/' or contain "..", since it is later joined to the
        // run folder.
        if (!wOk || !hOk || w <= 0 || h <= 0 || fields[0].contains("..") || fields[0].startsWith('/')) {
            error = QString("%1:%2: expected <relative path> <width> <height> <subject>")
                        .arg(manifestPath)
                        .arg(lineNumber);
            return std::nullopt;
        }
        // The subject may be missing: three fields give an empty string.
        pictures.push_back({fields[0], QSize(w, h), fields.mid(3).join(' ')});
    }
    return pictures;
}

QImage DrawDesignPicture(const DesignPicture& picture) {
    // The path is searched along with the subject, so "image/plus.png" without a subject still
    // draws the plus glyph.
    const QString subject = picture.Subject.toLower() + " " + picture.Path.toLower();
    for (const auto& entry : SubjectTable()) {
        const bool all = std::all_of(entry.Words.begin(), entry.Words.end(),
                                     [&](const QString& w) { return subject.contains(w); });
        if (all)
            return entry.Draw(picture.Size);
    }
    return DrawPlainTile(picture.Size);
}

} // namespace assets
