/*
 * Keeps organisations, persons and a visit log in one database, reached through one connection per
 * object. The constructors and reopen create the tables right after opening. Person listings
 * mostly run through readPersonSummaries, which hands rows to a callback one by one; the calls
 * that fill a list pass it a callback that appends. Counting visits and reading them in pages
 * share visitConditions, so both select the same rows. Adding an organisation or person also
 * raises a named counter, which nextId compares with the table's highest id so that a deleted
 * number does not come back.
 */
#include "SqlVisitorDatabase.h"

#include "RecordArrayQuery.h"
#include "RecordText.h"
#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "StoreInstance.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include "Utf8Text.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cstring>
#include <memory>

namespace {

const char Context[] = "guest_db_error";

// Fills only the columns of kPersonSummary and leaves characterCode and picturePath as they were;
// getPersonById reads those two itself. Columns are fetched by name, so rows of a "select *" work
// as well.
void readPersonSummary(const SqlRowReader &row, PersonDBInfo &p)
{
    p.personId = row.toInt("personId");
    row.copyText("name", p.name);
    p.sex = row.toInt("sex");
    p.org = row.toInt("org");
    p.type = row.toInt("type");
    row.copyText("certificate", p.certificate);
    row.copyText("company", p.company);
}

// The organisation given first and every organisation below it; the union
// drops rows already found, so a cycle in the links ends the walk.
const char kSubtree[] =
    "with recursive subtree(orgId) as (select ? union "
    "select o.orgId from orgtable o join subtree s on o.parentId = s.orgId) ";

// Has to name every column readPersonSummary asks for. Conditions are joined on directly, so each
// must begin with a space.
const char kPersonSummary[] = "select personId, name, sex, org, type, certificate, company from table_person";
// There is no join with orgtable, so persons whose organisation was deleted still match.
const char kGuests[] = " where org<>? order by id";

// The returned function holds a reference to the list and must not outlive it. It never asks to
// stop, so the read runs to the last row.
std::function<bool(const PersonDBInfo &)> appendTo(QList<PersonDBInfo> &list)
{
    return [&list](const PersonDBInfo &p) {
        list.append(p);
        return true;
    };
}

// Ids bound to one statement at most, below the store's limit of bound values.
const int kIdsPerStatement = 500;

// A field left unset adds no condition, so an empty filter selects the whole log. Both time bounds
// are inclusive and compared as text, so they must be in the form visitTimeText writes; they are
// not rewritten here.
SqlConditions visitConditions(const VisitorLogDBInfo &f, int upToId)
{
    SqlConditions c;
    c.addIf(f.id >= 1, QStringLiteral("id=?"), f.id);
    c.addIf(RecordText::isSet(f.name), QStringLiteral("name=?"), RecordText::of(f.name));
    c.addIf(f.passReason > 0, QStringLiteral("passReason=?"), f.passReason);
    c.addIf(RecordText::isSet(f.beginTime), QStringLiteral("visitTime>=?"), RecordText::of(f.beginTime));
    c.addIf(RecordText::isSet(f.endTime), QStringLiteral("visitTime<=?"), RecordText::of(f.endTime));
    // Zero is a real bound here, unlike for f.id: a search begun on an empty log passes 0 from
    // lastVisitId, and "id<=0" then keeps out visits stored later.
    c.addIf(upToId >= 0, QStringLiteral("id<=?"), upToId);
    return c;
}

// Serves both the "select *" of queryVisitors and the shorter column list of readVisitors; a field
// added here needs its column in that list too.
void readVisit(const SqlRowReader &row, VisitorLogDBInfo &r)
{
    r.id = row.toInt("id");
    row.copyText("name", r.name);
    r.passReason = row.toInt("passReason");
    row.copyText("visitReason", r.visitReason);
    row.copyText("visitTime", r.visitTime);
}

}  // namespace

SqlVisitorDatabase *SqlVisitorDatabase::s_instance = nullptr;

SqlVisitorDatabase::SqlVisitorDatabase()
    : SqlVisitorDatabase(StoreConnection::PerObject)
{
}

SqlVisitorDatabase::SqlVisitorDatabase(StoreConnection::Mode mode)
    : m_conn(QStringLiteral("sqlite_vistor"), QStringLiteral("db_vistor.db"), mode)
{
    // A failed open still leaves a usable object: isOpen tells the state, and reopen can try again
    // later.
    if (open())
        createTables();
}

SqlVisitorDatabase::~SqlVisitorDatabase() = default;

SqlVisitorDatabase *SqlVisitorDatabase::instance()
{
    // The constructor taking a mode is private; the lambda may call it because it is written
    // inside a member.
    return StoreInstance::get(s_instance, [] { return new SqlVisitorDatabase(StoreConnection::Shared); });
}

void SqlVisitorDatabase::release()
{
    // Deleting null does nothing, so this may be called twice or before instance. Pointers
    // obtained earlier are dead afterwards.
    delete s_instance;
    s_instance = nullptr;
}

bool SqlVisitorDatabase::open(const QString &fileName)
{
    return m_conn.open(fileName);
}

// True means that this very call opened the file. The result of createTables does not change the
// answer.
bool SqlVisitorDatabase::reopen()
{
    if (m_conn.isOpen())
        return false;
    if (!m_conn.open())
        return false;
    createTables();
    return true;
}

void SqlVisitorDatabase::close()
{
    m_conn.release();
}

bool SqlVisitorDatabase::createTables()
{
    // The statements are looked up under the file name the constructor uses, whatever name was
    // passed to open.
    return StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_vistor.db"), "guest_db_error");
}

// ---- id counters --------------------------------------------------------

int SqlVisitorDatabase::nextId(const char *counter, const char *table, const char *column)
{
    if (!m_conn.isOpen())
        return 1;
    // The larger of the highest stored id and the counter wins. With persons 1 to 5 stored and 5
    // then deleted, the table says 4 but the counter still says 5, so the next id is 6.
    qint64 top = 0;
    QSqlQuery q(m_conn.db());
    // Table and column names cannot be bound as values and are put into the text, so callers must
    // pass fixed names only. On an empty table max() gives one null row, which reads as 0.
    if (q.exec(QStringLiteral("select max(%1) from %2").arg(QLatin1String(column), QLatin1String(table))) && q.next())
        top = q.value(0).toLongLong();
    QSqlQuery c(m_conn.db());
    if (SqlStatement::exec(c, QStringLiteral("select value from id_counter where name=?"), {QLatin1String(counter)},
                           Context)
        && c.next())
        top = qMax(top, c.value(0).toLongLong());
    // Negative ids are lifted to 0 first, so numbering starts at 1. Nothing is reserved: the
    // counter moves only when a record is added, so two calls with no insert between them return
    // the same number.
    return int(qMax<qint64>(top, 0) + 1);
}

void SqlVisitorDatabase::raiseCounter(const char *counter, int value)
{
    // The first call for a counter inserts its row; later ones keep the larger value, so a counter
    // at 9 stays at 9 when id 4 is added. The conflict clause needs name to be unique in
    // id_counter.
    SqlStatement::exec(m_conn.db(),
                       QStringLiteral("insert into id_counter (name, value) values (?, ?) "
                                      "on conflict(name) do update set value=max(value, excluded.value)"),
                       {QLatin1String(counter), value}, Context);
}

// ---- organisations ------------------------------------------------------

int SqlVisitorDatabase::addOrg(const QString &name, int orgId, int parentId)
{
    if (!m_conn.isOpen())
        return -1;
    QSqlQuery q(m_conn.db());
    if (!q.prepare(QStringLiteral("insert into orgtable(orgId,parentId,name) values(:orgid,:parentid,:name)")))
        return -1;
    q.bindValue(QStringLiteral(":orgid"), orgId);
    q.bindValue(QStringLiteral(":parentid"), parentId);
    // The limit is applied to the UTF-8 form, so it counts bytes: of characters taking three bytes
    // each, 42 fit.
    q.bindValue(QStringLiteral(":name"), QString::fromUtf8(Utf8Text::cut(name.toUtf8(), 127)));
    if (!q.exec())
        return -1;
    // Raised only after the insert succeeded, so a refused id does not use up numbers.
    raiseCounter("org", orgId);
    return 0;
}

int SqlVisitorDatabase::deleteOrg(int orgId)
{
    if (!m_conn.isOpen())
        return -1;
    // The walk starts from the id itself, not from its row, so children are found even if the
    // parent row is already gone. With 2 below 1 and 3 below 2, deleting 2 removes 2 and 3 and
    // keeps 1.
    return SqlStatement::exec(m_conn.db(),
                              QLatin1String(kSubtree)
                                  + QStringLiteral("delete from orgtable where orgId in (select orgId from subtree)"),
                              {orgId}, Context)
        ? 0
        : -1;
}

// Appends to what the list already holds, in the order the rows were stored, not by orgId. A
// closed store or failed query leaves the list unchanged.
void SqlVisitorDatabase::queryOrgs(QList<OrgInfo> &list)
{
    if (!m_conn.isOpen())
        return;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select orgId, parentId, name from orgtable order by id"), {}, Context))
        return;
    SqlRowReader row(q);
    while (q.next())
        list.append(OrgInfo(row.toInt("orgId"), row.toInt("parentId"), row.text("name")));
}

// Gives direct children only; a caller who wants the whole tree has to descend level by level.
void SqlVisitorDatabase::queryChildOrgs(QList<OrgInfo> &list, int parentId)
{
    if (!m_conn.isOpen())
        return;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select orgId, parentId, name from orgtable where parentId=? order by id"),
                            {parentId}, Context))
        return;
    SqlRowReader row(q);
    while (q.next())
        list.append(OrgInfo(row.toInt("orgId"), row.toInt("parentId"), row.text("name")));
}

int SqlVisitorDatabase::getNextOrgId()
{
    // The counter name must be the one addOrg raises, or deleted numbers would be handed out
    // again.
    return nextId("org", "orgtable", "orgId");
}

// ---- persons ------------------------------------------------------------

int SqlVisitorDatabase::addPerson(const PersonDBInfo &person, int featureWords)
{
    if (!m_conn.isOpen())
        return -1;
    // Bounds the read from characterCode below: a negative length stores an empty feature, and one
    // that is too long is cut to the array.
    const int words = qBound(0, featureWords, int(PersonDBInfo::FeatureWords));
    QSqlQuery q(m_conn.db());
    if (!q.prepare(QStringLiteral("insert into table_person (personId, name, sex, org, type, certificate, company, "
                                  "characterCode, picturePath) values (:personid, :name, :sex, :org, :type, "
                                  ":certificate, :company, :characterCode, :picturePath)"))) {
        SqlStatement::logError(Context, q);
        return -1;
    }
    q.bindValue(QStringLiteral(":personid"), person.personId);
    q.bindValue(QStringLiteral(":name"), RecordText::of(person.name));
    q.bindValue(QStringLiteral(":sex"), person.sex);
    q.bindValue(QStringLiteral(":org"), person.org);
    q.bindValue(QStringLiteral(":type"), person.type);
    q.bindValue(QStringLiteral(":certificate"), RecordText::of(person.certificate));
    q.bindValue(QStringLiteral(":company"), RecordText::of(person.company));
    // The explicit length matters because a feature may contain zero bytes, at which a plain text
    // conversion would stop. Each word takes 4 bytes, so 128 words are stored as 512.
    q.bindValue(QStringLiteral(":characterCode"), QByteArray(person.characterCode, words * 4));
    q.bindValue(QStringLiteral(":picturePath"), RecordText::of(person.picturePath));
    if (!q.exec()) {
        SqlStatement::logError(Context, q);
        return -1;
    }
    raiseCounter("person", person.personId);
    return 0;
}

int SqlVisitorDatabase::deletePerson(int personId)
{
    // The person counter is not lowered, so the number stays used up.
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from table_person where personId=?"), {personId},
                              Context)
        ? 0
        : -1;
}

bool SqlVisitorDatabase::getPersonById(PersonDBInfo &person, int personId)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    // Several rows may carry the same personId; the one stored first is taken. When none is found,
    // the caller's record is left untouched.
    if (!SqlStatement::exec(q, QStringLiteral("select * from table_person where personId=? order by id limit 1"),
                            {personId}, Context)
        || !q.next())
        return false;
    SqlRowReader row(q);
    readPersonSummary(row, person);
    // The feature is cut to the record's array, whatever the file holds.
    const QByteArray feature = row.bytes("characterCode");
    // Cleared first so that a feature shorter than the array is followed by zeros and not by
    // remains of the record's earlier contents.
    std::memset(person.characterCode, 0, sizeof person.characterCode);
    std::memcpy(person.characterCode, feature.constData(),
                qMin<std::size_t>(std::size_t(feature.size()), sizeof person.characterCode));
    row.copyText("picturePath", person.picturePath);
    return true;
}

int SqlVisitorDatabase::queryPersonsByOrg(QList<PersonDBInfo> &list, int org)
{
    if (!m_conn.isOpen())
        return -1;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select * from table_person where org=? order by id"), {org}, Context))
        return -1;
    SqlRowReader row(q);
    while (q.next()) {
        // The empty record goes into the list first and is filled in place through last(), which
        // spares another copy of a large record.
        list.append(PersonDBInfo());
        readPersonSummary(row, list.last());
    }
    return 0;
}

int SqlVisitorDatabase::queryPersonsByOrg(QList<PersonDBInfo> &list, int org, int offset, int limit)
{
    // The values follow the order of the placeholders: org, limit, offset. A negative limit means
    // "no limit" to SQLite, so it is raised to 0 and gives an empty page. The third page of 20 has
    // offset 40.
    return readPersonSummaries(list, QStringLiteral(" where org=? order by id limit ? offset ?"),
                               {org, qMax(0, limit), qMax(0, offset)});
}

int SqlVisitorDatabase::queryGuests(QList<PersonDBInfo> &list)
{
    // The appending callback never stops the read, so -1 comes only from a closed store or a
    // failed statement, with the list unchanged.
    return readGuests(appendTo(list)) ? 0 : -1;
}

bool SqlVisitorDatabase::readGuests(const std::function<bool(const PersonDBInfo &)> &take)
{
    return readPersonSummaries(QLatin1String(kGuests), {int(PersonDBInfo::BlackListOrg)}, take);
}

int SqlVisitorDatabase::queryPersonsByIds(QList<PersonDBInfo> &list, const QList<int> &ids)
{
    // Rows arrive in stored order, so they are gathered by id first and given out in the order of
    // ids at the end. The list is touched only after every batch was read, so a failure leaves it
    // as it was. An id asked for twice is returned twice.
    QHash<int, PersonDBInfo> byId;
    for (int from = 0; from < ids.size(); from += kIdsPerStatement) {
        // mid shortens the last batch by itself: 1200 ids make batches of 500, 500 and 200.
        const QList<int> batch = ids.mid(from, kIdsPerStatement);
        QVariantList values;
        for (int id : batch)
            values << id;
        // Three ids give "?,?,?," and, with the last comma dropped, "?,?,?". A batch is never
        // empty here, as the loop ends first.
        const QString marks = QStringLiteral("?,").repeated(batch.size()).chopped(1);
        // The first row of an id, as getPersonById reads it.
        if (!readPersonSummaries(QStringLiteral(" where personId in (%1) order by id").arg(marks), values,
                                 [&byId](const PersonDBInfo &p) {
                                     if (!byId.contains(p.personId))
                                         byId.insert(p.personId, p);
                                     return true;
                                 }))
            return -1;
    }
    for (int id : ids) {
        const auto at = byId.constFind(id);
        if (at != byId.constEnd())
            list.append(*at);
    }
    return 0;
}

int SqlVisitorDatabase::readPersonSummaries(QList<PersonDBInfo> &list, const QString &condition,
                                            const QVariantList &values)
{
    return readPersonSummaries(condition, values, appendTo(list)) ? 0 : -1;
}

// All reads without the feature end here. Rows go to take in the order the condition asks for, and
// false covers a closed store, a failed statement and a stop by take alike; a caller that stops on
// purpose must remember that itself.
bool SqlVisitorDatabase::readPersonSummaries(const QString &condition, const QVariantList &values,
                                             const std::function<bool(const PersonDBInfo &)> &take)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    // Rows are passed once and not looked at again, so Qt need not keep the earlier ones in
    // memory.
    q.setForwardOnly(true);
    if (!SqlStatement::exec(q, QLatin1String(kPersonSummary) + condition, values, Context))
        return false;
    SqlRowReader row(q);
    // One record for every row: a person record is 17 kB, mostly the feature never read here.
    std::unique_ptr<PersonDBInfo> person(new PersonDBInfo);
    while (q.next()) {
        // Overwrites the same record for each row, so the reference given to take holds good only
        // during that call; a callback that keeps a person must copy it.
        readPersonSummary(row, *person);
        if (!take(*person))
            return false;
    }
    return true;
}

int SqlVisitorDatabase::countPersonsInOrg(int org)
{
    if (!m_conn.isOpen())
        return -1;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select count(*) from table_person where org=?"), {org}, Context)
        || !q.next())
        return -1;
    // An organisation without persons gives 0, which keeps -1 free for failure.
    return q.value(0).toInt();
}

int SqlVisitorDatabase::getNextPersonId()
{
    return nextId("person", "table_person", "personId");
}

// ---- visits -------------------------------------------------------------

QString SqlVisitorDatabase::visitTimeText(const QDateTime &time)
{
    // Every part has a fixed width, largest unit first, so comparing the texts compares the times:
    // "09:07:02" sorts before "10:00:00". Without an AM/PM mark, hh counts 24 hours.
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString SqlVisitorDatabase::normalizedVisitTime(const QString &time)
{
    // Also takes the doubled colon, 'T' and '/' forms some writers produced.
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})[-/](\\d{2})[-/](\\d{2})[ T](\\d{2}):(\\d{2}):{1,2}(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(time.trimmed());
    // A text in no known form goes back exactly as it came, untrimmed, so nothing the caller wrote
    // is lost.
    if (!m.hasMatch())
        return time;
    // The pattern checks digits only and would take month 13 or hour 25; QDate and QTime turn
    // these down, and the text is then returned unchanged.
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime c(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !c.isValid())
        return time;
    // Built from the captured texts, not the numbers, to keep leading zeros: "03:04::05" becomes
    // "03:04:05".
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6));
}

bool SqlVisitorDatabase::addVisitor(const VisitorDBInfo &v)
{
    if (!m_conn.isOpen())
        return false;
    // Values are bound by position and must stay in the order of the column list. The time is
    // normalised because the filters compare it as text: a date with slashes would sort after
    // every dashed date of the same year.
    return SqlStatement::exec(m_conn.db(),
                              QStringLiteral("insert into vistorInfoTable (personId, name, sex, type, certificate, "
                                             "company, tovistorName, passReason, visitReason, visitTime, "
                                             "picturePath) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {v.personId, RecordText::of(v.name), v.sex, v.type, RecordText::of(v.certificate),
                               RecordText::of(v.company), RecordText::of(v.tovistorName), v.passReason,
                               RecordText::of(v.visitReason), normalizedVisitTime(RecordText::of(v.visitTime)),
                               RecordText::of(v.picturePath)},
                              Context);
}

int SqlVisitorDatabase::queryVisitors(const VisitorLogDBInfo &f, VisitorLogDBInfo **out, int *count)
{
    // The -1 leaves the id unbounded. The array handed out goes back through freeVisitors.
    return RecordArrayQuery::run(m_conn.db(), QStringLiteral("select * from vistorInfoTable"), visitConditions(f, -1),
                                 QStringLiteral(" order by visitTime desc"), out, count, Context, &readVisit);
}

int SqlVisitorDatabase::countVisitors(const VisitorLogDBInfo &filter, int upToId)
{
    if (!m_conn.isOpen())
        return -1;
    // With the same filter and upToId as readVisitors, this is the total its pages add up to.
    const SqlConditions c = visitConditions(filter, upToId);
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select count(*) from vistorInfoTable") + c.where(), c.values(), Context)
        || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool SqlVisitorDatabase::readVisitors(const VisitorLogDBInfo &filter, int upToId, int offset, int limit,
                                      const std::function<bool(const VisitorLogDBInfo &)> &take)
{
    if (!m_conn.isOpen())
        return false;
    const SqlConditions c = visitConditions(filter, upToId);
    QVariantList values = c.values();
    // The limit and offset placeholders come last in the statement, so their values follow those
    // of the conditions. With passReason 2, upToId 90, limit 20 and offset 40 the list is 2, 90,
    // 20, 40. SQLite takes a limit of -1 as none.
    values << (limit < 0 ? -1 : limit) << qMax(0, offset);
    QSqlQuery q(m_conn.db());
    q.setForwardOnly(true);
    // The id settles visits of the same second, so pages never overlap.
    if (!SqlStatement::exec(q,
                            QStringLiteral("select id, name, passReason, visitReason, visitTime from vistorInfoTable")
                                + c.where() + QStringLiteral(" order by visitTime desc, id desc limit ? offset ?"),
                            values, Context))
        return false;
    SqlRowReader row(q);
    VisitorLogDBInfo visit;
    while (q.next()) {
        // Reset for each row, so fields readVisit does not fill carry nothing over from the row
        // before.
        visit = VisitorLogDBInfo();
        readVisit(row, visit);
        if (!take(visit))
            return false;
    }
    return true;
}

int SqlVisitorDatabase::lastVisitId()
{
    // Take this once before paging and pass it as upToId to each call, so visits stored meanwhile
    // do not shift the pages. A closed store gives 0 like an empty log.
    return m_conn.isOpen() ? int(SqlStatement::highestId(m_conn.db(), QStringLiteral("vistorInfoTable"))) : 0;
}

bool SqlVisitorDatabase::freeVisitors(VisitorLogDBInfo *array, int)
{
    RecordArrayQuery::free(array);
    return true;
}
