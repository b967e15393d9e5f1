#pragma once

#include "ui/graphics.h"
#include "ui/types.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

namespace ui_qt {

QColor ToQColor(ui::TColor color);
QString ToQString(const std::string& text);
std::string FromQString(const QString& text);
// The text's line breaks (ui::SplitTextLines) as Qt's line feeds.
QString ToDisplayLines(const std::string& text);

// The design font on an installed one: Tahoma on DejaVu Sans Condensed, Verdana and any other on
// DejaVu Sans, at the design pixel height (a negative height is the character height, a positive
// one the cell height). Glyphs the face lacks (Hangul, Chinese) come from fontconfig's fallback.
QFont ToQFont(const ui::TFont& font);

Qt::Alignment ToQtAlignment(ui::TAlignment alignment);
Qt::CursorShape ToQtCursor(ui::TCursor cursor);

} // namespace ui_qt
