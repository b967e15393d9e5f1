#pragma once

#include "ui/graphics.h"
#include "ui/types.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <vector>

namespace ui_qt {

QColor ToQColor(ui::TColor color);
QString ToQString(const std::string& text);
std::string FromQString(const QString& text);
// The text's line breaks (ui::SplitTextLines) as Qt's line feeds.
QString ToDisplayLines(const std::string& text);

// An installed face that stands in for a design face: its family, the width it is drawn at
// (percent) and its hinting.
struct FaceChoice {
    const char* Family;
    int Stretch;
    QFont::HintingPreference Hinting;
};
FaceChoice FaceFor(const std::string& designName);

// The design font on an installed one (FaceFor: Tahoma on fonts-wine's Tahoma, Verdana and any
// other on DejaVu Sans) at the design pixel height (a negative height is the character height, a
// positive one the cell height). Glyphs the face lacks (Hangul, Chinese) come from fontconfig's
// fallback.
QFont ToQFont(const ui::TFont& font);
// The same on a face of the caller's choice.
QFont ToQFont(const ui::TFont& font, const FaceChoice& face);

// The files of fonts-wine's Tahoma, regular and bold: those fontconfig lists for the family, then
// those in wine/fonts of each data folder (dataDirs as XDG_DATA_DIRS gives them; its default when
// empty).
std::vector<QString> TahomaFaceFiles(const QString& dataDirs);

Qt::Alignment ToQtAlignment(ui::TAlignment alignment);
Qt::CursorShape ToQtCursor(ui::TCursor cursor);

} // namespace ui_qt
