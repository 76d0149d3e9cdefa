#ifndef STOREFILECHECK_H
#define STOREFILECHECK_H

#include <QDateTime>
#include <QString>

// Looks at a store file before a store opens it, so that a damaged file is
// reported and kept instead of being mistaken for an empty store.
class StoreFileCheck
{
public:
    enum State {
        Missing, // no such file: a fresh store is made
        Sound,   // opens read-only and passes SQLite's quick check
        Damaged  // not a regular readable file, not a database, or malformed
    };

    static State check(const QString &path);

    // Renames path to "<path>.damaged-yyyyMMdd-hhmmss" (with "-2", "-3", ...
    // when that name is taken). The new path, or an empty text when the
    // file could not be moved (it is then left as it was).
    static QString moveAside(const QString &path, const QDateTime &now);
};

#endif
