#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace assets {

// Background of the bitmap glyphs: the toolkit treats the colour of a bitmap's bottom-left pixel as
// transparent, so every glyph is drawn on this one key colour.
inline const QColor GlyphKeyColour{255, 0, 255};

// A transparent canvas to draw a glyph on, and the drawn glyph put on the key colour.
QImage NewGlyphCanvas(QSize size);
QImage ToKeyedGlyph(const QImage& drawn);

QImage DrawSoundGlyph(QSize size, bool soundOn);
QImage DrawFolderGlyph(QSize size);
QImage DrawPlusGlyph(QSize size);
QImage DrawMinusGlyph(QSize size);

// A column of dots, one per tenth of a volt of the 350-pixel scale, bigger at whole volts.
QImage DrawScaleDots(QSize size);
// A vertical scale: long marks at 1, 2 and 3 volts, short ones at the tenths between them.
QImage DrawScaleMarks(QSize size);
// A dashed magenta line across the picture.
QImage DrawDashedLine(QSize size);
// The brand's emblem and wordmark.
QImage DrawLogo(QSize size);
// A neutral framed tile for a picture whose subject no drawing knows.
QImage DrawPlainTile(QSize size);

} // namespace assets
