/*
 * Writes and reads keys of three fields separated by dots; the readers share one parser and differ
 * in field index and fallback.
 */
#include "OrgKey.h"

#include <QStringList>

namespace {

// The three fields, or none when the key is not one of ours.
QStringList fields(const QString &key)
{
    // Empty parts are kept, so an empty key gives one part and is turned down by the count.
    const QStringList parts = key.split(QLatin1Char('.'));
    return parts.size() == 3 ? parts : QStringList();
}

int field(const QString &key, int index, int fallback)
{
    const QStringList parts = fields(key);
    bool ok = false;
    // ok stays false for a malformed key and for a field that is no number, and both yield the
    // fallback.
    const int value = parts.isEmpty() ? 0 : parts[index].toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

// Parent 3 and organisation 12 give "0003.0012.0"; 12345 keeps its five digits, as the width is
// only a minimum.
QString OrgKey::make(int parentId, int orgId, int kind)
{
    return QStringLiteral("%1.%2.%3")
        .arg(parentId, 4, 10, QLatin1Char('0'))
        .arg(orgId, 4, 10, QLatin1Char('0'))
        .arg(kind);
}

int OrgKey::orgId(const QString &key)
{
    return field(key, 1, 0);
}

int OrgKey::parentId(const QString &key)
{
    return field(key, 0, 0);
}

int OrgKey::kind(const QString &key)
{
    // The fallback is -1 because 0 is a real kind, OrgKind.
    return field(key, 2, -1);
}
