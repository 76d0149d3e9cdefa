/*
 * Carries the basic set-up values from a QSettings object into a plain struct and back, with a
 * check in between. read() holds the space limit twice, as the editable text and as the text found
 * in the file, and check() compares the two. write() converts the texts again without testing the
 * result, so check() must have passed on the same values first.
 */
#include "BasicSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const char kLogKeep[] = "system/logkeep";
const char kAspect[] = "system/aspect";
const char kNetProfile[] = "system/netprofile";
const char kPlayProfile[] = "system/playprofile";
const char kCaptureFormat[] = "system/capfmt";
const char kTimeFormat[] = "system/timefmt";
const char kLanguage[] = "system/syslang";
const char kStorePath[] = "system/storepath";
const char kKeepSize[] = "system/keepsize";
const char kAlarmPicDays[] = "system/alarmpicover";

void writeChoice(QSettings &settings, const char *key, int choice)
{
    if (choice != BasicSettings::NoChoice)
        settings.setValue(QLatin1String(key), choice);
}

} // namespace

BasicSettings BasicSettings::read(const QSettings &settings)
{
    // Text that is not a number also reads as 0, because toInt() returns 0 when it fails.
    auto number = [&settings](const char *key) { return settings.value(QLatin1String(key), 0).toInt(); };
    BasicSettings s;
    s.logKeep = number(kLogKeep);
    s.aspect = number(kAspect);
    s.netProfile = number(kNetProfile);
    s.playProfile = number(kPlayProfile);
    s.captureFormat = number(kCaptureFormat);
    s.timeFormat = number(kTimeFormat);
    s.language = number(kLanguage);
    s.storePath = settings.value(QLatin1String(kStorePath)).toString();
    s.keepSizeText = settings.value(QLatin1String(kKeepSize)).toString();
    s.storedKeepSizeText = s.keepSizeText;
    s.alarmPicDaysText = settings.value(QLatin1String(kAlarmPicDays)).toString();
    return s;
}

BasicSettings::Problem BasicSettings::check() const
{
    bool ok = false;
    // Empty text fails the conversion, so a file without this key needs a number typed in before
    // check() passes; a blank is not taken as 0.
    const int days = alarmPicDaysText.trimmed().toInt(&ok, 10);
    if (!ok)
        return {AlarmPicDays, tr("Alarm storage days input is illegal!")};
    if (days < 0 || days > MaxAlarmPicDays)
        return {AlarmPicDays, tr("Number of alarm storage days:\nGreater than or equal to 0, less than 300")};
    const qint64 size = keepSizeText.trimmed().toLongLong(&ok, 10);
    bool stored = false;
    storedKeepSizeText.trimmed().toLongLong(&stored, 10);
    // Only a numeric stored text excuses the range: stored "0" and field "0" pass although 0 is
    // below 5, while stored "0" and field "3" are refused.
    stored = stored && keepSizeText.trimmed() == storedKeepSizeText.trimmed();
    if (!stored && (!ok || size < MinKeepSizeGb || size > MaxKeepSizeGb))
        return {KeepSize, tr("Space limit: a whole number of GB from %1 to %2").arg(MinKeepSizeGb).arg(MaxKeepSizeGb)};
    if (!storePath.isEmpty()) {
        const QFileInfo folder(storePath);
        if (!folder.isDir() || !folder.isWritable())
            return {StorePath, tr("The event store folder %1 is missing or cannot be written!").arg(storePath)};
    }
    return {};
}

bool BasicSettings::write(QSettings &settings) const
{
    writeChoice(settings, kLogKeep, logKeep);
    writeChoice(settings, kAspect, aspect);
    writeChoice(settings, kNetProfile, netProfile);
    writeChoice(settings, kPlayProfile, playProfile);
    writeChoice(settings, kCaptureFormat, captureFormat);
    writeChoice(settings, kTimeFormat, timeFormat);
    writeChoice(settings, kLanguage, language);
    if (!storePath.isEmpty())
        settings.setValue(QLatin1String(kStorePath), storePath);
    settings.setValue(QLatin1String(kKeepSize), keepSizeText.trimmed().toLongLong());
    settings.setValue(QLatin1String(kAlarmPicDays), alarmPicDaysText.trimmed().toInt());
    // QSettings delays its writing; without sync() the status below would not yet tell of a file
    // that cannot be written.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
