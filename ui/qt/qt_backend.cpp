/*
 * Connects the model to Qt: it builds a widget peer for a control, runs the event loop, drives
 * timers, shows message boxes and measures text. CreatePeer walks a table of peer kinds and takes
 * the first that accepts the control. Work queued for the main thread goes through
 * ui::DispatchQueued, which runs from the message calls and from an event that WakeMainThread
 * posts. Fonts, metrics and measured sizes are cached, each stage keyed by what the one before it
 * yields. QtFrontEnd installs the backend, palette and sound player, and its destructor must run
 * while the QApplication still exists.
 */
#include "ui/qt/qt_backend.h"

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/qt/container_peers.h"
#include "ui/qt/control_peer.h"
#include "ui/qt/drawn_peers.h"
#include "ui/qt/form_peer.h"
#include "ui/qt/input_peers.h"
#include "ui/qt/qt_conversions.h"
#include "ui/qt/skin_painter.h"
#include "ui/qt/sound_module.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <functional>
#include <vector>

namespace ui_qt {
namespace {

template <class T> bool IsA(const ui::TControl& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}

// No kind derives from one in another group, so the groups' order does not matter; within a group
// derived kinds stand first.
const std::vector<PeerKind>& PeerKinds() {
    static const std::vector<PeerKind> kinds = [] {
        std::vector<PeerKind> all;
        for (auto group : {FormPeerKinds, ContainerPeerKinds, InputPeerKinds, DrawnPeerKinds}) {
            const std::vector<PeerKind> kinds = group();
            all.insert(all.end(), kinds.begin(), kinds.end());
        }
        return all;
    }();
    return kinds;
}

// The box lies over the innermost modal form, else the main form, when that is on screen.
QWidget* DialogParent() {
    // The modal form is tried first. A form with no host widget or a hidden one is passed over,
    // and a null result gives the box no parent.
    for (const ui::TCustomForm* form : {ui::Application.ModalForm(), ui::Application.MainForm()}) {
        if (!form)
            continue;
        if (QWidget* w = ControlPeer::ChildHost(*form); w && w->isVisible())
            return w;
    }
    return nullptr;
}

// Returns only when the box is closed or freed or the application terminates. Events are still
// handled meanwhile, so timers and queued calls can run inside this call.
void ShowBox(QMessageBox::Icon icon, const std::string& text, const QString& caption) {
    // On the heap: the box goes with its parent should a handler free that window meanwhile.
    QPointer<QMessageBox> box =
        new QMessageBox(icon, caption, ToDisplayLines(text), QMessageBox::Ok, DialogParent());
    box->setObjectName("messageBox");
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    // The box's own modal loop, which an end of the program also ends, as it ends a modal form's.
    while (box && box->isVisible() && !ui::Application.Terminated())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    // The QPointer is null if the parent has already freed the box, and deleting null does
    // nothing.
    delete box.data();
}

QString DefaultCaption() {
    const QString title = ToQString(ui::Application.Title());
    return title.isEmpty() ? QApplication::applicationName() : title;
}

} // namespace

QtBackend::QtBackend() : waker_(std::make_unique<QObject>()) {}

// The timers have no Qt parent, so nothing else would free them.
QtBackend::~QtBackend() {
    for (auto& [model, timer] : timers_)
        delete timer;
}

// Returns null for a control whose parent has no host widget yet, for a parentless control that is
// not a form, and for a control that no kind accepts.
std::unique_ptr<ui::TPeer> QtBackend::CreatePeer(ui::TControl& control) {
    QWidget* parent = nullptr;
    if (control.Parent()) {
        parent = ControlPeer::ChildHost(*control.Parent());
        if (!parent)
            return nullptr;
    } else if (!IsA<ui::TCustomForm>(control)) {
        return nullptr;
    }
    for (const PeerKind& kind : PeerKinds()) {
        if (kind.Is(control)) {
            std::unique_ptr<ControlPeer> peer = kind.Make(control, parent);
            peer->MirrorAll();
            return peer;
        }
    }
    return nullptr;
}

// Waits for Qt events only when DispatchQueued returns false. A call queued just before the wait
// still gets through, because the event posted by WakeMainThread ends it.
void QtBackend::HandleMessage() {
    if (ui::DispatchQueued())
        return;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

void QtBackend::ProcessMessages() {
    ui::DispatchQueued();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The queued connection runs the lambda in the thread waker_ belongs to, the one that constructed
// the backend, whichever thread calls this. Destroying waker_ drops calls still pending.
void QtBackend::WakeMainThread() {
    QMetaObject::invokeMethod(
        waker_.get(), [] { ui::DispatchQueued(); }, Qt::QueuedConnection);
}

// One QTimer is kept per model timer and reused, so starting again restarts it with the current
// interval. The lambda holds a bare pointer to the model, which must therefore outlive the running
// timer.
void QtBackend::StartTimer(ui::TTimer& timer) {
    QTimer*& qtimer = timers_[&timer];
    if (!qtimer) {
        qtimer = new QTimer;
        // Coarse timers may fire up to 5 % early; the model's intervals are kept to the millisecond.
        qtimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(qtimer, &QTimer::timeout, qtimer, [model = &timer] { model->Fire(); });
    }
    // QTimer takes an int: an interval of 3000000000 would turn negative, so it is capped at
    // 2147483647 ms.
    qtimer->start(int(std::min<unsigned>(timer.Interval(), 0x7FFFFFFF)));
}

void QtBackend::StopTimer(ui::TTimer& timer) {
    const auto found = timers_.find(&timer);
    if (found != timers_.end())
        found->second->stop();
}

void QtBackend::ShowMessageBox(const std::string& text, const std::string& caption) {
    ShowBox(QMessageBox::NoIcon, text, caption.empty() ? DefaultCaption() : ToQString(caption));
}

void QtBackend::ShowErrorBox(const std::string& message) {
    ShowBox(QMessageBox::Critical, message, DefaultCaption());
}

const std::pair<QFont, QString>& QtBackend::QtFontOf(const ui::TFont& font) {
    const QByteArray look = FontLook(font);
    auto found = fonts_.find(look);
    if (found == fonts_.end()) {
        const QFont qfont = ToQFont(font);
        found = fonts_.insert(look, {qfont, qfont.key()});
    }
    return found.value();
}

const QFontMetrics& QtBackend::MetricsOf(const QFont& font, const QString& fontKey) {
    auto found = metrics_.find(fontKey);
    if (found == metrics_.end())
        found = metrics_.insert(fontKey, QFontMetrics(font));
    return found.value();
}

// A wrapWidth of zero or less means no wrapping. Empty text measures zero wide and one line high.
ui::TSize QtBackend::MeasureText(const ui::TFont& font, const std::string& text, int wrapWidth) {
    // These references point into fonts_, whose entries an insertion may move; nothing further
    // down adds to it.
    const auto& [qfont, fontKey] = QtFontOf(font);
    const QString lines = ToDisplayLines(text);
    // The zero characters keep the parts apart: without them, width 1 with text "20" and width 12
    // with text "0" would share a key.
    const QString key = fontKey + QChar(0) + QString::number(wrapWidth) + QChar(0) + lines;
    if (const auto found = measured_.constFind(key); found != measured_.constEnd())
        return found.value();
    const QFontMetrics& metrics = MetricsOf(qfont, fontKey);
    ui::TSize size{0, metrics.height()};
    if (!lines.isEmpty()) {
        const int flags = wrapWidth > 0 ? int(Qt::TextWordWrap) : 0;
        const QRect box(0, 0, wrapWidth > 0 ? wrapWidth : 1 << 20, 1 << 20);
        const QRect used = metrics.boundingRect(box, flags | Qt::AlignLeft | Qt::AlignTop, lines);
        size = {used.width(), used.height()};
    }
    // The whole cache is dropped at 4096 entries, which bounds its memory at the cost of measuring
    // again.
    if (measured_.size() >= 4096)
        measured_.clear();
    measured_.insert(key, size);
    return size;
}

ui::TSize QtBackend::ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {1280, 1024};
    return {screen->geometry().width(), screen->geometry().height()};
}

ui::TRect QtBackend::MaximizedBounds(const ui::TCustomForm& form) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 984);
    // The side and bottom edges of the frame lie outside the work area, the title bar inside.
    const ui::TRect frame = form.FrameInsets();
    // QRect::right() is left plus width minus one, hence the + 1. A 1280 by 984 work area at the
    // origin with frame edges of 4 gives -4, 0, 1284, 988.
    return {work.left() - frame.Left, work.top(), work.right() + 1 + frame.Right,
            work.bottom() + 1 + frame.Bottom};
}

QtFrontEnd::QtFrontEnd() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, skin::Face);
    palette.setColor(QPalette::Button, skin::Face.lighter(106));
    palette.setColor(QPalette::WindowText, skin::Text);
    palette.setColor(QPalette::ButtonText, skin::Text);
    palette.setColor(QPalette::Highlight, skin::Accent);
    QApplication::setPalette(palette);
    ui::SetBackend(&backend_);
    platform::SetSoundPlayer(std::make_shared<ModuleSoundPlayer>(ModuleSoundPlayer::ProgramModulePath()));
}

QtFrontEnd::~QtFrontEnd() {
    // The windows outlive the Qt application object (the application object frees them at the
    // end of the process); their widgets must go while Qt still runs.
    for (int i = 0; i < ui::Application.ComponentCount(); ++i)
        if (auto* control = dynamic_cast<ui::TControl*>(ui::Application.Components(i)))
            control->DestroyPeers();
    // Carries out pending deleteLater requests now, since no event loop may run after this to do
    // so.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::SetSoundPlayer(nullptr);
    // Uninstalled last, after the peers are gone and while backend_ is still alive, as members are
    // destroyed only after this body.
    ui::SetBackend(nullptr);
}

} // namespace ui_qt
