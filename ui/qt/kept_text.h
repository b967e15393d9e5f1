#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;
class QPaintDevice;

namespace ui_qt {

// Text drawn in a rectangle with alignment and word-wrap flags, as QPainter::drawText(rect,
// flags, text) draws it, but laid out once: the lines are kept until the text, the font, the
// rectangle or the flags change, so a repaint draws shaped glyphs and shapes nothing.
// Handles the flags LabelTextFlags gives (alignment, word wrap); the text has no tabs.
class KeptText {
public:
    void Draw(QPainter& p, const QPaintDevice* device, const QRect& r, int flags, const QFont& font,
              const QString& text);
    // Lets the lines go; the next Draw lays them out again.
    void Release() { layout_.reset(); }

private:
    void Layout(const QPaintDevice* device);

    QString text_;
    QFont font_;
    QRect rect_;
    int flags_ = 0;
    const QPaintDevice* device_ = nullptr;
    std::unique_ptr<QTextLayout> layout_;
    QRectF bounds_; // where the lines lie, relative to the rectangle
};

} // namespace ui_qt
