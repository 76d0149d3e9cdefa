#include "AlarmSearchStatement.h"

#include "EventDBInfo.h"
#include "SqlConditions.h"
#include "Utf8Text.h"

#include <QSet>

#include <vector>

namespace {

// SQLite allows 500 selects in one compound; a longer device list is asked
// as one select testing each row against the list (correct, only not walked
// by the channels' index).
const int kMostBranches = 200;
// Stored channels (from -1) of one device within one number, dev * span + chan + 1.
const int kChannelKeySpan = 65536;

bool isDeviceLevelType(int type)
{
    return type == 20 || type == 21 || type == 22;
}

template <std::size_t N>
QString text(const char (&field)[N])
{
    return Utf8Text::read(field, N);
}

// A list of numbers bound as one value: a JSON array that json_each reads.
const char kInArray[] = " in (select value from json_each(?))";

QString arrayOf(const QList<qint64> &numbers)
{
    QStringList items;
    items.reserve(numbers.size());
    for (qint64 n : numbers)
        items << QString::number(n);
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString idsOf(const SqlConditions &where)
{
    return QStringLiteral("select id from table_alarm") + where.where();
}

// A select's conditions: the id bound, its own, the alarm kind and the rest.
SqlConditions joined(const SqlConditions &bound, const SqlConditions &own, const SqlConditions &kind,
                     const SqlConditions &rest)
{
    SqlConditions all = bound;
    all.append(own);
    all.append(kind);
    all.append(rest);
    return all;
}

// A stored channel (device, channel from -1) as one number; -1 when the
// channel lies outside the keys.
qint64 channelKey(const QPair<int, int> &channel)
{
    if (channel.second + 1 < 0 || channel.second + 1 >= kChannelKeySpan)
        return -1;
    return qint64(channel.first) * kChannelKeySpan + channel.second + 1;
}

// The search's device list as parts that share no row, each a condition on
// a row's device and channel alone: the listed channels (those of devices
// listed whole left to the next), the whole devices, and the other listed
// devices' channels not listed, for their device-level alarms. Empty when a
// channel lies outside the keys.
std::vector<AlarmSearchStatement::ListPart> partsOf(const QList<QPair<int, int>> &channels,
                                                   const QList<int> &wholeDevices, bool deviceLevel)
{
    QList<qint64> keys;
    QList<qint64> partly; // devices with channels listed, not whole
    for (const auto &ch : channels) {
        const qint64 key = channelKey(ch);
        if (key < 0)
            return {};
        if (wholeDevices.contains(ch.first))
            continue;
        keys << key;
        if (!partly.contains(ch.first))
            partly << ch.first;
    }
    std::vector<AlarmSearchStatement::ListPart> parts;
    const QString listedChannel = QStringLiteral("(dev, chan) %1 (select value >> 16, (value & 65535) - 1 "
                                                 "from json_each(?))");
    static_assert(kChannelKeySpan == 1 << 16, "a channel key keeps its device above 16 bits");
    if (!keys.isEmpty()) {
        SqlConditions own;
        own.add(listedChannel.arg(QLatin1String("in")), arrayOf(keys));
        parts.push_back({own, false});
    }
    if (!wholeDevices.isEmpty()) {
        SqlConditions own;
        own.add(QStringLiteral("dev") + QLatin1String(kInArray),
                arrayOf(QList<qint64>(wholeDevices.begin(), wholeDevices.end())));
        parts.push_back({own, false});
    }
    if (deviceLevel && !partly.isEmpty()) {
        SqlConditions own;
        own.add(QStringLiteral("dev") + QLatin1String(kInArray), arrayOf(partly));
        own.add(listedChannel.arg(QLatin1String("not in")), arrayOf(keys));
        parts.push_back({own, true});
    }
    return parts;
}

} // namespace

AlarmSearchStatement::AlarmSearchStatement(const EventDBInfo &c, bool pageBound, int beforeId, int afterId)
{
    // One upper bound only: given two, SQLite walks from the first one.
    SqlConditions bound;
    const bool byMaxId = pageBound && c.maxId >= 1;
    if (byMaxId && beforeId >= 1 && beforeId <= c.maxId)
        bound.add(QStringLiteral("id<?"), beforeId);
    else if (byMaxId)
        bound.add(QStringLiteral("id<=?"), c.maxId);
    else
        bound.addIf(c.id >= 1, QStringLiteral("id=?"), c.id);
    if (beforeId >= 1 && !byMaxId)
        bound.add(QStringLiteral("id<?"), beforeId);
    bound.addIf(afterId >= 1, QStringLiteral("id>?"), afterId);

    // prefix "+" keeps SQLite from walking an index for these columns.
    const auto restOf = [&c](const QString &prefix) {
        SqlConditions rest;
        rest.addIf(c.alarmSubType > 0, prefix + QStringLiteral("alarmsubtype=?"), c.alarmSubType);
        rest.addIf(c.alarmLevel > 0, prefix + QStringLiteral("alarmlevel=?"), c.alarmLevel);
        rest.addIf(c.dealResult >= 0, prefix + QStringLiteral("dealresult=?"), c.dealResult);
        rest.addIf(c.beginTime[0] != '\0', prefix + QStringLiteral("alarmtime>=?"), text(c.beginTime));
        rest.addIf(c.endTime[0] != '\0', prefix + QStringLiteral("alarmtime<=?"), text(c.endTime));
        rest.addIf(c.dealMan[0] != '\0', prefix + QStringLiteral("deal_man=?"), text(c.dealMan));
        rest.addIf(c.marked >= 0, prefix + QStringLiteral("marked=?"), c.marked);
        rest.addIf(c.favorite >= 0, prefix + QStringLiteral("favorate=?"), c.favorite);
        return rest;
    };
    const SqlConditions rest = restOf(QString());
    // A device's own alarms and a device-level type's are walked through
    // the device's indexes: a walk of the flags' index in id order would read
    // the whole category to find them.
    const SqlConditions deviceRest = restOf(QStringLiteral("+"));

    const SqlConditions type = typeOf(c, QString());

    // The device-channel entries, each once.
    QList<SqlConditions> members;
    QList<int> devices;
    QSet<int> deviceSet;
    QList<int> wholeDevices;
    QList<QPair<int, int>> channels; // device, channel as stored
    for (const QPair<int, int> &e : entries(c)) {
        const int dev = e.first;
        SqlConditions m;
        m.add(QStringLiteral("dev=?"), dev);
        if (e.second != kWholeDevice) {
            m.add(QStringLiteral("chan=?"), e.second);
            channels << e;
        } else {
            wholeDevices << dev;
        }
        members << m;
        if (!deviceSet.contains(dev)) {
            deviceSet.insert(dev);
            devices << dev;
        }
    }
    const bool deviceLevel = !devices.isEmpty() && c.alarmType == 0;

    QStringList branches;
    const auto addBranch = [&](const SqlConditions &own, const SqlConditions &kind, const SqlConditions &others) {
        const SqlConditions all = joined(bound, own, kind, others);
        branches << idsOf(all);
        m_values << all.values();
    };
    const auto addMatch = [&](const SqlConditions &own, const SqlConditions &kind, const SqlConditions &others) {
        const SqlConditions all = joined(bound, own, kind, others);
        m_match += (m_match.isEmpty() ? QStringLiteral("(") : QStringLiteral(" or (")) + all.joined()
                   + QLatin1Char(')');
        m_matchValues << all.values();
    };
    const SqlConditions deviceLevelType = deviceLevelTypes();

    if (members.isEmpty()) {
        addBranch(SqlConditions(), type, rest);
        addMatch(SqlConditions(), type, rest);
        m_sql = branches.first();
        return;
    }
    // The list as one condition over a row, not a chain of ORs: SQLite
    // refuses an expression nested over 1,000 deep (every channel of a large
    // site checked), and a row tested against a chain tests every entry. A
    // channel is one value (device and stored channel in one number), and
    // each list is one bound array: the driver gives SQLite its placeholders
    // by name, each looked up among those before it, so thousands of them
    // cost more than the search.
    QStringList parts;
    QVariantList values;
    const QString inArray = QLatin1String(kInArray);
    if (!wholeDevices.isEmpty()) {
        parts << QStringLiteral("dev") + inArray;
        values << arrayOf(QList<qint64>(wholeDevices.begin(), wholeDevices.end()));
    }
    QList<qint64> keys;
    for (const auto &ch : qAsConst(channels)) {
        const qint64 key = channelKey(ch);
        if (key >= 0) {
            keys << key;
        } else {
            parts << QStringLiteral("(dev=? and chan=?)");
            values << ch.first << ch.second;
        }
    }
    if (!keys.isEmpty()) {
        // A row's channel outside the keys would fold into a neighbour
        // device's key (channel 65535 of device 1 is channel -1 of device 2):
        // only rows on channels a key can hold are tested by their key.
        parts << QStringLiteral("(chan+1 between 0 and %1 and dev*%2+chan+1%3)")
                     .arg(kChannelKeySpan - 1)
                     .arg(kChannelKeySpan)
                     .arg(inArray);
        values << arrayOf(keys);
    }
    SqlConditions listed;
    listed.add(QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')'), values);
    SqlConditions listedDevices;
    listedDevices.add(QStringLiteral("dev") + inArray, arrayOf(QList<qint64>(devices.begin(), devices.end())));
    addMatch(listed, type, rest);
    if (deviceLevel)
        addMatch(listedDevices, deviceLevelType, deviceRest);
    m_listParts = partsOf(channels, wholeDevices, deviceLevel);
    const SqlConditions plusType = typeOf(c, QStringLiteral("+"));
    for (const ListPart &part : m_listParts) {
        const SqlConditions all = joined(bound, part.members, part.deviceLevelOnly ? deviceLevelType : plusType,
                                         deviceRest);
        m_parts.push_back({idsOf(all), all.values()});
    }

    m_eachEntry = members.size() + (deviceLevel ? 3 * devices.size() : 0) <= kMostBranches;
    if (m_eachEntry) {
        for (const SqlConditions &m : members)
            addBranch(m, type, rest);
        // One walk per device and type: most devices have none of these
        // alarms, and an empty walk of the (dev, alarmtype) index costs one seek.
        for (int dev : deviceLevel ? devices : QList<int>()) {
            for (const char *levelType : {"alarmtype=20", "alarmtype=21", "alarmtype=22"}) {
                SqlConditions d;
                d.add(QStringLiteral("dev=?"), dev);
                SqlConditions t;
                t.addPlain(QLatin1String(levelType));
                addBranch(d, t, deviceRest);
            }
        }
    } else {
        addBranch(listed, type, rest);
        if (deviceLevel)
            addBranch(listedDevices, deviceLevelType, deviceRest);
    }
    // union, not union all: entries of one device may select the same alarm.
    m_sql = branches.join(QStringLiteral(" union "));
}

QList<QPair<int, int>> AlarmSearchStatement::entries(const EventDBInfo &c)
{
    QList<QPair<int, int>> out;
    QSet<QPair<int, int>> seen;
    if (c.listCount <= 0 || !c.devList || !c.chanList)
        return out;
    for (int i = 0; i < c.listCount; ++i) {
        const int dev = c.devList[i];
        if (dev <= 0)
            continue;
        // Channels count from 1 in the list and from 0 (-1 for 0) as stored;
        // a device-level type is the whole device's.
        const int chan = c.chanList[i] >= 0 && !isDeviceLevelType(c.alarmType) ? c.chanList[i] - 1 : kWholeDevice;
        if (seen.contains({dev, chan}))
            continue;
        seen.insert({dev, chan});
        out << qMakePair(dev, chan);
    }
    return out;
}

SqlConditions AlarmSearchStatement::typeOf(const EventDBInfo &c, const QString &prefix)
{
    SqlConditions type;
    if (c.alarmType > 0)
        type.add(prefix + QStringLiteral("alarmtype=?"), c.alarmType);
    else
        type.addPlain(prefix + QStringLiteral("alarmtype<>5"));
    return type;
}

SqlConditions AlarmSearchStatement::kinds(const EventDBInfo &c, bool deviceLevelOnly, const QString &prefix)
{
    SqlConditions kind;
    kind.addIf(c.marked >= 0, prefix + QStringLiteral("marked=?"), c.marked);
    kind.addIf(c.favorite >= 0, prefix + QStringLiteral("favorate=?"), c.favorite);
    kind.addIf(c.dealResult >= 0, prefix + QStringLiteral("dealresult=?"), c.dealResult);
    kind.append(deviceLevelOnly ? deviceLevelTypes() : typeOf(c, prefix));
    return kind;
}

SqlConditions AlarmSearchStatement::deviceLevelTypes()
{
    SqlConditions types;
    types.addPlain(QStringLiteral("alarmtype in (20,21,22)"));
    return types;
}

AlarmSearchStatement::Statement AlarmSearchStatement::newestFirst(int limit, int offset) const
{
    return ordered(" order by id desc", limit, offset);
}

AlarmSearchStatement::Statement AlarmSearchStatement::oldestFirst(int limit, int offset) const
{
    return ordered(" order by id", limit, offset);
}

AlarmSearchStatement::Statement AlarmSearchStatement::ordered(const char *order, int limit, int offset) const
{
    Statement s{m_sql + QLatin1String(order), m_values};
    if (limit >= 1) {
        s.sql += QStringLiteral(" limit ? offset ?");
        s.values << limit << qMax(0, offset);
    }
    return s;
}
