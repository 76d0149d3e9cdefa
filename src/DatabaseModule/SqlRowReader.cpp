/*
 * Finds values in a query's current row by column name. The getters go through index(), which
 * remembers each name's position, so the record is searched only once per name. The query is held
 * by reference: it must outlive the reader and keep the same select.
 */
#include "SqlRowReader.h"

#include "Utf8Text.h"

#include <QSqlRecord>
#include <QVariant>

SqlRowReader::SqlRowReader(const QSqlQuery &query)
    : m_query(query)
{
}

int SqlRowReader::index(const char *column) const
{
    const QByteArray key(column);
    auto it = m_index.constFind(key);
    if (it != m_index.constEnd())
        return it.value();
    // A column the result lacks gives -1, which is remembered too.
    const int i = m_query.record().indexOf(QString::fromLatin1(key));
    m_index.insert(key, i);
    return i;
}

int SqlRowReader::toInt(const char *column, int fallback) const
{
    const int i = index(column);
    // The fallback stands in for a missing column only; a NULL in an existing column reads as 0.
    return i < 0 ? fallback : m_query.value(i).toInt();
}

qint64 SqlRowReader::toInt64(const char *column, qint64 fallback) const
{
    const int i = index(column);
    return i < 0 ? fallback : m_query.value(i).toLongLong();
}

double SqlRowReader::toDouble(const char *column, double fallback) const
{
    const int i = index(column);
    return i < 0 ? fallback : m_query.value(i).toDouble();
}

QString SqlRowReader::text(const char *column) const
{
    const int i = index(column);
    return i < 0 ? QString() : m_query.value(i).toString();
}

QByteArray SqlRowReader::bytes(const char *column) const
{
    const int i = index(column);
    if (i < 0)
        return QByteArray();
    const QVariant v = m_query.value(i);
    // Blobs pass through unchanged, since a detour over QString could alter their bytes.
    return v.type() == QVariant::ByteArray ? v.toByteArray() : v.toString().toUtf8();
}

std::size_t SqlRowReader::copyText(const char *column, char *dst, std::size_t capacity) const
{
    return Utf8Text::copy(dst, capacity, text(column));
}
