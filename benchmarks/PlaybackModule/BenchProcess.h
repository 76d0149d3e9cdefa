// What the playback benchmarks share: the widget platform when none is
// given, and the memory the process holds.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

namespace BenchProcess {

// Offscreen unless a display or a platform is set.
inline void choosePlatform()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A memory figure of /proc/self/status in kB; 0 where /proc does not tell.
inline qint64 statusKb(const QByteArray &field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Resident memory in kB.
inline qint64 residentKb()
{
    return statusKb("VmRSS");
}

// The most resident memory so far in kB.
inline qint64 peakResidentKb()
{
    return statusKb("VmHWM");
}

} // namespace BenchProcess
