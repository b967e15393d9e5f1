#include "ui/qt/skin_painter.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui_qt::skin {
namespace {

// One tile of grain, drawn once: rows of slightly lighter and darker streaks. Written straight
// into the rows: a pixel at a time through QColor it took most of the first paint's metal.
const QImage& GrainTile() {
    static const QImage tile = [] {
        QImage image(1024, 64, QImage::Format_ARGB32);
        QRandomGenerator random(0x0A1u); // fixed seed: the same grain on every run and screenshot
        const int width = image.width();
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Streaks wrap around the row, so tiles meet without a seam.
            const int start = int(random.bounded(width));
            int done = 0;
            while (done < width) {
                const int run = 12 + int(random.bounded(60));
                const int delta = int(random.bounded(11)) - 5;
                const QRgb c = delta >= 0 ? qRgba(255, 255, 255, delta * 7) : qRgba(0, 0, 0, -delta * 3);
                for (int i = 0; i < run && done < width; ++i, ++done)
                    row[(start + done) % width] = c;
            }
        }
        return image;
    }();
    return tile;
}

// Rows per fill: Qt's raster engine hands a fill of many more rows to its thread pool, whose
// threads then wake for every large paint; bands this high stay on the painting thread and come
// out the same, row by row.
constexpr int BandRows = 64;

template <class Fill> void InBands(const QRect& r, Fill fill) {
    for (int y = 0; y < r.height(); y += BandRows)
        fill(QRect(r.left(), r.top() + y, r.width(), std::min(BandRows, r.height() - y)), y);
}

} // namespace

void FillMetal(QPainter& p, const QRect& r, const QColor& tint) {
    if (r.isEmpty())
        return;
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, tint.lighter(104));
    shade.setColorAt(1, tint.darker(103));
    InBands(r, [&](const QRect& band, int) { p.fillRect(band, shade); });
    p.save();
    p.setBrushOrigin(0, 0);
    const QBrush grain(GrainTile());
    InBands(r, [&](const QRect& band, int) { p.fillRect(band, grain); });
    p.restore();
}

namespace {

// Metal kept as opaque pixmaps in the screen's format, one per size, tint, row and pixel ratio.
// A pixmap not drawn for a few seconds goes, so a steady screen holds none of them.
struct KeptMetal {
    QPixmap Pixmap;
    std::chrono::steady_clock::time_point LastUse;
};
using MetalKey = std::tuple<int, int, QRgb, int, qreal>;
constexpr std::chrono::seconds KeepFor{3};

std::map<MetalKey, KeptMetal>& Kept() {
    static std::map<MetalKey, KeptMetal> kept;
    // The pixmaps go while the application is still there.
    static const bool cleared = [] {
        qAddPostRoutine([] { Kept().clear(); });
        return true;
    }();
    (void)cleared;
    return kept;
}

void SweepLater() {
    static bool armed = false;
    if (armed || QCoreApplication::instance() == nullptr)
        return;
    armed = true;
    QTimer::singleShot(KeepFor, qApp, [] {
        armed = false;
        const auto now = std::chrono::steady_clock::now();
        const auto gone =
            std::erase_if(Kept(), [&](const auto& entry) { return now - entry.second.LastUse >= KeepFor; });
#if defined(__GLIBC__)
        // The allocator keeps freed blocks of this size for later; a screen that stays as it is
        // needs none, so they go back to the system.
        if (gone > 0)
            malloc_trim(0);
#endif
        if (!Kept().empty())
            SweepLater();
    });
}

QPixmap DrawnMetal(QSize size, const QColor& tint, int row, qreal ratio) {
    const QSize pixels = size * ratio;
    QImage drawn(pixels.width(), row + pixels.height(), QPixmap(1, 1).toImage().format());
    drawn.setDevicePixelRatio(ratio);
    QPainter painter(&drawn);
    painter.translate(0, row / ratio);
    FillMetal(painter, QRect(QPoint(0, 0), size), tint);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(drawn.copy(0, row, pixels.width(), pixels.height()));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

void DrawKeptMetal(QPainter& p, const QRect& r, const QColor& tint) {
    if (r.isEmpty())
        return;
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The gradient's rounding follows the device row it lands on, so the pixmap is drawn at the
    // widget's own height in its window and comes out as the direct fill would.
    const int row = std::max(0, qRound(p.deviceTransform().dy()));
    KeptMetal& kept = Kept()[MetalKey{r.width(), r.height(), tint.rgba(), row, ratio}];
    if (kept.Pixmap.isNull())
        kept.Pixmap = DrawnMetal(r.size(), tint, row, ratio);
    kept.LastUse = std::chrono::steady_clock::now();
    SweepLater();
    const QPixmap& pixmap = kept.Pixmap;
    InBands(r, [&](const QRect& band, int y) {
        p.drawPixmap(band, pixmap,
                     QRectF(0, y * ratio, band.width() * ratio, band.height() * ratio).toAlignedRect());
    });
}

void DrawEdge(QPainter& p, const QRect& r, ui::TBevelCut cut, int width) {
    if (cut == ui::bvNone || cut == ui::bvSpace || r.isEmpty())
        return;
    const QColor topLeft = cut == ui::bvRaised ? Light : Shadow;
    const QColor bottomRight = cut == ui::bvRaised ? Shadow : Light;
    for (int i = 0; i < width; ++i) {
        const QRect e = r.adjusted(i, i, -i, -i);
        p.fillRect(QRect(e.left(), e.top(), e.width(), 1), topLeft);
        p.fillRect(QRect(e.left(), e.top(), 1, e.height()), topLeft);
        p.fillRect(QRect(e.left(), e.bottom(), e.width(), 1), bottomRight);
        p.fillRect(QRect(e.right(), e.top(), 1, e.height()), bottomRight);
    }
}

void DrawTileFrame(QPainter& p, const QRect& r, ui::TBevelCut outer) {
    const bool lowered = outer == ui::bvLowered;
    DrawEdge(p, r, lowered ? ui::bvLowered : ui::bvRaised);
    DrawEdge(p, r.adjusted(1, 1, -1, -1), lowered ? ui::bvRaised : ui::bvLowered);
}

void DrawSingleBorder(QPainter& p, const QRect& r) {
    p.save();
    p.setPen(DarkShadow);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

void DrawButtonFace(QPainter& p, const QRect& r, bool pressed, bool hover, bool enabled) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    const QColor top =
        pressed ? QColor(196, 201, 208) : (hover ? QColor(250, 251, 253) : QColor(242, 244, 247));
    const QColor bottom = pressed ? QColor(222, 226, 231) : QColor(202, 207, 214);
    face.setColorAt(0, top);
    face.setColorAt(0.5, top.darker(102));
    face.setColorAt(1, bottom);
    p.setBrush(face);
    p.setPen(enabled ? QColor(120, 127, 136) : QColor(170, 174, 180));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.restore();
}

void DrawField(QPainter& p, const QRect& r, const QColor& fill) {
    p.fillRect(r, fill);
    DrawEdge(p, r, ui::bvLowered);
}

} // namespace ui_qt::skin
