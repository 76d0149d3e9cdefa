#pragma once

#include <QString>
#include <QStringList>

// The folder that holds the client's databases, settings, logs and pictures.
// At start the program makes it the working directory: the folder named by
// the option --data-dir PATH (or --data-dir=PATH) or by VMS_DATA_DIR, else the
// program's folder when it is writable, else the per-user data folder. A
// folder it creates is private to the user, and any shipped default file
// missing from it (config.ini, Theme/tc.ini, language.ini, ...) is put in place;
// existing files are never overwritten. Files holding secrets are created
// with OwnerOnlyFile.
class DataFolder
{
public:
    static QString optionName() { return QStringLiteral("--data-dir"); }
    static const char *envName() { return "VMS_DATA_DIR"; }

    // Chooses, creates, seeds and enters the data folder. args are the
    // program's arguments, its name first. Call it once the application
    // object exists. On failure the working directory is left
    // as it was and error says why.
    static bool prepare(const QStringList &args, QString *error);

    // The absolute data folder after a successful prepare(), else empty.
    static QString path();

    // The folder prepare() would choose for these arguments and program
    // folder, as an absolute path, without touching the disk; empty with an
    // error when the arguments are wrong or no folder is available.
    static QString choose(const QStringList &args, const QString &programDir, QString *error);

    // Puts every missing default file into folder.
    static bool seedDefaults(const QString &folder, QString *error);

    // Files shipped as defaults (every file of defaults/defaults.qrc),
    // relative to the data folder.
    static QStringList defaultFiles();
};
