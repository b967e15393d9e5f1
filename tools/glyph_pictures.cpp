/*
 * Draws the tools' small pictures with QPainter at whatever size the caller asks for. The sound,
 * folder and sign glyphs start on a transparent canvas and end in ToKeyedGlyph, which turns soft
 * edges into a hard choice between ink and key colour. The scale pictures and the dashed line keep
 * their alpha channel instead, and the logo and the plain tile fill their whole background. Shapes
 * are mostly given as fractions of the size, with lower limits on pen widths so that lines stay
 * visible in small pictures.
 */
#include "glyph_pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace assets {
namespace {

// Drawn on transparent first, then put on the key colour with a hard edge, so that no pixel blends
// with the key colour (the toolkit would show such pixels as a pink fringe).
QImage OnKeyColourImpl(const QImage& drawn) {
    // RGB32 has no alpha channel, so each pixel has to be decided here.
    QImage keyed(drawn.size(), QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            // pixelColor gives the colour without its alpha multiplied in, so an edge pixel that
            // is 60 percent covered becomes full ink, not a darker shade. Alpha 128 still counts
            // as ink, 127 becomes the key colour.
            const QColor c = drawn.pixelColor(x, y);
            keyed.setPixelColor(x, y,
                                c.alpha() >= 128 ? QColor(c.red(), c.green(), c.blue()) : GlyphKeyColour);
        }
    return keyed;
}

QImage Transparent(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the fill is needed before anything is drawn.
    image.fill(Qt::transparent);
    return image;
}

// Fills the part from 0.12 to 0.52 of s across, which leaves the right side free for the waves or
// the cross. It changes pen and brush, so the caller sets its own afterwards.
void DrawSpeaker(QPainter& p, double s) {
    QPainterPath body;
    body.moveTo(0.12 * s, 0.38 * s);
    body.lineTo(0.3 * s, 0.38 * s);
    body.lineTo(0.52 * s, 0.18 * s);
    body.lineTo(0.52 * s, 0.82 * s);
    body.lineTo(0.3 * s, 0.62 * s);
    body.lineTo(0.12 * s, 0.62 * s);
    body.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 48), std::max(1.0, s * 0.04)));
    p.setBrush(QColor(96, 104, 118));
    p.drawPath(body);
}

} // namespace

QImage NewGlyphCanvas(QSize size) {
    return Transparent(size);
}

QImage ToKeyedGlyph(const QImage& drawn) {
    return OnKeyColourImpl(drawn);
}

QImage DrawSoundGlyph(QSize size, bool soundOn) {
    QImage image = Transparent(size);
    // The shorter side sets the scale, so the speaker is not stretched; in an oblong picture it
    // stays at the top left.
    const double s = std::min(size.width(), size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSpeaker(p, s);
    if (soundOn) {
        p.setPen(QPen(QColor(0, 120, 40), std::max(1.5, s * 0.07), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (double r : {0.16, 0.3}) {
            // Both arcs are centred on the speaker's mouth at (0.52 s, 0.5 s). The span runs from
            // 45 degrees below the right-hand direction to 45 above it, in sixteenths of a degree.
            const QRectF arc(0.52 * s - r * s, 0.5 * s - r * s, 2 * r * s, 2 * r * s);
            p.drawArc(arc, -45 * 16, 90 * 16);
        }
    } else {
        p.setPen(QPen(QColor(200, 20, 20), std::max(1.5, s * 0.08), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.62 * s, 0.34 * s), QPointF(0.9 * s, 0.66 * s));
        p.drawLine(QPointF(0.62 * s, 0.66 * s), QPointF(0.9 * s, 0.34 * s));
    }
    // Locals are destroyed after the return expression, so without this the painter would still be
    // active while the image is read.
    p.end();
    return ToKeyedGlyph(image);
}

QImage DrawFolderGlyph(QSize size) {
    QImage image = Transparent(size);
    // Unlike the speaker, the folder scales width and height separately and stretches with the
    // picture.
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 84, 20), std::max(1.0, w * 0.03)));
    p.setBrush(QColor(214, 168, 64));
    QPainterPath back;
    back.moveTo(0.08 * w, 0.22 * h);
    back.lineTo(0.38 * w, 0.22 * h);
    back.lineTo(0.46 * w, 0.32 * h);
    back.lineTo(0.9 * w, 0.32 * h);
    back.lineTo(0.9 * w, 0.82 * h);
    back.lineTo(0.08 * w, 0.82 * h);
    back.closeSubpath();
    p.drawPath(back);
    // The open front leaf, tilted forward.
    QLinearGradient leaf(0, 0.4 * h, 0, 0.82 * h);
    leaf.setColorAt(0, QColor(250, 214, 110));
    leaf.setColorAt(1, QColor(228, 180, 70));
    // Only the brush changes; the outline pen of the back leaf serves the front one too, which is
    // drawn second to cover it.
    p.setBrush(leaf);
    QPainterPath front;
    front.moveTo(0.2 * w, 0.44 * h);
    front.lineTo(0.96 * w, 0.44 * h);
    front.lineTo(0.86 * w, 0.82 * h);
    front.lineTo(0.08 * w, 0.82 * h);
    front.closeSubpath();
    p.drawPath(front);
    p.end();
    return ToKeyedGlyph(image);
}

namespace {

// The minus sign's bar, and with the upright one the plus sign.
QImage DrawSignGlyph(QSize size, bool upright) {
    QImage image = Transparent(size);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    // No antialiasing is set, so a pixel is either full ink or untouched. Both bars are centred:
    // 0.42 plus half of 0.16 is 0.5.
    p.fillRect(QRectF(0.2 * w, 0.42 * h, 0.6 * w, 0.16 * h), QColor(30, 30, 30));
    if (upright) {
        p.fillRect(QRectF(0.42 * w, 0.2 * h, 0.16 * w, 0.6 * h), QColor(30, 30, 30));
    }
    p.end();
    return ToKeyedGlyph(image);
}

} // namespace

QImage DrawPlusGlyph(QSize size) {
    return DrawSignGlyph(size, true);
}

QImage DrawMinusGlyph(QSize size) {
    return DrawSignGlyph(size, false);
}

QImage DrawScaleDots(QSize size) {
    QImage image = Transparent(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The spacing is fixed, about 11.67 pixels, and does not follow the size. In a picture much
    // lower than 350 the upper dots would pile up at the top edge.
    const double pixelsPerTenth = 350.0 / 30.0;
    const double cx = size.width() / 2.0;
    for (int tenth = 0; tenth <= 30; ++tenth) {
        // Counts up from the bottom and keeps the dots inside. At height 350, tenth 0 moves from
        // 349 to 348.5, tenth 10 lies at 232.33 and tenth 30 moves from -1 to 1.5. The height must
        // be at least 3, or the clamp's bounds would cross.
        const double y = std::clamp(size.height() - 1 - tenth * pixelsPerTenth, 1.5, size.height() - 1.5);
        const double r = tenth % 10 == 0 ? std::min(3.0, cx) : (tenth % 5 == 0 ? 2.0 : 1.2);
        p.drawEllipse(QPointF(cx, y), r, r);
    }
    p.end();
    return image;
}

QImage DrawScaleMarks(QSize size) {
    QImage image = Transparent(size);
    QPainter p(&image);
    const int w = size.width(), h = size.height();
    // Here the spacing follows the height, so 30 tenths span any picture.
    const double pixelsPerTenth = h / 30.0;
    const QColor ink(20, 20, 20);
    p.fillRect(QRect(w - 3, 0, 2, h), ink);
    for (int tenth = 0; tenth <= 30; ++tenth) {
        // The limits leave a row on either side for the three-pixel marks: at height 350, tenth 0
        // lands on 348 and fills rows 347 to 349. The height must be at least 3.
        const int y = std::clamp(static_cast<int>(std::lround(h - 1 - tenth * pixelsPerTenth)), 1, h - 2);
        const bool whole = tenth % 10 == 0;
        // At width 20 the marks are 16, 10 or 5 pixels long for whole, half and other tenths. All
        // end at the upright bar.
        const int len = whole ? w - 4 : (tenth % 5 == 0 ? w / 2 : w / 4);
        p.fillRect(QRect(w - 3 - len, y - (whole ? 1 : 0), len, whole ? 3 : 1), ink);
    }
    p.end();
    return image;
}

QImage DrawDashedLine(QSize size) {
    QImage image = Transparent(size);
    QPainter p(&image);
    const QColor magenta(255, 0, 255);
    // Five pixels of ink, three of gap; at width 20 the last dash is cut to four. The ink equals
    // GlyphKeyColour, so this picture relies on its alpha and must not go through ToKeyedGlyph.
    for (int x = 0; x < size.width(); x += 8)
        p.fillRect(QRect(x, 0, 5, size.height()), magenta);
    p.end();
    return image;
}

QImage DrawLogo(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const double w = size.width(), h = size.height();
    // Wide pictures put the wordmark beside the emblem, squarer ones under it.
    const bool wide = w >= 2.5 * h;
    const double e = wide ? h * 0.8 : h * 0.55;
    const QRectF emblem = wide ? QRectF(h * 0.1, h * 0.1, e, e) : QRectF((w - e) / 2, h * 0.06, e, e);
    // For 250 by 100 the emblem spans 10 to 90 and the text 102 to 242, which leaves a margin of
    // 8.
    const QRectF text = wide ? QRectF(emblem.right() + h * 0.12, 0, w - emblem.right() - h * 0.2, h)
                             : QRectF(w * 0.04, emblem.bottom(), w * 0.92, h - emblem.bottom());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Emblem: two posts with the beams of a watched zone between them.
    QLinearGradient metal(emblem.topLeft(), emblem.bottomLeft());
    metal.setColorAt(0, QColor(0, 92, 168));
    metal.setColorAt(1, QColor(0, 52, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawRoundedRect(emblem, e * 0.18, e * 0.18);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(emblem.left() + e * 0.14, emblem.top() + e * 0.2, e * 0.1, e * 0.6));
    p.drawRect(QRectF(emblem.left() + e * 0.76, emblem.top() + e * 0.2, e * 0.1, e * 0.6));
    p.setPen(QPen(QColor(255, 196, 0), std::max(1.0, e * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The box spans exactly the gap between the posts, 0.24 to 0.76 of e. The arcs leave out 20
    // degrees on either side of the horizontal, so they stay apart at the posts.
    const QRectF beams(emblem.left() + e * 0.24, emblem.top() + e * 0.3, e * 0.52, e * 0.4);
    p.drawArc(beams, 20 * 16, 140 * 16);
    p.drawArc(beams, 200 * 16, 140 * 16);
    // Wordmark, as large as fits.
    QFont font("DejaVu Sans");
    font.setBold(true);
    int pixels = std::max(6, static_cast<int>(text.height() * (wide ? 0.55 : 0.75)));
    const QString word = "ORVALE";
    // Shrinks by one pixel until the word fits. Size 6 is the floor and is taken unmeasured, so in
    // a very narrow picture the word may still be too wide.
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(word) <= text.width())
            break;
    }
    // Needed when the loop ends at 6 or does not run at all, since the font then lacks the final
    // size.
    font.setPixelSize(pixels);
    p.setFont(font);
    p.setPen(QColor(0, 60, 122));
    p.drawText(text, Qt::AlignVCenter | (wide ? Qt::AlignLeft : Qt::AlignHCenter), word);
    p.end();
    return image;
}

QImage DrawPlainTile(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(226, 228, 232));
    QPainter p(&image);
    p.setPen(QColor(150, 154, 160));
    // A one-pixel pen paints one pixel beyond the rectangle's width and height, hence the minus
    // one to keep the right and bottom edges visible.
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    p.end();
    return image;
}

} // namespace assets
