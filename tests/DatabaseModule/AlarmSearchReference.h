#ifndef ALARMSEARCHREFERENCE_H
#define ALARMSEARCHREFERENCE_H

// The alarm searches as one select with a top-level OR, the form the store
// used before its searches were split by index. Tests compare the store with
// it; the benchmark times it. Every compared value is a bound parameter.

#include "EventDBInfo.h"
#include "SqlConditions.h"
#include "Utf8Text.h"

#include <QStringList>
#include <QVariantList>

namespace AlarmSearchReference {

// A condition that matches every alarm but type 5.
inline EventDBInfo anyCondition()
{
    EventDBInfo c;
    c.dealResult = -1;
    c.marked = -1;
    c.favorite = -1;
    return c;
}

inline SqlConditions conditions(const EventDBInfo &c, bool pageBound)
{
    SqlConditions all;
    if (pageBound && c.maxId >= 1)
        all.add(QStringLiteral("a.id<=?"), c.maxId);
    else
        all.addIf(c.id >= 1, QStringLiteral("a.id=?"), c.id);

    QStringList members;
    QVariantList memberValues;
    QStringList devices;
    QVariantList deviceValues;
    const bool deviceLevelType = c.alarmType == 20 || c.alarmType == 21 || c.alarmType == 22;
    if (c.listCount > 0 && c.devList && c.chanList) {
        for (int i = 0; i < c.listCount; ++i) {
            const int dev = c.devList[i];
            const int chan = c.chanList[i];
            if (dev <= 0)
                continue;
            if (chan >= 0 && !deviceLevelType) {
                members << QStringLiteral("(a.dev=? and a.chan=?)");
                memberValues << dev << chan - 1;
            } else {
                members << QStringLiteral("a.dev=?");
                memberValues << dev;
            }
            devices << QStringLiteral("?");
            deviceValues << dev;
        }
    }
    SqlConditions main;
    if (!members.isEmpty())
        main.add(QLatin1Char('(') + members.join(QStringLiteral(" or ")) + QLatin1Char(')'), memberValues);
    if (c.alarmType > 0)
        main.add(QStringLiteral("a.alarmtype=?"), c.alarmType);
    else
        main.addPlain(QStringLiteral("a.alarmtype<>5"));

    if (!devices.isEmpty() && c.alarmType == 0) {
        QVariantList values = main.values();
        values << deviceValues;
        all.add(QStringLiteral("((") + main.joined() + QStringLiteral(") or (a.dev in (") + devices.join(QLatin1Char(','))
                    + QStringLiteral(") and a.alarmtype in (20,21,22)))"),
                values);
    } else {
        all.append(main);
    }

    const auto text = [](const char *field, std::size_t n) { return Utf8Text::read(field, n); };
    all.addIf(c.alarmSubType > 0, QStringLiteral("a.alarmsubtype=?"), c.alarmSubType);
    all.addIf(c.alarmLevel > 0, QStringLiteral("a.alarmlevel=?"), c.alarmLevel);
    all.addIf(c.dealResult >= 0, QStringLiteral("a.dealresult=?"), c.dealResult);
    all.addIf(c.beginTime[0] != '\0', QStringLiteral("a.alarmtime>=?"), text(c.beginTime, sizeof c.beginTime));
    all.addIf(c.endTime[0] != '\0', QStringLiteral("a.alarmtime<=?"), text(c.endTime, sizeof c.endTime));
    all.addIf(c.dealMan[0] != '\0', QStringLiteral("a.deal_man=?"), text(c.dealMan, sizeof c.dealMan));
    all.addIf(c.marked >= 0, QStringLiteral("a.marked=?"), c.marked);
    all.addIf(c.favorite >= 0, QStringLiteral("a.favorate=?"), c.favorite);
    return all;
}

// "count, newest id" of getAlarmCount.
inline QString countSql(const SqlConditions &c)
{
    return QStringLiteral("select count(*), max(a.id) from table_alarm a") + c.where();
}

// Ids of one page, newest first; binds limit and offset after the conditions.
inline QString pageSql(const SqlConditions &c)
{
    return QStringLiteral("select a.id from table_alarm a") + c.where()
           + QStringLiteral(" order by a.id desc limit ? offset ?");
}

// Ids of the export, newest time first.
inline QString exportSql(const SqlConditions &c)
{
    return QStringLiteral("select a.id from table_alarm a") + c.where()
           + QStringLiteral(" order by a.alarmtime desc, a.id desc");
}

} // namespace AlarmSearchReference

#endif
