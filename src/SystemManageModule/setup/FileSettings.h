#ifndef FILESETTINGS_H
#define FILESETTINGS_H

#include <QCoreApplication>
#include <QString>

class QSettings;

// The alarm sounds (group "SoundFile") and file folders (group "FilePath")
// of config.ini as the file set-up page edits them. Fields are numbered
// sounds first, then folders.
struct FileSettings
{
    Q_DECLARE_TR_FUNCTIONS(FileSettings)
public:
    static constexpr int SoundCount = 8;
    static constexpr int FolderCount = 4;
    static constexpr int FieldCount = SoundCount + FolderCount;

    QString fields[FieldCount];

    static bool isSound(int field) { return field < SoundCount; }
    static QString key(int field);
    // What "Reset" puts in a field: the shipped sounds and the folders of
    // the data folder.
    static QString defaultValue(int field, const QString &dataFolder);
    static FileSettings defaults(const QString &dataFolder);
    // A missing sound reads empty (no sound), a missing folder as its default.
    static FileSettings read(const QSettings &settings, const QString &dataFolder);

    // Whether the file starts as a RIFF WAVE file and can be read.
    static bool isReadableWav(const QString &path);

    struct Problem
    {
        int field = -1;
        QString message;
        explicit operator bool() const { return field >= 0; }
    };
    // Every field before anything is written: a sound is empty or a
    // readable WAV file; a folder exists and can be written, or is its
    // default folder (made by write()).
    Problem check(const QString &dataFolder) const;
    // Makes missing default folders and writes the keys; call only after
    // check() found nothing. False when a folder or the file failed.
    bool write(QSettings &settings, const QString &dataFolder) const;
};

#endif
