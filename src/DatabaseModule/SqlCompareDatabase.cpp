/*
 * Stores comparison targets in one SQLite table and finds them again by target id. Inserts and
 * single-row lookups use statements that are prepared once and kept; updates and list queries
 * build theirs for each call. The list overloads all end in the one taking a QString, and both
 * single-row lookups in first(), with readTarget filling the records. The store must be open, with
 * its tables made, before rows are written or read.
 */
#include "SqlCompareDatabase.h"

#include "RecordArrayQuery.h"
#include "RecordText.h"
#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "StoreInstance.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include "Utf8Text.h"

#include <QDebug>
#include <QSqlQuery>

namespace {

// The longest texts a query hands back, in bytes, cut on a character boundary.
enum { MaxTargetId = 62, MaxName = 62, MaxLicence = 30, MaxAddress = 254, MaxPath = 510 };

}  // namespace

SqlCompareDatabase *SqlCompareDatabase::s_instance = nullptr;

SqlCompareDatabase::SqlCompareDatabase()
    : m_conn(QStringLiteral("sqlite_compare"), QStringLiteral("db_incompare.db"), StoreConnection::Shared)
{
}

// Defined here because the unique_ptr members need the complete QSqlQuery. Members are destroyed
// in reverse order of declaration, so the kept statements go before the connection they were
// prepared on.
SqlCompareDatabase::~SqlCompareDatabase() = default;

SqlCompareDatabase *SqlCompareDatabase::instance()
{
    return StoreInstance::get(s_instance, [] { return new SqlCompareDatabase; });
}

// Clearing the pointer lets a later instance() start afresh. Pointers handed out earlier, and the
// batch obtained from them, are invalid afterwards.
void SqlCompareDatabase::release()
{
    delete s_instance;
    s_instance = nullptr;
}

bool SqlCompareDatabase::open(const QString &fileName)
{
    return m_conn.open(fileName);
}

// The catalogue is asked by the standard file name, whatever name open() was given, so a store in
// another file gets the same tables.
bool SqlCompareDatabase::createTables()
{
    return StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_incompare.db"), "SqlCompareDatabase::createTables");
}

// The sql text matters only on first use, so each query member must be paired with one fixed text.
// The statement is stored only after it has prepared; after a failure the member stays null and
// the next call tries again. The returned pointer remains owned by the member.
QSqlQuery *SqlCompareDatabase::kept(std::unique_ptr<QSqlQuery> &query, const QString &sql, const char *context)
{
    if (!m_conn.isOpen())
        return nullptr;
    if (!query) {
        std::unique_ptr<QSqlQuery> q(new QSqlQuery(m_conn.db()));
        if (!q->prepare(sql)) {
            SqlStatement::logError(context, *q);
            return nullptr;
        }
        query = std::move(q);
    }
    return query.get();
}

bool SqlCompareDatabase::addCompareTarget(const FaceTargetInfo &t)
{
    QSqlQuery *q = kept(m_insertTarget,
                        QStringLiteral("insert into table_compare_target (szTargetId, nRate, szName, szLicence, szAddress, "
                                       "szTargetPath) values (?, ?, ?, ?, ?, ?)"),
                        "SqlCompareDatabase::addCompareTarget");
    if (!q)
        return false;
    // The values follow the column list of the insert. They are bound by index, so each call
    // overwrites those the kept statement had from the call before.
    const QVariantList values = {RecordText::of(t.szTargetId), t.nRate, RecordText::of(t.szName), RecordText::of(t.szLicence), RecordText::of(t.szAddress),
                                 RecordText::of(t.szTargetPath)};
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, values.at(i));
    return q->exec();
}

bool SqlCompareDatabase::updateCompareTarget(const FaceTargetInfo &t)
{
    if (!m_conn.isOpen()) {
        SqlStatement::logError("SqlCompareDatabase::updateCompareTarget", m_conn.db());
        return false;
    }
    // The target id comes last here, for the where clause, while the insert has it first. A new
    // column must go into the text and the value list at the same place.
    return SqlStatement::exec(m_conn.db(),
                              QStringLiteral("update table_compare_target set nRate=?, szName=?, szLicence=?, "
                                             "szAddress=?, szTargetPath=? where szTargetId=?"),
                              {t.nRate, RecordText::of(t.szName), RecordText::of(t.szLicence), RecordText::of(t.szAddress), RecordText::of(t.szTargetPath),
                               RecordText::of(t.szTargetId)},
                              "SqlCompareDatabase::updateCompareTarget");
}

namespace {

// The limits count bytes of text, so the size passed is one more, for the closing zero: a name of
// up to 62 bytes takes 63. The record's arrays must be at least that large.
void readTarget(const SqlRowReader &row, FaceTargetInfo &r)
{
    Utf8Text::copy(r.szTargetId, MaxTargetId + 1, row.text("szTargetId"));
    r.nRate = row.toInt("nRate");
    Utf8Text::copy(r.szName, MaxName + 1, row.text("szName"));
    Utf8Text::copy(r.szLicence, MaxLicence + 1, row.text("szLicence"));
    Utf8Text::copy(r.szAddress, MaxAddress + 1, row.text("szAddress"));
    Utf8Text::copy(r.szTargetPath, MaxPath + 1, row.text("szTargetPath"));
}

}  // namespace

// An empty id adds no condition, which selects the whole table. The array handed out is given back
// through freeCompareTargets.
int SqlCompareDatabase::queryCompareTargets(const QString &targetId, FaceTargetInfo **out, int *count)
{
    SqlConditions c;
    c.addIf(!targetId.isEmpty(), QStringLiteral("szTargetId=?"), targetId);
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from table_compare_target"), c, QString(), out,
                                 count, "SqlCompareDatabase::queryCompareTargets", &readTarget);
}

bool SqlCompareDatabase::firstCompareTarget(const QString &targetId, FaceTargetInfo *out)
{
    // Every hit adds a row: the id index finds the oldest without reading the others.
    return first(m_firstTarget,
                 QStringLiteral("select * from table_compare_target where szTargetId=? order by id limit 1"), targetId,
                 out);
}

// With rows 3 (no name) and 8 (named) for one id, this finds row 8 where firstCompareTarget finds
// row 3. A NULL name is passed over too, as the comparison is then not true.
bool SqlCompareDatabase::firstNamedCompareTarget(const QString &targetId, FaceTargetInfo *out)
{
    return first(m_firstNamedTarget,
                 QStringLiteral("select * from table_compare_target where szTargetId=? and szName<>'' "
                                "order by id limit 1"),
                 targetId, out);
}

// An empty id is refused here, unlike in the list query, where it means every row. False covers a
// closed store, a failed statement and no match alike, and out is written only when a row was
// found.
bool SqlCompareDatabase::first(std::unique_ptr<QSqlQuery> &query, const QString &sql, const QString &targetId,
                               FaceTargetInfo *out)
{
    if (!out || targetId.isEmpty())
        return false;
    QSqlQuery *q = kept(query, sql, "SqlCompareDatabase::firstCompareTarget");
    if (!q)
        return false;
    q->bindValue(0, targetId);
    if (!q->exec()) {
        SqlStatement::logError("SqlCompareDatabase::firstCompareTarget", *q);
        return false;
    }
    const bool found = q->next();
    if (found)
        readTarget(SqlRowReader(*q), *out);
    q->finish();  // kept for the next hit: let go of the read now
    return found;
}

int SqlCompareDatabase::queryCompareTargets(const char *targetId, FaceTargetInfo **out, int *count)
{
    // A null pointer becomes an empty id and so lists every row.
    return queryCompareTargets(targetId ? QString::fromUtf8(targetId) : QString(), out, count);
}

// Only szTargetId of the filter is used; the other fields have no effect.
int SqlCompareDatabase::queryCompareTargets(const FaceTargetInfo &filter, FaceTargetInfo **out, int *count)
{
    return queryCompareTargets(Utf8Text::read(filter.szTargetId), out, count);
}

// The count is not needed to release the array, and the result is always true.
bool SqlCompareDatabase::freeCompareTargets(FaceTargetInfo *array, int)
{
    RecordArrayQuery::free(array);
    return true;
}
