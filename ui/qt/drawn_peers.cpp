/*
 * Paints the model's drawn controls straight from their current state: the peers read the control
 * afresh in Paint() and hold a reference to it, not a copy of its values. Where a peer overrides
 * Look(), that method packs the values its picture depends on into a byte key, so Paint() and
 * Look() have to change together. Colours, fonts and button faces come from shared helpers, and
 * LabelTextFlags() turns a label's layout properties into Qt flags for both of its methods.
 * DrawnPeerKinds() at the end hands out the peer types, each tied to its model class.
 */
#include "ui/qt/drawn_peers.h"

#include "ui/bevel.h"
#include "ui/buttons.h"
#include "ui/gauge.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/paint_box.h"
#include "ui/qt/kept_text.h"
#include "ui/qt/picture_cache.h"
#include "ui/qt/qt_conversions.h"
#include "ui/qt/skin_painter.h"
#include "ui/shape.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

namespace ui_qt {
namespace {

// A disabled control gives up its own font colour for the skin's, so the colour of a caption
// depends on Enabled() as well as on the font.
QColor TextColour(const ui::TControl& control) {
    return control.Enabled() ? ToQColor(control.Font().Color()) : skin::DisabledText;
}

// There is no default branch: psSolid leaves the switch, and a value outside the enumeration ends
// there too, so whatever is not named gives a solid line.
Qt::PenStyle ToPenStyle(ui::TPenStyle style) {
    switch (style) {
    case ui::psDash:
        return Qt::DashLine;
    case ui::psDot:
        return Qt::DotLine;
    case ui::psDashDot:
        return Qt::DashDotLine;
    case ui::psDashDotDot:
        return Qt::DashDotDotLine;
    case ui::psClear:
        return Qt::NoPen;
    case ui::psSolid:
        break;
    }
    return Qt::SolidLine;
}

class LabelPeer final : public PaintedPeer {
public:
    LabelPeer(ui::TLabel& label, QWidget* parent) : PaintedPeer(label, parent, true), label_(label) {}

protected:
    void Paint(QPainter& p, const QWidget& w) override {
        // Skinned labels lie on their background; a plain one fills its own colour unless it is
        // transparent or takes its parent's.
        const bool skinned = dynamic_cast<const ui::TsLabel*>(&label_) != nullptr;
        if (!skinned && !label_.Transparent() && !label_.ParentColor())
            p.fillRect(w.rect(), ToQColor(label_.Color()));
        const QFont font = ToQFont(label_.Font());
        p.setFont(font);
        p.setPen(TextColour(label_));
        const QString text = ToDisplayLines(ui::LabelDisplayText(label_.Caption(), label_.ShowAccelChar()));
        text_.Draw(p, p.device(), w.rect(),
                   LabelTextFlags(label_.Alignment(), label_.Layout(), label_.WordWrap()), font, text);
    }

    // Whatever Paint() reads from the label has to be in this key. Alignment, layout and wrapping
    // go in as the combined flags; whether the label is skinned is left out, because an object's
    // type cannot change while it lives.
    QByteArray Look() const override {
        QByteArray key = LookOf(label_.Width(), label_.Height(), label_.Enabled(), label_.Color(),
                                label_.Transparent(), label_.ParentColor(), label_.Font().Color(),
                                LabelTextFlags(label_.Alignment(), label_.Layout(), label_.WordWrap()));
        key += FontLook(label_.Font());
        // The line break keeps the bytes of the font apart from those of the caption that follows.
        key += '\n';
        key += QByteArray::fromStdString(ui::LabelDisplayText(label_.Caption(), label_.ShowAccelChar()));
        return key;
    }

    // A label off screen keeps no lines: a window has many, most of them on other screens.
    void Hidden() override { text_.Release(); }

private:
    ui::TLabel& label_;
    KeptText text_;
};

class ShapePeer final : public PaintedPeer {
public:
    ShapePeer(ui::TShape& shape, QWidget* parent) : PaintedPeer(shape, parent, true), shape_(shape) {}

protected:
    // The figure is fitted so that the whole pen lies inside the control. With a width of 100 and
    // a pen of 3, x is 1, wd is 98 and the rectangle spans 97, so the strokes are centred on
    // pixels 1 and 98 and cover 0 to 2 and 97 to 99.
    void Paint(QPainter& p, const QWidget&) override {
        const ui::TPen& pen = shape_.Pen();
        // A clear pen counts as no pen at all, whatever its width, so it takes no room from the
        // figure.
        const int penWidth = pen.Style() == ui::psClear ? 0 : pen.Width();
        // The toolkit's figure: inset by half the pen, one pixel less across with a hair pen.
        int x = penWidth / 2, y = penWidth / 2;
        int wd = shape_.Width() - penWidth + 1, ht = shape_.Height() - penWidth + 1;
        // The + 1 above is meant for a pen that is drawn. Without one, a width of 100 would come
        // out as 101.
        if (penWidth == 0) {
            --wd;
            --ht;
        }
        const ui::TShapeType type = shape_.Shape();
        // These shapes take the shorter side and sit in the middle of the longer one: 100 by 60
        // with a pen of 1 gives a side of 60 at x 20, y 0.
        if (type == ui::stSquare || type == ui::stRoundSquare || type == ui::stCircle) {
            const int side = std::min(wd, ht);
            x += (wd - side) / 2;
            y += (ht - side) / 2;
            wd = ht = side;
        }
        // Straight edges stay sharp without smoothing; curves and rounded corners need it.
        p.setRenderHint(QPainter::Antialiasing, type != ui::stRectangle && type != ui::stSquare);
        if (penWidth > 0) {
            QPen qpen(ToQColor(pen.Color()), penWidth, ToPenStyle(pen.Style()));
            // Qt joins lines with a bevel by default, which would cut the corners of a rectangle
            // drawn with a thick pen.
            qpen.setJoinStyle(Qt::MiterJoin);
            p.setPen(qpen);
        } else {
            p.setPen(Qt::NoPen);
        }
        if (shape_.Brush().Style() == ui::bsClear)
            p.setBrush(Qt::NoBrush);
        else
            p.setBrush(ToQColor(shape_.Brush().Color()));
        // One less than the size, because the stroke is centred on the far edge as well. The lower
        // bound holds a control smaller than its pen at an empty rectangle: a width of 2 with a
        // pen of 5 gives wd -2, which becomes 0 here.
        const QRectF r(x, y, std::max(0, wd - 1), std::max(0, ht - 1));
        switch (type) {
        case ui::stEllipse:
        case ui::stCircle:
            p.drawEllipse(r);
            break;
        case ui::stRoundRect:
        case ui::stRoundSquare: {
            // A quarter of the shorter side: a figure of 100 by 60 gets corners of radius 15.
            const double radius = std::min(wd, ht) / 4.0;
            p.drawRoundedRect(r, radius, radius);
            break;
        }
        case ui::stRectangle:
        case ui::stSquare:
            p.drawRect(r);
            break;
        }
    }

    QByteArray Look() const override {
        const ui::TPen& pen = shape_.Pen();
        return LookOf(shape_.Shape(), pen.Color(), pen.Width(), pen.Style(), shape_.Brush().Color(),
                      shape_.Brush().Style(), shape_.Width(), shape_.Height(), shape_.Enabled());
    }

private:
    ui::TShape& shape_;
};

class ImagePeer final : public PaintedPeer {
public:
    ImagePeer(ui::TImage& image, QWidget* parent) : PaintedPeer(image, parent, true), image_(image) {}

protected:
    // Stretch, Proportional and Center build on each other: the target starts at the picture's own
    // size in the top left corner, may be scaled, and is moved last.
    void Paint(QPainter& p, const QWidget& w) override {
        const QImage picture = DecodePicture(image_.Picture(), image_.Transparent());
        // With no picture to show, whatever lies under the control stays visible.
        if (picture.isNull())
            return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QRect target(QPoint(0, 0), picture.size());
        if (image_.Stretch()) {
            target = w.rect();
            // Proportional matters only together with Stretch. A picture of 200 by 100 in a
            // control of 100 by 100 becomes 100 by 50 and stays at the top, unless Center then
            // moves it down to y 25.
            if (image_.Proportional()) {
                const QSize fitted = picture.size().scaled(w.size(), Qt::KeepAspectRatio);
                target = QRect(QPoint(0, 0), fitted);
            }
        }
        if (image_.Center())
            target.moveCenter(w.rect().center());
        p.drawImage(target, picture);
    }

private:
    ui::TImage& image_;
};

class PaintBoxPeer final : public PaintedPeer {
public:
    PaintBoxPeer(ui::TPaintBox& box, QWidget* parent) : PaintedPeer(box, parent, true), box_(box) {}

protected:
    // The box paints nothing of its own; the lines drawn on its canvas lie over what is under it.
    void Paint(QPainter& p, const QWidget&) override {
        // The lines are painted in the order the canvas holds them, so a later one covers an
        // earlier one where they cross.
        for (const ui::TCanvasLine& line : box_.Canvas().Lines()) {
            if (line.Style == ui::psClear)
                continue;
            // The width is raised to at least 1, as Qt gives width 0 a meaning of its own and
            // takes no negative one. The flat cap ends a line at its end points; Qt's default
            // square cap would lengthen a thick one by half its width at both ends.
            QPen pen(ToQColor(line.Color), std::max(1, line.Width), ToPenStyle(line.Style), Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QPoint(line.From.X, line.From.Y), QPoint(line.To.X, line.To.Y));
        }
    }

    // Each line adds all its values to the key, so adding, removing, moving or recolouring one
    // gives another key.
    QByteArray Look() const override {
        QByteArray key = LookOf(box_.Width(), box_.Height());
        for (const ui::TCanvasLine& line : box_.Canvas().Lines())
            key += LookOf(line.Color, line.Width, line.Style, line.From.X, line.From.Y, line.To.X, line.To.Y);
        return key;
    }

private:
    ui::TPaintBox& box_;
};

class GaugePeer final : public PaintedPeer {
public:
    GaugePeer(ui::TCGauge& gauge, QWidget* parent) : PaintedPeer(gauge, parent, true), gauge_(gauge) {}

protected:
    // White background, single border, and the bar in its colour from the bottom (or the left).
    void Paint(QPainter& p, const QWidget& w) override {
        QRect inner = w.rect();
        p.fillRect(inner, ToQColor(gauge_.BackColor()));
        if (gauge_.BorderStyle() == ui::bsSingle) {
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            // Qt's outline of a rectangle reaches one pixel beyond its width and height, so both
            // are cut by one to keep the right and bottom border inside the widget.
            p.drawRect(inner.adjusted(0, 0, -1, -1));
            inner.adjust(1, 1, -1, -1);
        }
        const QColor fore = ToQColor(gauge_.ForeColor());
        if (gauge_.Kind() == ui::gkVerticalBar) {
            // The bar's height comes from the model and is measured up from the lower edge. Since
            // bottom() is the last row inside, one is added: with rows 1 to 100 and a bar of 25
            // the fill starts at 76 and covers 76 to 100.
            const int bar = gauge_.BarHeight();
            p.fillRect(QRect(inner.left(), inner.bottom() + 1 - bar, inner.width(), bar), fore);
        } else if (gauge_.Kind() == ui::gkHorizontalBar) {
            // Whole-number division rounds down: 33 percent of a width of 98 gives 32 pixels. A
            // gauge of another kind gets no bar, just background, border and text.
            const int bar = inner.width() * gauge_.PercentDone() / 100;
            p.fillRect(QRect(inner.left(), inner.top(), bar, inner.height()), fore);
        }
        if (gauge_.ShowText()) {
            p.setFont(ToQFont(gauge_.Font()));
            p.setPen(Qt::black);
            p.drawText(inner, Qt::AlignCenter, QString("%1%").arg(gauge_.PercentDone()));
        }
    }

    QByteArray Look() const override {
        QByteArray key = LookOf(gauge_.Kind(), gauge_.PercentDone(), gauge_.BarHeight(), gauge_.ForeColor(),
                                gauge_.BackColor(), gauge_.BorderStyle(), gauge_.ShowText(), gauge_.Width(),
                                gauge_.Height());
        // The font counts only while the text is shown; otherwise a change of font leaves the
        // picture as it was.
        if (gauge_.ShowText())
            key += FontLook(gauge_.Font());
        return key;
    }

private:
    ui::TCGauge& gauge_;
};

class BevelPeer final : public PaintedPeer {
public:
    BevelPeer(ui::TsBevel& bevel, QWidget* parent) : PaintedPeer(bevel, parent, true), bevel_(bevel) {}

protected:
    void Paint(QPainter& p, const QWidget& w) override {
        const bool lowered = bevel_.Style() == ui::bsLowered;
        // The line shapes are two touching one-pixel strips, first being the upper or left one.
        // Dark before light reads as sunken, light before dark as raised.
        const QColor first = lowered ? skin::Shadow : skin::Light;
        const QColor second = lowered ? skin::Light : skin::Shadow;
        const QRect r = w.rect();
        switch (bevel_.Shape()) {
        case ui::bsBox:
            skin::DrawEdge(p, r, lowered ? ui::bvLowered : ui::bvRaised);
            break;
        // A frame is a sunken edge with a raised one just inside it, which makes a groove; Style()
        // has no effect on it.
        case ui::bsFrame:
            skin::DrawEdge(p, r, ui::bvLowered);
            skin::DrawEdge(p, r.adjusted(1, 1, -1, -1), ui::bvRaised);
            break;
        case ui::bsTopLine:
            p.fillRect(QRect(0, 0, r.width(), 1), first);
            p.fillRect(QRect(0, 1, r.width(), 1), second);
            break;
        case ui::bsBottomLine:
            // The pair fills the last two rows: in a height of 20 these are 18 and 19.
            p.fillRect(QRect(0, r.height() - 2, r.width(), 1), first);
            p.fillRect(QRect(0, r.height() - 1, r.width(), 1), second);
            break;
        case ui::bsLeftLine:
            p.fillRect(QRect(0, 0, 1, r.height()), first);
            p.fillRect(QRect(1, 0, 1, r.height()), second);
            break;
        case ui::bsRightLine:
            p.fillRect(QRect(r.width() - 2, 0, 1, r.height()), first);
            p.fillRect(QRect(r.width() - 1, 0, 1, r.height()), second);
            break;
        // A spacer takes up room in the layout and paints nothing.
        case ui::bsSpacer:
            break;
        }
    }

private:
    ui::TsBevel& bevel_;
};

class SpeedButtonPeer final : public PaintedPeer {
public:
    SpeedButtonPeer(ui::TsSpeedButton& button, QWidget* parent)
        : PaintedPeer(button, parent, true), button_(button) {
        // Paint() asks whether the mouse is over the button, and this attribute makes Qt repaint
        // when the mouse enters or leaves.
        Widget()->setAttribute(Qt::WA_Hover);
    }

protected:
    void Paint(QPainter& p, const QWidget& w) override {
        const bool hover = w.underMouse();
        // The button looks pressed while the model holds it down, or while the left mouse button
        // is held with the pointer over it; dragging the pointer off lets it spring back.
        const bool pressed = button_.Down() || (hover && (QGuiApplication::mouseButtons() & Qt::LeftButton));
        // A flat button at rest shows no face, just its glyph and caption on the background.
        if (!button_.Flat() || hover || pressed)
            skin::DrawButtonFace(p, w.rect(), pressed, hover, button_.Enabled());
        const QImage glyph = DecodePicture(button_.Glyph(), true);
        const QString caption = ToDisplayLines(ui::LabelDisplayText(button_.Caption(), true));
        p.setFont(ToQFont(button_.Font()));
        const QSize textSize = caption.isEmpty() ? QSize() : p.fontMetrics().size(0, caption);
        const int gap = glyph.isNull() || caption.isEmpty() ? 0 : 4;
        const bool across = button_.Layout() == ui::blGlyphLeft || button_.Layout() == ui::blGlyphRight;
        // Glyph and caption are measured as one block, which is then centred. A glyph of 16 by 16
        // left of a caption of 40 by 13 makes 60 by 16; in a button of 80 by 24 the block starts
        // at x 10, the glyph covers 10 to 25 and the caption begins at 30.
        const QSize total =
            across
                ? QSize(glyph.width() + gap + textSize.width(), std::max(glyph.height(), textSize.height()))
                : QSize(std::max(glyph.width(), textSize.width()), glyph.height() + gap + textSize.height());
        QRect block(QPoint(0, 0), total);
        block.moveCenter(w.rect().center());
        // The shift comes before the parts are placed, so glyph and caption move together.
        if (pressed)
            block.translate(1, 1);
        QRect glyphRect(QPoint(0, 0), glyph.size()), textRect(QPoint(0, 0), textSize);
        // Along the block the parts follow each other with the gap between them; across it each is
        // centred. The + 1 after right() and bottom() is there because QRect gives the last pixel
        // inside, not the one after it.
        switch (button_.Layout()) {
        case ui::blGlyphLeft:
            glyphRect.moveTopLeft(QPoint(block.left(), block.center().y() - glyph.height() / 2));
            textRect.moveTopLeft(
                QPoint(glyphRect.right() + 1 + gap, block.center().y() - textSize.height() / 2));
            break;
        case ui::blGlyphRight:
            textRect.moveTopLeft(QPoint(block.left(), block.center().y() - textSize.height() / 2));
            glyphRect.moveTopLeft(
                QPoint(block.left() + textSize.width() + gap, block.center().y() - glyph.height() / 2));
            break;
        case ui::blGlyphTop:
            glyphRect.moveTopLeft(QPoint(block.center().x() - glyph.width() / 2, block.top()));
            textRect.moveTopLeft(
                QPoint(block.center().x() - textSize.width() / 2, glyphRect.bottom() + 1 + gap));
            break;
        case ui::blGlyphBottom:
            textRect.moveTopLeft(QPoint(block.center().x() - textSize.width() / 2, block.top()));
            glyphRect.moveTopLeft(
                QPoint(block.center().x() - glyph.width() / 2, block.top() + textSize.height() + gap));
            break;
        }
        if (!glyph.isNull()) {
            if (button_.Enabled()) {
                p.drawImage(glyphRect.topLeft(), glyph);
            } else {
                p.setOpacity(0.45);
                p.drawImage(glyphRect.topLeft(), glyph);
                // Full opacity has to return before the caption is drawn: that has a disabled
                // colour of its own and would otherwise fade twice.
                p.setOpacity(1);
            }
        }
        if (!caption.isEmpty()) {
            p.setPen(TextColour(button_));
            p.drawText(textRect, Qt::AlignCenter, caption);
        }
    }

private:
    ui::TsSpeedButton& button_;
};

} // namespace

// The result holds one horizontal and one vertical flag, plus wrapping on request. A layout other
// than tlCenter and tlBottom counts as top.
int LabelTextFlags(ui::TAlignment alignment, ui::TTextLayout layout, bool wordWrap) {
    int flags = int(ToQtAlignment(alignment));
    flags |=
        layout == ui::tlCenter ? Qt::AlignVCenter : (layout == ui::tlBottom ? Qt::AlignBottom : Qt::AlignTop);
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// A new drawn control needs its pair of model class and peer in this list.
std::vector<PeerKind> DrawnPeerKinds() {
    return {PeerKindOf<ui::TLabel, LabelPeer>(),
            PeerKindOf<ui::TShape, ShapePeer>(),
            PeerKindOf<ui::TImage, ImagePeer>(),
            PeerKindOf<ui::TPaintBox, PaintBoxPeer>(),
            PeerKindOf<ui::TCGauge, GaugePeer>(),
            PeerKindOf<ui::TsBevel, BevelPeer>(),
            PeerKindOf<ui::TsSpeedButton, SpeedButtonPeer>()};
}

} // namespace ui_qt
