#ifndef ALARMSEARCHSTATEMENT_H
#define ALARMSEARCHSTATEMENT_H

#include "SqlConditions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

class EventDBInfo;

// The ids of the alarms a search condition selects (see SqlEventDatabase), as
// a union of selects that each SQLite can answer by walking one index in id
// order: one per device-channel entry, one per device and device-level type
// (20, 21, 22). A single OR over them would make SQLite fetch and sort
// every match for every page. Every compared value is a bound parameter.
class AlarmSearchStatement
{
public:
    // pageBound: maxId (when 1 or more) bounds the ids in place of id.
    // beforeId >= 1: only ids below it (the page after one that ended there);
    // afterId >= 1: only ids above it (the page before one that began there).
    AlarmSearchStatement(const EventDBInfo &condition, bool pageBound, int beforeId = 0, int afterId = 0);

    // "select id from table_alarm where ... union select id from ..."
    const QString &idsSql() const { return m_sql; }
    const QVariantList &values() const { return m_values; }
    // The same selection as one expression over a row of table_alarm (at
    // most "(...) or (...)": a device list is tested as lists of values), for
    // scans that test rows they read themselves.
    const QString &matchSql() const { return m_match; }
    const QVariantList &matchValues() const { return m_matchValues; }

    // The search's device entries as every statement takes them, each once
    // in the order given: a device with a channel as stored (from -1), or a
    // whole device (channel kWholeDevice).
    static const int kWholeDevice = -2;
    static QList<QPair<int, int>> entries(const EventDBInfo &condition);

    struct Statement
    {
        QString sql;
        QVariantList values;
    };
    // Whether the ids are a union of one select per device entry, each
    // walked in id order (a short list); else a long list is tested row by row.
    bool walksEachEntry() const { return m_eachEntry; }
    // With a device list, the same selection as selects that share no row,
    // each walked through a device's index alone (counted part by part, none
    // gathered into one result); empty without a list.
    const std::vector<Statement> &disjointParts() const { return m_parts; }
    // The same parts as conditions on a row's device and channel alone,
    // with whether the part takes only the device-level types; they hold for
    // any table with the alarm table's dev and chan.
    struct ListPart
    {
        SqlConditions members;
        bool deviceLevelOnly = false;
    };
    const std::vector<ListPart> &listParts() const { return m_listParts; }
    // The alarm kinds a part takes: the device-level types, or the search's type.
    static SqlConditions deviceLevelTypes();
    static SqlConditions typeOf(const EventDBInfo &condition, const QString &prefix);
    // What the search tests of an alarm's kind (its flags, handling result
    // and type, or the device-level types), as the alarm table and the
    // counts kept of it both name the columns; prefix "+" keeps SQLite off
    // the indexes of these columns.
    static SqlConditions kinds(const EventDBInfo &condition, bool deviceLevelOnly, const QString &prefix);

    // The ids newest first; with a limit of 1 or more only that many, from
    // offset on. The statement a page of the stored-alarm list runs.
    Statement newestFirst(int limit, int offset) const;
    // The ids oldest first, so: a page counted from the end of the result.
    Statement oldestFirst(int limit, int offset) const;

private:
    Statement ordered(const char *order, int limit, int offset) const;

    QString m_sql;
    std::vector<Statement> m_parts;
    std::vector<ListPart> m_listParts;
    bool m_eachEntry = false;
    QVariantList m_values;
    QString m_match;
    QVariantList m_matchValues;
};

#endif
