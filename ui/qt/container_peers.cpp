/*
 * Paints the panel, the status bar and the progress bar from their models and offers a peer kind
 * for each. The peers keep no copies of model values: a change leads to an update of the widget,
 * and Paint then reads the current values. The panel differs in having a second widget inside its
 * frame, which holds the children and must follow the model's bounds and frame.
 */
#include "ui/qt/container_peers.h"

#include "ui/form.h"
#include "ui/panel.h"
#include "ui/progress_bar.h"
#include "ui/qt/qt_conversions.h"
#include "ui/qt/skin_painter.h"
#include "ui/status_bar.h"

#include <QPainter>

namespace ui_qt {
namespace {

// The standard button face gives way to the skin's face colour; another colour set on the control
// is kept.
QColor FaceOf(const ui::TControl& control) {
    return control.Color() == ui::clBtnFace ? skin::Face : ToQColor(control.Color());
}

// The outer widget paints the frame, bevels and caption; client_ lies over it without a painter of
// its own, so that painting shows through between the children.
class PanelPeer final : public PaintedPeer {
public:
    PanelPeer(ui::TsPanel& panel, QWidget* parent)
        : PaintedPeer(panel, parent, true), panel_(panel), client_(new PaintedWidget(Widget())) {
        client_->setObjectName(Widget()->objectName() + "Client");
        // The mouse in the client area, in client coordinates as the model counts them.
        ForwardMouse(*this, true, client_);
    }

    QWidget* ClientWidget() const override { return client_; }

protected:
    void Mirror(ui::TChange what) override {
        if (what == ui::TChange::Bounds || what == ui::TChange::Frame) {
            const ui::TRect frame = panel_.FrameInsets();
            // A panel with a 2-pixel frame gets its client widget at (2, 2). A panel smaller than
            // its frame gets size 0, not a negative one.
            client_->setGeometry(frame.Left, frame.Top, std::max(0, panel_.ClientWidth()),
                                 std::max(0, panel_.ClientHeight()));
        }
        // A faced panel covers all it owns, so nothing under it needs painting first.
        Widget()->setAttribute(Qt::WA_OpaquePaintEvent, !CheckBoxSection());
        // This replaces PaintedPeer's Mirror, so a panel repaints on each change without waiting
        // for looks to settle.
        Widget()->update();
    }

    void Paint(QPainter& p, const QWidget& w) override {
        // The check-box section has no face of its own: the panel shows what lies under it.
        if (CheckBoxSection())
            return;
        const QRect all = w.rect();
        skin::DrawKeptMetal(p, all, FaceOf(panel_));
        const ui::TRect frame = panel_.FrameInsets();
        // Only one frame is drawn: a bevel kind takes precedence over a single border.
        if (panel_.BevelKind() != ui::bkNone)
            skin::DrawTileFrame(p, all, panel_.BevelOuter());
        else if (panel_.BorderStyle() == ui::bsSingle)
            skin::DrawTileFrame(p, all, ui::bvLowered);
        QRect client(frame.Left, frame.Top, panel_.ClientWidth(), panel_.ClientHeight());
        const int bevel = panel_.BevelWidth();
        // The rectangle shrinks from step to step, so the order matters. With bevel width 1, a
        // raised outer bevel and border width 3, the inner bevel starts 1 + 3 = 4 pixels inside
        // the client area.
        skin::DrawEdge(p, client, panel_.BevelOuter(), bevel);
        if (panel_.BevelOuter() != ui::bvNone)
            client.adjust(bevel, bevel, -bevel, -bevel);
        client.adjust(panel_.BorderWidth(), panel_.BorderWidth(), -panel_.BorderWidth(),
                      -panel_.BorderWidth());
        skin::DrawEdge(p, client, panel_.BevelInner(), bevel);
        if (!panel_.Caption().empty()) {
            p.setFont(ToQFont(panel_.Font()));
            p.setPen(panel_.Enabled() ? ToQColor(panel_.Font().Color()) : skin::DisabledText);
            p.drawText(client, int(ToQtAlignment(panel_.Alignment())) | Qt::AlignVCenter,
                       ToDisplayLines(panel_.Caption()));
        }
    }

private:
    bool CheckBoxSection() const { return panel_.SkinSection() == "CHECKBOX"; }

    ui::TsPanel& panel_;
    QWidget* client_;
};

class StatusBarPeer final : public PaintedPeer {
public:
    StatusBarPeer(ui::TsStatusBar& bar, QWidget* parent) : PaintedPeer(bar, parent, true), bar_(bar) {
        Widget()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // A metal strip with one sunken cell per panel, the text inset a little from the cell's edges.
    void Paint(QPainter& p, const QWidget& w) override {
        const QRect all = w.rect();
        skin::DrawKeptMetal(p, all, FaceOf(bar_));
        p.fillRect(QRect(0, 0, all.width(), 1), skin::Shadow);
        p.setFont(ToQFont(bar_.Font()));
        p.setPen(bar_.Enabled() ? ToQColor(bar_.Font().Color()) : skin::DisabledText);
        // Row 0 is the shadow line and row 1 stays free, as does the last row: in a bar 20 pixels
        // high the cells cover rows 2 to 18.
        const int top = 2, height = all.height() - 3;
        if (bar_.SimplePanel()) {
            const QRect cell(0, top, all.width(), height);
            skin::DrawEdge(p, cell, ui::bvLowered);
            p.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       ToDisplayLines(bar_.Caption()));
            return;
        }
        int x = 0;
        for (int i = 0; i < bar_.Panels().Count(); ++i) {
            const ui::TStatusPanel& panel = bar_.Panels().Items(i);
            // Two pixels of each panel's width form the gap to the next cell: widths 100 and 50
            // give cells at 0 to 97 and 100 to 147.
            const QRect cell(x, top, panel.Width() - 2, height);
            skin::DrawEdge(p, cell, ui::bvLowered);
            p.save();
            // Long text is cut inside the cell's edge; the restore below lifts the clip for the
            // following cells and the grip.
            p.setClipRect(cell.adjusted(1, 1, -1, -1));
            p.drawText(cell.adjusted(4, 0, -4, 0), int(ToQtAlignment(panel.Alignment())) | Qt::AlignVCenter,
                       ToDisplayLines(panel.Text()));
            p.restore();
            x += panel.Width();
        }
        const auto* form = bar_.ParentForm();
        if (bar_.SizeGrip() && form && form->BorderStyle() == ui::bsSizeable) {
            // Row i has i + 1 dots counted from the right, 4 pixels apart. Row 0 has one dot 12
            // pixels above the bottom and row 2 has three dots 4 pixels above it, which makes a
            // triangle in the corner.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j <= i; ++j)
                    p.fillRect(QRect(all.width() - 4 - 4 * j, all.height() - 4 - 4 * (2 - i), 2, 2),
                               skin::Shadow);
        }
    }

private:
    ui::TsStatusBar& bar_;
};

class ProgressBarPeer final : public PaintedPeer {
public:
    // Passing false for clicks means a press and release on the bar does not call the control's
    // Click.
    ProgressBarPeer(ui::TsProgressBar& bar, QWidget* parent) : PaintedPeer(bar, parent, false), bar_(bar) {}

protected:
    void Paint(QPainter& p, const QWidget& w) override {
        const QRect all = w.rect();
        skin::DrawField(p, all, QColor(246, 247, 249));
        const QRect inner = all.adjusted(2, 2, -2, -2);
        const int range = bar_.Max() - bar_.Min();
        // Equal limits would divide by zero below; the bar then shows just its empty field.
        if (range <= 0 || inner.isEmpty())
            return;
        // The division is done in double, since whole numbers would give 0 until the bar is full.
        // Position 50 of 0 to 200 gives 0.25, and an inner width of 146 is filled for 36 pixels.
        const double done = double(bar_.Position() - bar_.Min()) / range;
        QRect fill = inner;
        if (bar_.Orientation() == ui::pbVertical)
            fill.setTop(inner.bottom() + 1 - int(inner.height() * done));
        else
            fill.setWidth(int(inner.width() * done));
        // The shading runs across the bar's thickness, not along its progress.
        QLinearGradient shade(fill.topLeft(),
                              bar_.Orientation() == ui::pbVertical ? fill.topRight() : fill.bottomLeft());
        shade.setColorAt(0, skin::Accent.lighter(135));
        shade.setColorAt(0.5, skin::Accent);
        shade.setColorAt(1, skin::Accent.darker(115));
        p.fillRect(fill, shade);
    }

private:
    ui::TsProgressBar& bar_;
};

} // namespace

std::vector<PeerKind> ContainerPeerKinds() {
    // Each entry tests with dynamic_cast, so controls derived from these classes match as well.
    return {PeerKindOf<ui::TsStatusBar, StatusBarPeer>(), PeerKindOf<ui::TsPanel, PanelPeer>(),
            PeerKindOf<ui::TsProgressBar, ProgressBarPeer>()};
}

} // namespace ui_qt
