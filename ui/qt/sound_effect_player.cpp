/*
 * Plays one sound at a time through a single QSoundEffect that is created on the first play and
 * reused, while the exported entry at the end hands the caller a new player to own.
 */
#include "ui/qt/sound_effect_player.h"

#include "ui/qt/sound_module.h"

#include <QAudioDevice>
#include <QDir>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace ui_qt {

SoundEffectPlayer::SoundEffectPlayer() = default;

SoundEffectPlayer::~SoundEffectPlayer() = default;

void SoundEffectPlayer::PlaySoundAsync(const std::string& fileName) {
    // Asked once: without an output device every sound is silently dropped.
    static const bool haveOutput = !QMediaDevices::audioOutputs().isEmpty();
    if (!haveOutput)
        return;
    QString path = QString::fromStdString(fileName);
    path.replace('\\', '/');
    if (!effect_)
        effect_ = std::make_unique<QSoundEffect>();
    // Stopping first makes a repeated file start again from its beginning.
    effect_->stop();
    // A relative name resolves against the current directory at each call; an absolute one stays
    // as it is.
    const QUrl source = QUrl::fromLocalFile(QDir::current().absoluteFilePath(path));
    if (effect_->source() != source)
        effect_->setSource(source);
    effect_->play();
}

void SoundEffectPlayer::StopSound() {
    if (effect_)
        effect_->stop();
}

} // namespace ui_qt

// The module's entry (see sound_module.h).
extern "C" __attribute__((visibility("default"))) platform::SoundPlayer* orvale_make_sound_player() {
    return new ui_qt::SoundEffectPlayer();
}
