/*
 * Keeps the fields of the file set-up page in step with their settings keys: one index picks the
 * key, the default and the value, so the two tables below must keep the same order as the fields.
 * Data comes in through read() or defaults(), is judged by check() without changing anything, and
 * goes out through write().
 */
#include "FileSettings.h"

#include "GlobalDataCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// Sounds first, in the page's order, then folders.
const char *const kKeys[FileSettings::FieldCount] = {
    "SoundFile/videoblock", "SoundFile/motiondetect", "SoundFile/videolost", "SoundFile/linebreak",
    "SoundFile/zonebreak",  "SoundFile/facedetect",   "SoundFile/diskerror", "SoundFile/outalarm",
    "FilePath/capturefile", "FilePath/videofile",     "FilePath/downfile",   "FilePath/configfile",
};
const char *const kFolders[FileSettings::FolderCount] = {"/capture", "/video", "/download", "/config"};

} // namespace

QString FileSettings::key(int field)
{
    return QLatin1String(kKeys[field]);
}

QString FileSettings::defaultValue(int field, const QString &dataFolder)
{
    if (isSound(field))
        return dataFolder + GlobalDataCenter::shippedSound(key(field));
    // Folder fields start after the 8 sounds: field 9 takes entry 1, "/video", beside its key
    // "FilePath/videofile".
    return dataFolder + QLatin1String(kFolders[field - SoundCount]);
}

FileSettings FileSettings::defaults(const QString &dataFolder)
{
    FileSettings s;
    for (int i = 0; i < FieldCount; ++i)
        s.fields[i] = defaultValue(i, dataFolder);
    return s;
}

FileSettings FileSettings::read(const QSettings &settings, const QString &dataFolder)
{
    FileSettings s;
    for (int i = 0; i < FieldCount; ++i) {
        const QVariant v = settings.value(key(i));
        // An unquoted comma makes QSettings read a list; the text is what was typed.
        s.fields[i] = v.type() == QVariant::StringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
        // A folder key that is present but empty is treated like a missing one, since both arrive
        // here as an empty string.
        if (s.fields[i].isEmpty() && !isSound(i))
            s.fields[i] = defaultValue(i, dataFolder);
    }
    return s;
}

bool FileSettings::isReadableWav(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // Bytes 4 to 7 carry the RIFF size and are not compared; a shorter file fails the length test.
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

FileSettings::Problem FileSettings::check(const QString &dataFolder) const
{
    for (int i = 0; i < FieldCount; ++i) {
        const QString &value = fields[i];
        if (isSound(i)) {
            if (!value.isEmpty() && !isReadableWav(value))
                return {i, tr("%1 is not a readable WAV file!").arg(value)};
            continue;
        }
        const QFileInfo folder(value);
        // An existing folder must be writable, even the default one. A missing folder passes only
        // if its text equals the default exactly: with default "/data/video", a missing
        // "/data/video/" is refused.
        if (folder.isDir() ? !folder.isWritable() : value != defaultValue(i, dataFolder))
            return {i, tr("The folder %1 is missing or cannot be written!").arg(value)};
    }
    return {};
}

bool FileSettings::write(QSettings &settings, const QString &dataFolder) const
{
    // Folders come before keys, so a failed mkpath() returns with no key changed.
    for (int i = SoundCount; i < FieldCount; ++i) {
        if (fields[i] == defaultValue(i, dataFolder) && !QDir().mkpath(fields[i]))
            return false;
    }
    for (int i = 0; i < FieldCount; ++i)
        settings.setValue(key(i), fields[i]);
    // Forces the write now, so that status() reports its outcome.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
