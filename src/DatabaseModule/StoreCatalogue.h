#ifndef STORECATALOGUE_H
#define STORECATALOGUE_H

#include <QString>
#include <QStringList>

#include <vector>

// The schema of every store the client keeps in its data folder: the one
// place each store's tables are written down, so that the store creating
// them and the checks of a file at start-up or in an archive agree.
class StoreCatalogue
{
public:
    // The store files, the user store ("db_log.db") first.
    static QStringList files();
    // The table and index statements of a store file (a bare name); none for
    // an unknown one.
    static const std::vector<const char *> &statements(const char *file);
};

#endif
