#include "ui/qt/control_peer.h"

#include "ui/application.h"
#include "ui/qt/qt_conversions.h"
#include "ui/user_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>
#include <vector>

namespace ui_qt {
namespace {

ui::TMouseButton ToButton(Qt::MouseButton b) {
    return b == Qt::RightButton ? ui::mbRight : (b == Qt::MiddleButton ? ui::mbMiddle : ui::mbLeft);
}

ui::TShiftState ToShift(Qt::KeyboardModifiers m, Qt::MouseButtons buttons) {
    ui::TShiftState s;
    if (m & Qt::ShiftModifier)
        s.Include(ui::ssShift);
    if (m & Qt::ControlModifier)
        s.Include(ui::ssCtrl);
    if (m & Qt::AltModifier)
        s.Include(ui::ssAlt);
    if (buttons & Qt::LeftButton)
        s.Include(ui::ssLeft);
    if (buttons & Qt::RightButton)
        s.Include(ui::ssRight);
    if (buttons & Qt::MiddleButton)
        s.Include(ui::ssMiddle);
    return s;
}

class MouseForwarder : public QObject {
public:
    MouseForwarder(QWidget* widget, ui::TControl& control, std::shared_ptr<const bool> alive, bool clicks)
        : QObject(widget), control_(control), alive_(std::move(alive)), clicks_(clicks) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = static_cast<QWidget*>(watched);
        if (!*alive_)
            return false;
        // Drawn controls show their pressed and hover looks.
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::Enter ||
            type == QEvent::Leave)
            w->update();
        switch (type) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            pressed_ = e->button() == Qt::LeftButton;
            const QPoint p = e->position().toPoint();
            ui::UserMouseDown(control_, ToButton(e->button()), ToShift(e->modifiers(), e->buttons()), p.x(),
                              p.y());
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = e->position().toPoint();
            const bool click = clicks_ && pressed_ && e->button() == Qt::LeftButton && w->rect().contains(p);
            pressed_ = false;
            // The toolkit clicks before it reports the release.
            if (click)
                RunUserAction([this] { control_.Click(); });
            if (!*alive_) // the click freed the control
                return true;
            ui::UserMouseUp(control_, ToButton(e->button()), ToShift(e->modifiers(), e->buttons()), p.x(),
                            p.y());
            break;
        }
        case QEvent::MouseButtonDblClick:
            RunUserAction([this] { control_.DblClick(); });
            break;
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = e->position().toPoint();
            ui::UserMouseMove(control_, ToShift(e->modifiers(), e->buttons()), p.x(), p.y());
            break;
        }
        case QEvent::Enter:
            ui::UserMouseEnter(control_);
            break;
        case QEvent::Leave:
            ui::UserMouseLeave(control_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    ui::TControl& control_;
    std::shared_ptr<const bool> alive_;
    bool clicks_;
    bool pressed_ = false;
};

} // namespace

namespace {
void SettleLooks();
} // namespace

ControlPeer::ControlPeer(ui::TControl& control, QWidget* widget) : control_(control), widget_(widget) {
    widget_->setObjectName(ToQString(control.Name()));
}

ControlPeer::~ControlPeer() {
    *alive_ = false;
    if (!widget_)
        return;
    // Cut off first: hiding a focused widget moves the focus, and what that emits must not reach
    // this peer, by now destroyed down to its base.
    widget_->disconnect();
    // The control may be freed by a handler that runs inside one of this widget's own events, so
    // the widget goes once that event is over.
    widget_->hide();
    widget_->deleteLater();
}

ControlPeer* ControlPeer::Of(const ui::TControl& control) {
    return dynamic_cast<ControlPeer*>(control.Peer());
}

QWidget* ControlPeer::ChildHost(const ui::TControl& control) {
    const ControlPeer* peer = Of(control);
    return peer ? peer->ClientWidget() : nullptr;
}

void ControlPeer::Changed(ui::TChange what) {
    if (!widget_)
        return;
    if (what == ui::TChange::Repaint) {
        RepaintNow();
        return;
    }
    MirrorCommon(what);
    Mirror(what);
}

void ControlPeer::RepaintNow() {
    QWidget* w = widget_;
    if (!w->isVisible())
        return;
    SettleLooks();
    // Every change to a control marks its place out of date as it is made (drawn controls only
    // once their look differs from the one on screen), so painting what is out of date, in one
    // synchronous paint, leaves the screen as a paint of the whole surface would, and flushes a
    // few controls' pixels instead of the whole window's.
    QCoreApplication::sendPostedEvents(w->window(), QEvent::UpdateRequest);
}

void ControlPeer::MirrorAll() {
    // A new widget is placed at once, also one that later takes its place when its look settles.
    if (!TopLevel())
        ApplyBounds();
    using C = ui::TChange;
    for (C c : {C::Font,      C::Bounds, C::Enabled,   C::Text,        C::Hint,   C::Color,   C::Cursor,
                C::TextStyle, C::Frame,  C::Items,     C::ItemIndex,   C::Value,  C::Picture, C::Lines,
                C::Panels,    C::Shape,  C::Selection, C::WindowState, C::ZOrder, C::Visible})
        Changed(c);
}

void ControlPeer::Mirror(ui::TChange) {
    widget_->update();
}

void ControlPeer::ApplyBounds() {
    const QRect place(control_.Left(), control_.Top(), std::max(0, control_.Width()),
                      std::max(0, control_.Height()));
    if (widget_->geometry() != place)
        widget_->setGeometry(place);
}

void ControlPeer::Restack(const ui::TWinControl& parent, const ui::TControl* pending,
                          QWidget* pendingWidget) {
    for (ui::TControl* child : parent.PaintOrder()) {
        if (child == pending)
            pendingWidget->raise();
        else if (const ControlPeer* peer = Of(*child); peer && peer->Widget())
            peer->Widget()->raise();
    }
}

void ControlPeer::MirrorCommon(ui::TChange what) {
    using C = ui::TChange;
    QWidget* w = widget_;
    switch (what) {
    case C::Bounds:
        if (TopLevel() || PlacesWhenSettled())
            break;
        ApplyBounds();
        break;
    case C::Visible:
        if (TopLevel())
            break;
        if (control_.Visible())
            ApplyBounds(); // shown where it is now, not where it was when last settled
        w->setVisible(control_.Visible());
        break;
    case C::Enabled:
        w->setEnabled(control_.Enabled());
        // A disabled drawn control lets the mouse through to what lies under it.
        if (!control_.IsWindowed())
            w->setAttribute(Qt::WA_TransparentForMouseEvents, !control_.Enabled());
        break;
    case C::Hint:
        w->setToolTip(control_.ShowHint() ? ToDisplayLines(control_.Hint()) : QString());
        break;
    case C::Font:
        w->setFont(ToQFont(control_.Font()));
        break;
    case C::Cursor:
        if (control_.Cursor() == ui::crDefault)
            w->unsetCursor();
        else
            w->setCursor(ToQtCursor(control_.Cursor()));
        break;
    case C::ZOrder:
        if (control_.Parent())
            Restack(*control_.Parent(), &control_, w);
        break;
    case C::Parent:
        if (control_.Parent()) {
            if (QWidget* host = ChildHost(*control_.Parent()); host && host != w->parentWidget()) {
                w->setParent(host);
                w->setVisible(control_.Visible());
            }
            Restack(*control_.Parent(), &control_, w);
        }
        break;
    default:
        break;
    }
}

PaintedWidget::PaintedWidget(QWidget* parent, Painter painter)
    : QWidget(parent), painter_(std::move(painter)) {}

void PaintedWidget::paintEvent(QPaintEvent*) {
    if (!painter_)
        return;
    QPainter p(this);
    painter_(p, *this);
}

void PaintedWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (onHide_)
        onHide_();
}

void PaintedWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void PaintedWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void PaintedWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
void PaintedWidget::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

PaintedPeer::PaintedPeer(ui::TControl& control, QWidget* parent, bool clicks)
    : ControlPeer(control, new PaintedWidget(parent)) {
    static_cast<PaintedWidget*>(Widget())->SetPainter([this, alive = Alive()](QPainter& p, const QWidget& w) {
        if (*alive)
            Paint(p, w);
    });
    static_cast<PaintedWidget*>(Widget())->SetOnHide([this, alive = Alive()] {
        if (*alive)
            Hidden();
    });
    ForwardMouse(*this, clicks);
}

namespace {

// Painted peers whose model changed since the last look at them. A display routine may set a
// property to one value and back (a colour by state, then by level); the peers are looked at
// once it is over, so only a look that differs from the one on screen paints.
std::vector<std::pair<std::shared_ptr<const bool>, PaintedPeer*>>& PendingLooks() {
    static std::vector<std::pair<std::shared_ptr<const bool>, PaintedPeer*>> pending;
    return pending;
}

void SettleLooks() {
    auto pending = std::move(PendingLooks());
    PendingLooks().clear();
    for (const auto& [alive, peer] : pending)
        if (*alive)
            peer->SettleLook();
}

} // namespace

void PaintedPeer::Mirror(ui::TChange) {
    if (Look().isEmpty()) {
        Widget()->update();
        return;
    }
    if (lookPending_)
        return;
    lookPending_ = true;
    if (PendingLooks().empty())
        QMetaObject::invokeMethod(qApp, &SettleLooks, Qt::QueuedConnection);
    PendingLooks().emplace_back(Alive(), this);
}

bool PaintedPeer::PlacesWith(const QByteArray& look) const {
    return !look.isEmpty() && !Control().IsWindowed();
}

bool PaintedPeer::PlacesWhenSettled() const {
    return PlacesWith(Look());
}

void PaintedPeer::SettleLook() {
    lookPending_ = false;
    QByteArray look = Look();
    if (PlacesWith(look))
        ApplyBounds();
    if (look == shownLook_)
        return;
    shownLook_ = std::move(look);
    Widget()->update();
}

QByteArray FontLook(const ui::TFont& font) {
    const ui::TFontStyles style = font.Style();
    QByteArray key = LookOf(font.Height(), style.Contains(ui::fsBold), style.Contains(ui::fsItalic),
                            style.Contains(ui::fsUnderline), style.Contains(ui::fsStrikeOut));
    key += QByteArray::fromStdString(font.Name());
    return key;
}

void RunUserAction(const std::function<void()>& action) {
    ui::Application.RunHandler(action);
}

void ForwardMouse(ControlPeer& peer, bool clicks, QWidget* source) {
    QWidget* widget = source ? source : peer.Widget();
    widget->setMouseTracking(true);
    widget->installEventFilter(new MouseForwarder(widget, peer.Control(), peer.Alive(), clicks));
}

} // namespace ui_qt
