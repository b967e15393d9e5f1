/*
 * Paints small flags in code and returns each as a finished bitmap paired with its file name. A
 * table pairs each name with a drawing function, and one loop gives that function a fresh
 * transparent canvas and the same flag rectangle, adds a grey frame and has the result put on the
 * key colour. The drawing functions may leave pen and brush changed, because the loop sets both
 * again before the frame.
 */
#include "flag_pictures.h"

#include "glyph_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <numbers>

namespace assets {
namespace {

using FlagDraw = std::function<void(QPainter&, const QRectF&)>;

// Shares are relative and must add up to more than zero: 1, 2, 1 over a height of 18 gives bands
// of 4.5, 9 and 4.5.
void HorizontalBands(QPainter& p, const QRectF& r, std::initializer_list<std::pair<QColor, double>> bands) {
    double total = 0;
    for (const auto& b : bands)
        total += b.second;
    double y = r.top();
    for (const auto& [colour, share] : bands) {
        const double h = r.height() * share / total;
        // A seam inside a pixel, such as y 9.5 for those shares, is half covered twice, which
        // gives about 3/4 alpha. That passes the limit of 128 in ToKeyedGlyph, so no key colour
        // shows between the bands.
        p.fillRect(QRectF(r.left(), y, r.width(), h), colour);
        y += h;
    }
}

void VerticalBands(QPainter& p, const QRectF& r, std::initializer_list<std::pair<QColor, double>> bands) {
    double total = 0;
    for (const auto& b : bands)
        total += b.second;
    double x = r.left();
    for (const auto& [colour, share] : bands) {
        const double w = r.width() * share / total;
        p.fillRect(QRectF(x, r.top(), w, r.height()), colour);
        x += w;
    }
}

QPolygonF Star(QPointF centre, double radius) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, since y grows downwards, and turns 36 degrees a step; even points
        // are the five tips, odd ones the notches between them.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double len = (i % 2 == 0) ? radius : radius * 0.4;
        star << QPointF(centre.x() + len * std::cos(a), centre.y() + len * std::sin(a));
    }
    return star;
}

void BritishFlag(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(1, 33, 105));
    p.save();
    // The thick diagonals reach past the corners. The restore below must drop this clip, or the
    // frame, which lies just outside r, would be cut away.
    p.setClipRect(r);
    p.setPen(QPen(Qt::white, r.height() * 0.2));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(QPen(QColor(200, 16, 46), r.height() * 0.08));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    const QPointF c = r.center();
    p.fillRect(QRectF(r.left(), c.y() - r.height() * 0.17, r.width(), r.height() * 0.34), Qt::white);
    // This arm's width comes from the height too, so both arms are equally thick: at height 18,
    // 6.12 of white under 3.6 of red leaves 1.26 on either side.
    p.fillRect(QRectF(c.x() - r.height() * 0.17, r.top(), r.height() * 0.34, r.height()), Qt::white);
    p.fillRect(QRectF(r.left(), c.y() - r.height() * 0.1, r.width(), r.height() * 0.2), QColor(200, 16, 46));
    p.fillRect(QRectF(c.x() - r.height() * 0.1, r.top(), r.height() * 0.2, r.height()), QColor(200, 16, 46));
    p.restore();
}

void PortugueseFlag(QPainter& p, const QRectF& r) {
    VerticalBands(p, r, {{QColor(0, 102, 0), 2}, {QColor(255, 0, 0), 3}});
    // 2 of 5 shares is 0.4 of the width, so the discs sit on the seam of the bands.
    const QPointF c(r.left() + r.width() * 0.4, r.center().y());
    p.setBrush(QColor(255, 204, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r.height() * 0.28, r.height() * 0.28);
    p.setBrush(Qt::white);
    p.drawEllipse(c, r.height() * 0.14, r.height() * 0.14);
}

void ChineseFlag(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(222, 41, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 222, 0));
    const double u = r.height() / 10.0;
    p.drawPolygon(
        Star(QPointF(r.left() + 5 * u * r.width() / r.height() * 0.66, r.top() + 2.8 * u), 2.4 * u));
    const QPointF small[] = {{10, 1.2}, {12, 3}, {12, 5.6}, {10, 7.2}};
    for (const auto& s : small)
        p.drawPolygon(Star(QPointF(r.left() + s.x() * u * 0.75, r.top() + s.y() * u), 0.8 * u));
}

void KoreanFlag(QPainter& p, const QRectF& r) {
    p.fillRect(r, Qt::white);
    const QPointF c = r.center();
    const double rad = r.height() * 0.25;
    QRectF circle(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 46, 58));
    // Pie angles are sixteenths of a degree, counter-clockwise from the right: this is the upper
    // half, the next pie the lower one.
    p.drawPie(circle, 0, 180 * 16);
    p.setBrush(QColor(0, 71, 160));
    p.drawPie(circle, 180 * 16, 180 * 16);
    p.setBrush(QColor(205, 46, 58));
    // The two half-size discs bend the straight seam into an S, so they must come after both pies.
    p.drawEllipse(QPointF(c.x() - rad / 2, c.y()), rad / 2, rad / 2);
    p.setBrush(QColor(0, 71, 160));
    p.drawEllipse(QPointF(c.x() + rad / 2, c.y()), rad / 2, rad / 2);
    p.setPen(QPen(Qt::black, std::max(1.0, r.height() * 0.06)));
    const double dx = r.width() * 0.32, dy = r.height() * 0.3, len = r.height() * 0.12;
    for (const QPointF corner : {QPointF(-dx, -dy), QPointF(dx, -dy), QPointF(-dx, dy), QPointF(dx, dy)}) {
        const QPointF m = c + corner;
        p.drawLine(QPointF(m.x() - len, m.y()), QPointF(m.x() + len, m.y()));
    }
}

const std::vector<std::pair<QString, FlagDraw>>& FlagTable() {
    // Built once, on the first call; its order is the order of the returned glyphs.
    static const std::vector<std::pair<QString, FlagDraw>> table = {
        {"image/28flag_russia.bmp",
         [](QPainter& p, const QRectF& r) {
             HorizontalBands(p, r, {{Qt::white, 1}, {QColor(0, 57, 166), 1}, {QColor(213, 43, 30), 1}});
         }},
        {"image/28flag_great_britain.bmp", BritishFlag},
        {"image/28flag_germany.bmp",
         [](QPainter& p, const QRectF& r) {
             HorizontalBands(p, r, {{Qt::black, 1}, {QColor(221, 0, 0), 1}, {QColor(255, 206, 0), 1}});
         }},
        {"image/28flag_france.bmp",
         [](QPainter& p, const QRectF& r) {
             VerticalBands(p, r, {{QColor(0, 35, 149), 1}, {Qt::white, 1}, {QColor(237, 41, 57), 1}});
         }},
        {"image/28flag_spain.bmp",
         [](QPainter& p, const QRectF& r) {
             HorizontalBands(p, r,
                             {{QColor(170, 21, 27), 1}, {QColor(241, 191, 0), 2}, {QColor(170, 21, 27), 1}});
         }},
        {"image/28flag_portugal.bmp", PortugueseFlag},
        {"image/28flag_china.bmp", ChineseFlag},
        {"image/28flag_south_korea.bmp", KoreanFlag},
    };
    return table;
}

} // namespace

std::vector<FlagGlyph> DrawFlagGlyphs() {
    std::vector<FlagGlyph> glyphs;
    for (const auto& [fileName, draw] : FlagTable()) {
        QImage picture = NewGlyphCanvas(QSize(28, 28));
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF flag(1, 5, 26, 18);
        draw(p, flag);
        // With smoothing off, the one-pixel frame covers columns 0 and 27 and rows 4 and 23,
        // exactly around the flag's columns 1 to 26 and rows 5 to 22.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, 4, 27, 19));
        p.end();
        glyphs.push_back({fileName, ToKeyedGlyph(picture)});
    }
    return glyphs;
}

} // namespace assets
