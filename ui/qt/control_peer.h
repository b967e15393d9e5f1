#pragma once

#include "ui/backend.h"
#include "ui/control.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace ui_qt {

// The Qt mirror of one model control: a widget placed, shown, enabled, stacked and hinted as the
// control says. The kinds add their own properties in Mirror.
class ControlPeer : public ui::TPeer {
public:
    ControlPeer(ui::TControl& control, QWidget* widget);
    ~ControlPeer() override;

    void Changed(ui::TChange what) final;

    ui::TControl& Control() const { return control_; }
    QWidget* Widget() const { return widget_; }
    // Where the control's children lie: its client area (inside a frame it may have).
    virtual QWidget* ClientWidget() const { return widget_; }

    // The widget that children of the control lie in; null for controls without children.
    static QWidget* ChildHost(const ui::TControl& control);
    static ControlPeer* Of(const ui::TControl& control);

    // Brings every property across once; the back end calls it right after creating the peer.
    void MirrorAll();
    // False once the peer is gone; input that may free the control checks it before going on.
    std::shared_ptr<const bool> Alive() const { return alive_; }

protected:
    virtual void Mirror(ui::TChange what);
    // A top-level window places and shows itself (frame, modality).
    virtual bool TopLevel() const { return false; }
    // A drawn control whose look is settled once a display routine is over takes its place then
    // too (see PaintedPeer): a place set and set back in between moves nothing on screen.
    virtual bool PlacesWhenSettled() const { return false; }
    // Puts the widget where the model has the control, if it is not there already.
    void ApplyBounds();
    // Stacks the widgets of the parent's children as the model orders them; pending is a child
    // whose peer is being made and not yet known to the model.
    static void Restack(const ui::TWinControl& parent, const ui::TControl* pending = nullptr,
                        QWidget* pendingWidget = nullptr);

private:
    void MirrorCommon(ui::TChange what);
    // The model's Repaint: what is out of date is painted before the call returns.
    void RepaintNow();
    ui::TControl& control_;
    QPointer<QWidget> widget_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A widget painted by a function; drawn controls and the skinned containers use it.
class PaintedWidget : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const QWidget&)>;
    explicit PaintedWidget(QWidget* parent, Painter painter = {});
    void SetPainter(Painter painter) { painter_ = std::move(painter); }
    // Runs when the widget leaves the screen (hidden itself or with a window or panel it lies in).
    void SetOnHide(std::function<void()> onHide) { onHide_ = std::move(onHide); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The control under the mouse takes it; nothing goes on to its parent, as in the toolkit.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Painter painter_;
    std::function<void()> onHide_;
};

// A peer whose widget paints itself from the model (the drawn controls, panels, the status bar).
class PaintedPeer : public ControlPeer {
public:
    PaintedPeer(ui::TControl& control, QWidget* parent, bool clicks);
    // Paints the widget when its look differs from the one last painted.
    void SettleLook();

protected:
    virtual void Paint(QPainter& p, const QWidget& w) = 0;
    // The widget left the screen: what a kind keeps only for painting may go.
    virtual void Hidden() {}
    // What the paint shows, as a key: a change of the model that leaves it as it was (the same
    // colour set again, the same lines drawn again) paints nothing. Empty repaints on every change.
    virtual QByteArray Look() const { return {}; }
    void Mirror(ui::TChange what) override;
    bool PlacesWhenSettled() const override;

private:
    // A drawn control with a look key is placed with its look.
    bool PlacesWith(const QByteArray& look) const;
    QByteArray shownLook_;
    bool lookPending_ = false;
};

// A look key of plain values (numbers, enumerations), each appended as it lies in memory.
template <class... Values> QByteArray LookOf(const Values&... values) {
    QByteArray key;
    (key.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    return key;
}

// A look key of a model font: its face name, height and styles. The Qt font follows from them.
QByteArray FontLook(const ui::TFont& font);

// How to mirror one kind of control: the test for the kind and the peer's maker.
struct PeerKind {
    bool (*Is)(const ui::TControl& control);
    std::unique_ptr<ControlPeer> (*Make)(ui::TControl& control, QWidget* parent);
};

template <class Kind, class Peer> PeerKind PeerKindOf() {
    return {[](const ui::TControl& c) { return dynamic_cast<const Kind*>(&c) != nullptr; },
            [](ui::TControl& c, QWidget* parent) -> std::unique_ptr<ControlPeer> {
                return std::make_unique<Peer>(static_cast<Kind&>(c), parent);
            }};
}

// Runs a user's action on the model; what it throws goes to the standard error box, since an
// exception must not cross Qt's event handling.
void RunUserAction(const std::function<void()>& action);

// Turns the mouse over a widget into the model's events: down, move, up with the click of a
// press released inside, enter and leave. Windowed Qt widgets keep their own handling too.
// source: the widget whose mouse it is (default: the peer's widget).
void ForwardMouse(ControlPeer& peer, bool clicks, QWidget* source = nullptr);

} // namespace ui_qt
