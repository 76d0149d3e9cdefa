#ifndef ARCHIVESTOREFILE_H
#define ARCHIVESTOREFILE_H

#include "UserDBInfo.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

// A store file on its way into or out of a configuration archive.
class ArchiveStoreFile
{
    Q_DECLARE_TR_FUNCTIONS(ArchiveStoreFile)
public:
    // A consistent copy of the live store source at target (which must not
    // exist), taken by SQLite itself while other connections may write.
    static bool snapshot(const QString &source, const QString &target);

    // A store of target's name (which must not exist) with its tables and
    // no rows, as the client makes it.
    static bool makeEmpty(const QString &target);

    // Empty when file is a sound SQLite database that holds the tables of the
    // kind's store, with the columns this client makes, and no triggers or
    // views; else why it is refused.
    static QString check(const QString &file, int kind);

    // What the client keeps beside a checked store's rows and an archive
    // never carries (the alarm store's block counts), and the indexes an
    // archive of an earlier version lacks, made before the file replaces the
    // live one, so that opening it is quick.
    static bool completeChecked(const QString &file);

    // The users of a user store file (name, stored password, rights).
    static bool readUsers(const QString &file, QVector<UserDBInfo> *users);
};

#endif
