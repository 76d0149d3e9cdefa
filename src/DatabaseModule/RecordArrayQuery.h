#ifndef RECORDARRAYQUERY_H
#define RECORDARRAYQUERY_H

#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <algorithm>
#include <limits>
#include <new>

// The query shape of the stores: a select with bound conditions whose rows
// come back as a newly allocated array that the caller frees through the
// store. Nothing is allocated when the result pointer is already set, the
// connection is closed, the statement fails or no row matches.
class RecordArrayQuery
{
public:
    // fill(const SqlRowReader &, T &) reads the current row into a record
    // made by T's constructor. Returns the number of records delivered.
    template <class T, class Fill>
    static int run(QSqlDatabase &db, const QString &selectSql, const SqlConditions &conditions,
                   const QString &orderBy, T **out, int *count, const char *context, Fill fill)
    {
        return run(db, selectSql + conditions.where() + orderBy, conditions.values(), out, count, context, fill);
    }

    // The same for a whole statement with its values in order.
    template <class T, class Fill>
    static int run(QSqlDatabase &db, const QString &sql, const QVariantList &values, T **out, int *count,
                   const char *context, Fill fill)
    {
        if (!ready(db, out))
            return 0;
        QSqlQuery q(db);
        q.setForwardOnly(false);
        if (!SqlStatement::exec(q, sql, values, context))
            return count ? *count : 0;
        const int rows = SqlStatement::countRows(q);
        if (rows < 1) {
            if (count)
                *count = 0;
            return 0;
        }
        T *array = new (std::nothrow) T[rows];
        if (!array) {
            if (count)
                *count = 0;
            return 0;
        }
        SqlRowReader reader(q);
        int n = 0;
        while (n < rows && q.next())
            fill(reader, array[n++]);
        if (n == 0) {
            delete[] array;
            array = nullptr;
        }
        *out = array;
        if (count)
            *count = n;
        return n;
    }

    // The same in one pass over the rows, the array growing as they come:
    // for results of up to some thousand rows, where walking the rows to
    // their end to count them first (the query keeping a copy of each)
    // costs more than moving the records while the array grows.
    template <class T, class Fill>
    static int runForward(QSqlDatabase &db, const QString &selectSql, const SqlConditions &conditions, T **out,
                          int *count, const char *context, Fill fill)
    {
        if (!ready(db, out))
            return 0;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!SqlStatement::exec(q, selectSql + conditions.where(), conditions.values(), context))
            return count ? *count : 0;
        SqlRowReader reader(q);
        T *array = nullptr;
        int capacity = 0;
        int n = 0;
        while (q.next()) {
            if (n == capacity) {
                const int grown = capacity == 0 ? 64
                                  : capacity > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max()
                                                                                  : capacity * 2;
                T *bigger = grown > capacity ? new (std::nothrow) T[grown] : nullptr;
                if (!bigger) {
                    delete[] array;
                    if (count)
                        *count = 0;
                    return 0;
                }
                std::move(array, array + n, bigger);
                delete[] array;
                array = bigger;
                capacity = grown;
            }
            fill(reader, array[n++]);
        }
        *out = array;
        if (count)
            *count = n;
        return n;
    }

    // Releases an array delivered by run(). Arrays are always allocated as
    // arrays, so the count only tells whether there is something to free.
    template <class T>
    static bool free(T *array)
    {
        if (!array)
            return false;
        delete[] array;
        return true;
    }

private:
    template <class T>
    static bool ready(const QSqlDatabase &db, T **out)
    {
        if (!out || *out) {
            qDebug() << "buffer is not null";
            return false;
        }
        if (!db.isValid() || !db.isOpen()) {
            qDebug() << "database is not prepared ok";
            return false;
        }
        return true;
    }
};

#endif
