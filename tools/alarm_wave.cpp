/*
 * Builds the alarm sound in memory: a 44-byte WAVE header, then the samples computed one by one
 * and streamed as little-endian 16-bit values.
 */
#include "alarm_wave.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

QByteArray MakeAlarmWave() {
    const int samples = AlarmSampleRate * AlarmMilliseconds / 1000;
    const int bytesPerSample = 2;
    // 22050 * 800 / 1000 gives 17640 samples, so 35280 bytes.
    const quint32 dataBytes = static_cast<quint32>(samples * bytesPerSample);

    QByteArray wave;
    QDataStream out(&wave, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: 44 - 8 = 36, plus the data.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVE", 4);
    out.writeRawData("fmt ", 4);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(AlarmSampleRate)
        << quint32(AlarmSampleRate * bytesPerSample) << quint16(bytesPerSample) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;

    // Four beeps of 200 ms, high and low in turn, each with a short fade so that it does not click.
    const int beep = AlarmSampleRate / 5;
    const int fade = AlarmSampleRate / 200;
    for (int i = 0; i < samples; ++i) {
        const int inBeep = i % beep;
        const double frequency = (i / beep) % 2 == 0 ? 1318.5 : 987.8;
        // Rises from 0 to 1 over 110 samples and falls back to 0 at sample 4409, which hides the
        // phase jump between two frequencies.
        const double envelope = std::min({1.0, inBeep / double(fade), (beep - 1 - inBeep) / double(fade)});
        const double t = double(i) / AlarmSampleRate;
        const double value = 0.55 * envelope * std::sin(2 * std::numbers::pi * frequency * t);
        out << qint16(std::lround(value * 32767));
    }
    return wave;
}

} // namespace assets
