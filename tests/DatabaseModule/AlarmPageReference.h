#ifndef ALARMPAGEREFERENCE_H
#define ALARMPAGEREFERENCE_H

// Pages of an alarm search, newest first: by the plain select on the store's
// connection, and as the store delivers them.

#include "AlarmSearchReference.h"
#include "EventDBInfo.h"
#include "SqlEventDatabase.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace AlarmPageReference {

inline QSqlDatabase connection()
{
    return QSqlDatabase::database(QStringLiteral("sqlite_event"));
}

// The ids sql selects with values bound in order; {-1} when it fails.
inline QList<int> ids(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(connection());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    QList<int> out;
    if (!q.exec())
        return {-1};
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// limit -1: every row from offset.
inline QList<int> referencePage(const EventDBInfo &c, int offset, int limit)
{
    const SqlConditions where = AlarmSearchReference::conditions(c, true);
    return ids(AlarmSearchReference::pageSql(where), where.values() + QVariantList{limit, offset});
}

// A page as the store delivers it, turned back to newest first.
inline QList<int> storePage(SqlEventDatabase *db, const EventDBInfo &c, int offset, int limit, int *found = nullptr)
{
    EventDBInfo *rows = nullptr;
    int delivered = 0;
    int f = 0;
    db->queryAlarmsByPage(c, &rows, &delivered, &f, offset, limit);
    QList<int> out;
    for (int i = delivered - 1; i >= 0; --i)
        out << rows[i].id;
    db->freeAlarms(rows, delivered);
    if (found)
        *found = f;
    return out;
}

} // namespace AlarmPageReference

#endif
