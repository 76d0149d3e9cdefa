#ifndef STOREFILECHECK_H
#define STOREFILECHECK_H

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// Looks at a store file before a store opens it, so that a damaged file is
// reported and kept instead of being mistaken for an empty store.
class StoreFileCheck
{
public:
    enum State {
        Missing, // no such file: a fresh store is made
        Sound,   // opens read-only and passes SQLite's quick check
        Damaged  // not a regular readable file, empty, not a database,
                 // malformed, or a table of its store without its columns
    };

    // The file's own name picks the store whose tables it is compared with
    // (any store of the data folder, StoreCatalogue).
    static State check(const QString &path);

    // True when every table of storeFile's schema that db holds has every
    // column the client creates in it. A store the catalogue does not know
    // matches anything.
    static bool columnsMatch(QSqlDatabase &db, const QString &storeFile);

    // Renames path to "<path>.damaged-yyyyMMdd-hhmmss" (with "-2", "-3", ...
    // when that name is taken). The new path, or an empty text when the
    // file could not be moved (it is then left as it was).
    static QString moveAside(const QString &path, const QDateTime &now);
};

#endif
