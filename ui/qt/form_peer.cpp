#include "ui/qt/form_peer.h"

#include "ui/form.h"
#include "ui/qt/qt_conversions.h"
#include "ui/qt/skin_painter.h"
#include "ui/user_input.h"

#include <QCloseEvent>
#include <QPainter>
#include <QWindowStateChangeEvent>

namespace ui_qt {
namespace {

class FormWidget final : public QWidget {
public:
    explicit FormWidget(ui::TCustomForm& form) : QWidget(nullptr, Qt::Window), form_(form) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setFocusPolicy(Qt::ClickFocus);
    }
    std::shared_ptr<const bool> Alive;
    bool Mirroring = false;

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
        if (wanted != form_.WindowState())
            RunUserAction([&] { form_.SetWindowState(wanted); });
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (Mirroring || !*Alive)
            return;
        if (width() == form_.ClientWidth() && height() == form_.ClientHeight())
            return;
        const ui::TRect frame = form_.FrameInsets();
        ui::UserResizeForm(form_, width() + frame.Left + frame.Right, height() + frame.Top + frame.Bottom);
    }

private:
    ui::TCustomForm& form_;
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
        case C::WindowState:
            ApplyGeometry();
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
            w->setWindowTitle(ToQString(form_.Caption()));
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

    void ApplyGeometry() {
        FormWidget* w = Window();
        const QSize client(std::max(0, form_.ClientWidth()), std::max(0, form_.ClientHeight()));
        const bool fixed = form_.BorderStyle() != ui::bsSizeable && form_.BorderStyle() != ui::bsSizeToolWin;
        const bool maximized = form_.WindowState() == ui::wsMaximized;
        if (fixed && !maximized) {
            w->setFixedSize(client);
        } else {
            w->setMinimumSize(0, 0);
            w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            w->resize(client);
        }
        w->move(form_.Left(), form_.Top());
        const Qt::WindowStates state = maximized ? Qt::WindowMaximized : Qt::WindowNoState;
        if ((w->windowState() & Qt::WindowMaximized) != (state & Qt::WindowMaximized))
            w->setWindowState(state);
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
