/*
 * Paints aligned text from a kept QTextLayout. Draw compares its arguments with those of the last
 * layout and calls Layout only when one differs or Release has dropped the lines. Layout breaks
 * the text into lines and records their bounds. The lines are laid out left-aligned from the top,
 * and the alignment offsets are added while painting.
 */
#include "ui/qt/kept_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace ui_qt {

void KeptText::Draw(QPainter& p, const QPaintDevice* device, const QRect& r, int flags, const QFont& font,
                    const QString& text) {
    // Only the size of the rectangle counts: the layout is relative to its corner, so moved text
    // is drawn from the same lines.
    if (!layout_ || text != text_ || font != font_ || r.size() != rect_.size() || flags != flags_ ||
        device != device_) {
        text_ = text;
        font_ = font;
        rect_ = r;
        flags_ = flags;
        Layout(device);
    }
    if (text_.isEmpty())
        return; // drawText prints nothing either
    const qreal yoff = bounds_.y();
    const bool clip = !QRectF(QPointF(0, 0), QSizeF(r.size()))
                           .contains(QRectF(bounds_.x(), yoff, bounds_.width(), bounds_.height()));
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        qreal xoff = 0;
        if (flags_ & Qt::AlignRight)
            xoff = r.width() - line.horizontalAdvance();
        else if (flags_ & Qt::AlignHCenter)
            xoff = (r.width() - line.horizontalAdvance()) / 2;
        line.draw(&p, QPointF(r.x() + xoff, r.y() + yoff));
    }
    if (clip)
        p.restore();
}

void KeptText::Layout(const QPaintDevice* device) {
    device_ = device;
    // The replacements go into a copy: made in text_, they would let text with a line break differ
    // from the argument at each Draw and be laid out anew.
    QString text = text_;
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    const QFont font(font_, device);
    const QFontMetricsF metrics(font);
    layout_ = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft); // each line is placed below
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    qreal height = 0, width = 0;
    if (text.isEmpty()) {
        height = metrics.height();
    } else {
        const qreal lineWidth = (flags_ & Qt::TextWordWrap) ? std::max<qreal>(0, rect_.width()) : 0x01000000;
        const qreal leading = metrics.leading();
        height = -leading;
        layout_->beginLayout();
        while (true) {
            QTextLine line = layout_->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(lineWidth);
            height += leading;
            height = std::ceil(height); // lines on whole pixels
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            width = std::max(width, line.naturalTextWidth());
            // The line that reaches the bottom edge is the last one laid out. With lines of 15 in
            // a height of 20, two lines make 30; centring then gives a yoff of -5, and Draw clips.
            if (height >= rect_.height())
                break;
        }
        layout_->endLayout();
    }
    qreal yoff = 0, xoff = 0;
    if (flags_ & Qt::AlignBottom)
        yoff = rect_.height() - height;
    else if (flags_ & Qt::AlignVCenter)
        yoff = (rect_.height() - height) / 2;
    if (flags_ & Qt::AlignRight)
        xoff = rect_.width() - width;
    else if (flags_ & Qt::AlignHCenter)
        xoff = (rect_.width() - width) / 2;
    bounds_ = QRectF(xoff, yoff, width, height);
}

} // namespace ui_qt
