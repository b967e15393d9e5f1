#include "ui/qt/sound_effect_player.h"

#include "ui/qt/sound_module.h"

#include <QAudioDevice>
#include <QDir>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

namespace ui_qt {

SoundEffectPlayer::SoundEffectPlayer() : home_(std::make_unique<QObject>()) {}

SoundEffectPlayer::~SoundEffectPlayer() = default;

void SoundEffectPlayer::PlaySoundAsync(const std::string& fileName) {
    QString path = QString::fromStdString(fileName);
    path.replace('\\', '/');
    path = QDir::current().absoluteFilePath(path);
    if (QThread::currentThread() != home_->thread()) {
        QMetaObject::invokeMethod(
            home_.get(), [this, path] { Play(path); }, Qt::QueuedConnection);
        return;
    }
    Play(path);
}

void SoundEffectPlayer::StopSound() {
    QMetaObject::invokeMethod(home_.get(), [this] {
        if (effect_)
            effect_->stop();
    });
}

void SoundEffectPlayer::Play(const QString& path) {
    // Asked once: without an output device every sound is silently dropped.
    static const bool haveOutput = !QMediaDevices::audioOutputs().isEmpty();
    if (!haveOutput)
        return;
    if (!effect_)
        effect_ = new QSoundEffect(home_.get());
    effect_->stop();
    const QUrl source = QUrl::fromLocalFile(path);
    if (effect_->source() != source)
        effect_->setSource(source);
    effect_->play();
}

} // namespace ui_qt

// The module's entry (see sound_module.h).
extern "C" __attribute__((visibility("default"))) platform::SoundPlayer* orvale_make_sound_player() {
    return new ui_qt::SoundEffectPlayer();
}
