#ifndef STORESCHEMA_H
#define STORESCHEMA_H

#include <QSqlDatabase>
#include <initializer_list>
#include <vector>

// The table statements of a store ("create table if not exists ..."), run in
// their fixed order; every one is tried even after an earlier one failed.
class StoreSchema
{
public:
    // True only when the connection is open and every statement succeeded.
    static bool create(QSqlDatabase &db, std::initializer_list<const char *> statements, const char *context);
    static bool create(QSqlDatabase &db, const std::vector<const char *> &statements, const char *context);
};

#endif
