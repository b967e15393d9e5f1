#pragma once

#include <QByteArray>

namespace assets {

// The alarm tone: 0.8 s of two alternating beeps, 16-bit mono PCM at 22050 Hz, as a RIFF WAVE file.
inline constexpr int AlarmSampleRate = 22050;
inline constexpr int AlarmMilliseconds = 800;

QByteArray MakeAlarmWave();

} // namespace assets
