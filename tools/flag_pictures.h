#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace assets {

// A flag glyph of the language panel's button: its file under the run folder and its picture.
struct FlagGlyph {
    QString FileName;
    QImage Picture;
};

// The eight flag glyphs, 28 by 28, on the key colour that the toolkit shows as transparent.
std::vector<FlagGlyph> DrawFlagGlyphs();

} // namespace assets
