/*
 * Reads what a picture's or recording's name and trailer say, and builds names that read back the
 * same way. Names count channels from 0 while callers count from 1, so fileChannel adds one, and
 * channelPrefix and copyTarget subtract it again. copyTarget takes its numbers from the source
 * through fileChannel, and liesInside compares real paths obtained through canonical. The
 * functions keep no state between calls.
 */
#include "LocalMediaFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kNameTime = QStringLiteral("yyyyMMddhhmmss");

} // namespace

bool LocalMediaFile::trailerValue(const QByteArray &trailer, int *value)
{
    // Text ends at the first zero byte, so padding after it never reaches the number: "ab:12"
    // followed by zeros gives 12.
    const QByteArray text = trailer.left(TrailerSize).split('\0').value(0);
    const int colon = text.indexOf(':');
    if (colon < 0)
        return false;
    bool ok = false;
    const int v = text.mid(colon + 1).trimmed().toInt(&ok);
    if (!ok)
        return false;
    if (value)
        *value = v;
    return true;
}

int LocalMediaFile::trailerValueOf(const QString &path, int fallback)
{
    QFile f(path);
    // The size is checked before the seek because a shorter file would give a negative offset.
    if (!f.open(QIODevice::ReadOnly) || f.size() < TrailerSize || !f.seek(f.size() - TrailerSize))
        return fallback;
    int value = fallback;
    return trailerValue(f.read(TrailerSize), &value) ? value : fallback;
}

bool LocalMediaFile::fileChannel(const QString &baseName, int *deviceId, int *channel)
{
    const QStringList parts = baseName.split(QLatin1Char('_'));
    bool okDevice = false, okChannel = false;
    const int d = parts.value(0).toInt(&okDevice);
    const int c = parts.value(1).toInt(&okChannel);
    // Device ids start at 1 and stored channels at 0; "7_0_x" gives device 7, channel 1, while
    // "0_0_x" is refused.
    if (parts.size() < 2 || !okDevice || !okChannel || d <= 0 || c < 0)
        return false;
    if (deviceId)
        *deviceId = d;
    if (channel)
        *channel = c + 1;
    return true;
}

QDateTime LocalMediaFile::nameTime(const QString &baseName)
{
    // Read by hand: the list parses one name per row, many thousands.
    const QStringRef text = baseName.splitRef(QLatin1Char('_')).value(2);
    // Exactly 14 characters are required, which keeps the fixed-width cuts below inside the text.
    if (text.size() != kNameTime.size())
        return QDateTime();
    int parts[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0, at = 0; i < 6; at += widths[i], ++i) {
        bool ok = false;
        parts[i] = text.mid(at, widths[i]).toInt(&ok);
        if (!ok)
            return QDateTime();
    }
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    // Digits alone are not enough: 20240230101500 splits into numbers, but 30 February is no valid
    // date.
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

QDateTime LocalMediaFile::creationTime(const QFileInfo &file)
{
    const QDateTime born = file.birthTime();
    return born.isValid() ? born : file.lastModified();
}

QString LocalMediaFile::channelPrefix(int deviceId, int channel)
{
    return QStringLiteral("%1_%2_").arg(deviceId).arg(channel - 1);
}

bool LocalMediaFile::isVideo(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("dav"), Qt::CaseInsensitive) == 0;
}

QString LocalMediaFile::copyTarget(const QString &source, const QString &chosen)
{
    int deviceId = 0, channel = 0;
    const QFileInfo chosenInfo(chosen);
    if (chosen.isEmpty() || !fileChannel(QFileInfo(source).completeBaseName(), &deviceId, &channel))
        return QString();
    // The chosen name goes in last, so a "%1" typed by the operator stays as text. With source
    // 7_0_20240102101500.dav, choosing yard.v1.dav gives 7_0_yard.v1.dav.
    QString name = QStringLiteral("%1_%2_%3").arg(deviceId).arg(channel - 1).arg(chosenInfo.completeBaseName());
    if (!chosenInfo.suffix().isEmpty())
        name += QLatin1Char('.') + chosenInfo.suffix();
    return QDir(chosenInfo.absolutePath()).filePath(name);
}

QString LocalMediaFile::canonical(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

bool LocalMediaFile::liesInside(const QString &path, const QStringList &folders)
{
    const QString real = canonical(path);
    if (real.isEmpty())
        return false;
    for (const QString &folder : folders) {
        const QString root = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
        // The added slash keeps /data/rec2/a.dav from counting as inside /data/rec.
        if (!root.isEmpty() && real.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}
