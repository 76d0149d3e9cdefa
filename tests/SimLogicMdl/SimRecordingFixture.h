// Small recording files in the simulated back end's local format, written
// by the tests that play, list or copy them: a good one, a truncated one
// and one without its trailer.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

namespace SimRecordingFixture {

enum Shape { Good, Truncated, NoTrailer };

// "<device>_<channel from 0>_<yyyyMMddhhmmss>.dav" in folder, seconds long,
// starting at startMs; returns its path.
inline QString write(const QString &folder, int deviceId, int channel0, qint64 startMs, int seconds,
                     Shape shape = Good, const QString &name = QString())
{
    const QString file = name.isEmpty()
        ? QStringLiteral("%1_%2_%3.dav")
              .arg(deviceId)
              .arg(channel0)
              .arg(QDateTime::fromMSecsSinceEpoch(startMs).toString(QStringLiteral("yyyyMMddhhmmss")))
        : name;
    QByteArray bytes = QStringLiteral("SIMREC1 device=%1 channel=%2 stream=0 start=%3\n")
                           .arg(deviceId).arg(channel0 + 1).arg(startMs).toUtf8();
    for (int i = 0; i < seconds; ++i) {
        const QByteArray frame(64, char('A' + i % 26));
        bytes += QStringLiteral("frame %1 320x180 %2\n").arg(startMs + i * 1000).arg(frame.size()).toUtf8();
        bytes += frame + '\n';
    }
    if (shape == Truncated) {
        bytes.chop(bytes.size() / 3);
    } else {
        bytes += QStringLiteral("end=%1 frames=%2\n").arg(startMs + seconds * 1000).arg(seconds).toUtf8();
        if (shape == Good) {
            QByteArray trailer("SIMREC:1");
            trailer.append(QByteArray(16 - trailer.size(), '\0'));
            bytes += trailer;
        }
    }
    const QString path = QDir(folder).filePath(file);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

} // namespace SimRecordingFixture
