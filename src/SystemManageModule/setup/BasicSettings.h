#ifndef BASICSETTINGS_H
#define BASICSETTINGS_H

#include <QCoreApplication>
#include <QString>

class QSettings;

// The general keys of group "system" in config.ini as the basic set-up page
// edits them. A choice of -1 (a combo without a selection, or radio buttons
// without a check) keeps the stored value.
struct BasicSettings
{
    Q_DECLARE_TR_FUNCTIONS(BasicSettings)
public:
    static constexpr int NoChoice = -1;
    static constexpr int MaxAlarmPicDays = 299;
    static constexpr qint64 MinKeepSizeGb = 5;
    static constexpr qint64 MaxKeepSizeGb = 2147483647;

    int logKeep = 0;
    int aspect = 0;
    int netProfile = 3;
    int playProfile = 0; // 0 quality, 1 fluent
    int captureFormat = 0;
    int timeFormat = 0;
    int language = 0;
    QString storePath; // empty: keep the stored one
    QString keepSizeText;
    // The space limit as the file holds it: left unchanged in the field it
    // is kept, so the shipped 0 (no limit) never blocks a save.
    QString storedKeepSizeText;
    QString alarmPicDaysText;

    // What a file without these keys reads as (a missing number is 0).
    static BasicSettings read(const QSettings &settings);

    enum Field { NoField, KeepSize, AlarmPicDays, StorePath };
    struct Problem
    {
        Field field = NoField;
        QString message;
        explicit operator bool() const { return field != NoField; }
    };
    // Every field, before anything is written.
    Problem check() const;
    // Writes the keys; call only after check() found nothing. False when
    // the file could not be written.
    bool write(QSettings &settings) const;
};

#endif
