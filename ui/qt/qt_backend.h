#pragma once

#include "ui/backend.h"

#include <QFontMetrics>
#include <QHash>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <utility>

class QTimer;

namespace ui_qt {

// The display system for the model: Qt widgets as peers, Qt's event loop as the message loop, Qt
// timers, Qt message boxes and text measured with the real fonts. Needs a QApplication; install
// it with ui::SetBackend.
class QtBackend final : public ui::TBackend {
public:
    QtBackend();
    ~QtBackend() override;

    std::unique_ptr<ui::TPeer> CreatePeer(ui::TControl& control) override;
    void HandleMessage() override;
    void ProcessMessages() override;
    void WakeMainThread() override;
    void StartTimer(ui::TTimer& timer) override;
    void StopTimer(ui::TTimer& timer) override;
    void ShowMessageBox(const std::string& text, const std::string& caption) override;
    void ShowErrorBox(const std::string& message) override;
    ui::TSize MeasureText(const ui::TFont& font, const std::string& text, int wrapWidth) override;
    ui::TSize ScreenSize() override;
    ui::TRect MaximizedBounds(const ui::TCustomForm& form) override;

private:
    // The Qt font of a model font with its key, worked out once per model font.
    const std::pair<QFont, QString>& QtFontOf(const ui::TFont& font);
    const QFontMetrics& MetricsOf(const QFont& font, const QString& fontKey);

    std::map<ui::TTimer*, QTimer*> timers_;
    std::unique_ptr<QObject> waker_;
    // Self-sizing labels measure the same few fonts and texts again and again; both are kept,
    // keyed by the actual font (its face, size and style as Qt resolves them) and the text.
    QHash<QByteArray, std::pair<QFont, QString>> fonts_;
    QHash<QString, QFontMetrics> metrics_;
    QHash<QString, ui::TSize> measured_;
};

// Installs the Qt front end for the life of the object: the back end of the model, the sound
// player of the platform services (QSoundEffect, in a module loaded on the first sound), and the
// light metal look.
class QtFrontEnd {
public:
    QtFrontEnd();
    ~QtFrontEnd();
    QtFrontEnd(const QtFrontEnd&) = delete;
    QtFrontEnd& operator=(const QtFrontEnd&) = delete;

    QtBackend& Backend() { return backend_; }

private:
    QtBackend backend_;
};

} // namespace ui_qt
