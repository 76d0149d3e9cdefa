#ifndef SQLROWREADER_H
#define SQLROWREADER_H

#include <QByteArray>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <cstddef>

// Reads the current row of a query by column name, so records never depend on
// the column order of a table. Column positions are looked up once per query.
//
//   SqlRowReader row(q);
//   while (q.next()) {
//       rec.id = row.toInt("id");
//       row.copyText("name", rec.name);      // UTF-8, cut at the field size
//       rec.note = row.text("note");
//   }
class SqlRowReader
{
public:
    explicit SqlRowReader(const QSqlQuery &query);

    bool has(const char *column) const { return index(column) >= 0; }
    int toInt(const char *column, int fallback = 0) const;
    qint64 toInt64(const char *column, qint64 fallback = 0) const;
    double toDouble(const char *column, double fallback = 0.0) const;
    QString text(const char *column) const;
    QByteArray bytes(const char *column) const;
    // UTF-8 copy into a fixed field, cut without splitting a character.
    std::size_t copyText(const char *column, char *dst, std::size_t capacity) const;
    template <std::size_t N>
    std::size_t copyText(const char *column, char (&dst)[N]) const { return copyText(column, dst, N); }

private:
    int index(const char *column) const;

    const QSqlQuery &m_query;
    mutable QHash<QByteArray, int> m_index;
};

#endif
