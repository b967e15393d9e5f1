#include "ui/qt/form_peer.h"

#include "ui/form.h"
#include "ui/qt/qt_conversions.h"
#include "ui/qt/skin_painter.h"
#include "ui/user_input.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <optional>

namespace ui_qt {
namespace {

class FormWidget final : public QWidget {
public:
    explicit FormWidget(ui::TCustomForm& form) : QWidget(nullptr, Qt::Window), form_(form) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setFocusPolicy(Qt::ClickFocus);
        // The window system reports a maximize as a resize and a state change, in either order;
        // a refused size is put back only once it has had time to tell which it was.
        sizeBack_.setSingleShot(true);
        sizeBack_.setInterval(200);
        QObject::connect(&sizeBack_, &QTimer::timeout, this, [this] { PutSizeBack(); });
    }
    std::shared_ptr<const bool> Alive;
    bool Mirroring = false;
    // The model follows a restore by the window manager.
    bool Restoring = false;

    // The form's outer bounds in the model's terms: the window's client area plus the model's frame.
    ui::TRect ModelBounds() const {
        const ui::TRect frame = form_.FrameInsets();
        const QRect client = geometry();
        return {client.left() - frame.Left, client.top() - frame.Top, client.right() + 1 + frame.Right,
                client.bottom() + 1 + frame.Bottom};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!*Alive)
            return;
        QPainter p(this);
        skin::DrawKeptMetal(p, rect(), form_.Color() == ui::clBtnFace ? skin::Face : ToQColor(form_.Color()));
        p.end();
        RunUserAction([this] { form_.Paint(); });
    }

    // The close box: the model decides, and hides or frees the form itself.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (*Alive)
            ui::UserCloseForm(form_);
    }

    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || Mirroring || !*Alive)
            return;
        const bool maximized = windowState() & Qt::WindowMaximized;
        const ui::TWindowState wanted = maximized ? ui::wsMaximized : ui::wsNormal;
        if (wanted == form_.WindowState())
            return;
        if (!maximized) {
            // The window manager puts a restored window back where and as large as it stood
            // itself: a move or a resize now would go by the maximized window's frame and land a
            // pixel off. The size is put back later should it not do so.
            Restoring = true;
            RunUserAction([&] { form_.SetWindowState(wanted); });
            Restoring = false;
            sizeBack_.start();
        }
        // The window manager maximized it: the model takes the bounds it gave, or a form that
        // offers no maximize has its state and size put back.
        else if (!ui::UserChangeWindowState(form_, wanted, ModelBounds()))
            sizeBack_.start();
    }

    // A move by the window manager (a drag of the title bar, its own placement) is the model's new
    // place, so that a form centred on this one stands where it is. A move that comes with a new
    // size or state belongs to a maximize or a restore, which bring their own places.
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        if (Mirroring || !*Alive ||
            (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        if (width() != form_.ClientWidth() || height() != form_.ClientHeight())
            return;
        placed_ = geometry().topLeft();
        ui::UserMoveForm(form_, x(), y());
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (Mirroring || !*Alive)
            return;
        if (width() == form_.ClientWidth() && height() == form_.ClientHeight())
            return;
        const ui::TRect bounds = ModelBounds();
        if (!ui::UserResizeForm(form_, bounds.Width(), bounds.Height()))
            sizeBack_.start();
    }

private:
    void PutSizeBack() {
        if (!*Alive || form_.WindowState() != ui::wsNormal)
            return;
        // Maximized here while the model stays normal: a maximize the form refused.
        if (windowState() & Qt::WindowMaximized)
            setWindowState(windowState() & ~Qt::WindowMaximized);
        // Back to its place too: a window manager that maximizes a fixed window moves it as well.
        // The place of the client area, as a move by the frame would go by the frame it has now.
        const QSize client(std::max(0, form_.ClientWidth()), std::max(0, form_.ClientHeight()));
        if (size() == client)
            return;
        if (placed_)
            windowHandle()->setGeometry(QRect(*placed_, client));
        else
            resize(client);
    }

    ui::TCustomForm& form_;
    QTimer sizeBack_;
    // Where the client area stood after the window manager's last plain move.
    std::optional<QPoint> placed_;
};

class FormPeer final : public ControlPeer {
public:
    FormPeer(ui::TCustomForm& form, QWidget*) : ControlPeer(form, new FormWidget(form)), form_(form) {
        Window()->Alive = Alive();
    }

protected:
    bool TopLevel() const override { return true; }

    void Mirror(ui::TChange what) override {
        FormWidget* w = Window();
        w->Mirroring = true;
        using C = ui::TChange;
        switch (what) {
        case C::Bounds:
            ApplyGeometry();
            break;
        case C::WindowState:
            ApplyState();
            break;
        case C::Visible:
            if (form_.Visible()) {
                if (!w->isVisible())
                    w->setWindowModality(form_.Modal() ? Qt::ApplicationModal : Qt::NonModal);
                ApplyGeometry();
                // The window holds the focus itself until the model gives it to a control, so that
                // Qt does not hand it to the first control of its own accord.
                if (!w->focusWidget())
                    w->setFocus(Qt::OtherFocusReason);
                w->show();
                w->raise();
                w->activateWindow();
            } else {
                w->hide();
            }
            break;
        case C::Text:
            // Qt would show the application's name for an empty title; a blank shows nothing.
            w->setWindowTitle(form_.Caption().empty() ? QStringLiteral(" ") : ToQString(form_.Caption()));
            break;
        case C::Frame:
            ApplyFlags();
            break;
        case C::Color:
            w->update();
            break;
        default:
            break;
        }
        w->Mirroring = false;
    }

private:
    FormWidget* Window() const { return static_cast<FormWidget*>(Widget()); }

    // The window manager places a maximized window; its resize then tells the model the bounds.
    void ApplyState() {
        FormWidget* w = Window();
        const bool maximized = form_.WindowState() == ui::wsMaximized;
        if (maximized != bool(w->windowState() & Qt::WindowMaximized))
            w->setWindowState(maximized ? w->windowState() | Qt::WindowMaximized
                                        : w->windowState() & ~Qt::WindowMaximized);
    }

    void ApplyGeometry() {
        FormWidget* w = Window();
        const QSize client(std::max(0, form_.ClientWidth()), std::max(0, form_.ClientHeight()));
        if (form_.BorderStyle() == ui::bsDialog) {
            // A dialog border is fixed: with its minimum and maximum size the same, the window
            // manager offers neither a resize nor a maximize and refuses a maximize request.
            w->setFixedSize(client);
            w->move(form_.Left(), form_.Top());
            return;
        }
        // No size limits for a single border that cannot be dragged either: a window manager
        // offers no maximize for a window whose minimum and maximum size agree. The model refuses
        // other sizes.
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        ApplyState();
        if (form_.WindowState() == ui::wsMaximized)
            return;
        if (w->Restoring)
            return;
        w->resize(client);
        w->move(form_.Left(), form_.Top());
    }

    void ApplyFlags() {
        FormWidget* w = Window();
        const bool dialog = form_.BorderStyle() == ui::bsDialog;
        Qt::WindowFlags flags =
            (dialog ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        const ui::TBorderIcons icons = form_.BorderIcons();
        if (icons.Contains(ui::biSystemMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (!dialog && icons.Contains(ui::biMinimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (!dialog && icons.Contains(ui::biMaximize))
            flags |= Qt::WindowMaximizeButtonHint;
        if (form_.BorderStyle() == ui::bsNone)
            flags = Qt::Window | Qt::FramelessWindowHint;
        if (w->windowFlags() == flags)
            return;
        const bool shown = w->isVisible();
        w->setWindowFlags(flags); // hides the window
        if (shown)
            w->show();
    }

    ui::TCustomForm& form_;
};

} // namespace

std::vector<PeerKind> FormPeerKinds() {
    return {PeerKindOf<ui::TCustomForm, FormPeer>()};
}

} // namespace ui_qt
