/*
 * Forwards sounds to a player that is loaded from a shared module on first use. Calls from other
 * threads are queued to the thread of home_, so the player is created and used on that one thread.
 */
#include "ui/qt/sound_module.h"

#include <QCoreApplication>
#include <QThread>
#include <dlfcn.h>
#include <utility>

namespace ui_qt {

ModuleSoundPlayer::ModuleSoundPlayer(QString modulePath)
    : modulePath_(std::move(modulePath)), home_(std::make_unique<QObject>()) {}

// The module stays loaded: Qt Multimedia does not expect to be unloaded while Qt runs.
ModuleSoundPlayer::~ModuleSoundPlayer() = default;

QString ModuleSoundPlayer::ProgramModulePath() {
    return QCoreApplication::applicationDirPath() + '/' + SoundModuleFileName;
}

void ModuleSoundPlayer::PlaySoundAsync(const std::string& fileName) {
    if (QThread::currentThread() != home_->thread()) {
        // The lambda copies fileName because it runs after the caller has returned.
        QMetaObject::invokeMethod(
            home_.get(), [this, fileName] { Play(fileName); }, Qt::QueuedConnection);
        return;
    }
    Play(fileName);
}

void ModuleSoundPlayer::StopSound() {
    // Runs at once on home_'s thread and is queued from others, so a stop stays behind an earlier
    // queued play.
    QMetaObject::invokeMethod(home_.get(), [this] {
        if (player_)
            player_->StopSound();
    });
}

void ModuleSoundPlayer::Play(const std::string& fileName) {
    if (!tried_) {
        // Set before loading, so a failed load is not tried again.
        tried_ = true;
        const QByteArray path = modulePath_.toLocal8Bit();
        if (void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL))
            if (auto make = reinterpret_cast<SoundModuleEntryFunction>(dlsym(module, SoundModuleEntry)))
                player_.reset(make());
    }
    if (player_)
        player_->PlaySoundAsync(fileName);
}

} // namespace ui_qt
