/*
 * Exercises a SQLite log store from outside: records go in through its add calls and come back
 * through its query calls, while raw SQL on the same named connection plants rows and checks what
 * the tables really hold. Each test works on a new database file in its own temporary directory,
 * which has to be the current directory before the store is opened and may go only after the store
 * is released. Filters are ordinary records in which a zero or empty field sets no condition.
 * Result buffers belong to the store's allocation scheme, so they start as null pointers and go
 * back through its free calls with their count.
 */
#include "SqlLogDatabase.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Runs a statement on the store's own connection (fixtures the store never writes).
bool raw(const QString &sql, const QVariantList &values = {})
{
    // Passing false keeps Qt from opening the connection by itself, so these helpers work only
    // while the store has it open.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_logs"), false));
    if (!q.prepare(sql))
        return false;
    // Values fill the question marks in list order, so the list must be as long as the number of
    // placeholders.
    for (const QVariant &v : values)
        q.addBindValue(v);
    // The query and its connection handle end with this function, so nothing still uses the
    // connection when a test releases the store.
    return q.exec();
}

// Gives -1 when the count cannot be read, so a missing table cannot pass for an empty one.
int rowCount(const QString &table)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_logs"), false));
    // A table name cannot be bound as a value, hence the concatenation; pass only fixed table
    // names.
    if (!q.exec(QStringLiteral("select count(*) from ") + table) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Reads the column past the store, which blanks or replaces some values in the records it returns.
// A missing row, a failed query and an empty column all give an empty array.
QByteArray storedPassword(int id)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_logs"), false));
    q.prepare(QStringLiteral("select password from table_user where id=?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return QByteArray();
    return q.value(0).toByteArray();
}

// Leaves id at its default, since addLog fills it in. The user text carries a quote, a semicolon
// and a comment marker, so a store that pasted values into its SQL would fail here or lose the
// table.
LogDBInfo logAt(const char *time, int type = 1001)
{
    LogDBInfo l;
    l.devid = 7;
    l.chanid = 3;
    l.type = type;
    Utf8Text::copy(l.alarmtime, QByteArray(time));
    Utf8Text::copy(l.user, QByteArray("op'; drop table table_log;--"));
    Utf8Text::copy(l.log, QByteArray("user \"x\" logged in"));
    return l;
}

// Sets most fields to non-zero values so that a later read can tell a stored field from a default
// one. The role argument is the id of a role, not its name.
UserDBInfo makeUser(const char *name, int role, const QString &password)
{
    UserDBInfo u;
    Utf8Text::copy(u.name, QByteArray(name));
    // A cheap work factor keeps the tests quick; the store keeps a hash as given.
    Utf8Text::copy(u.password, UserPasswordHash::make(password, 1000));
    u.role = role;
    u.remix = 1;
    u.right = 0x2001;
    u.org = 4;
    Utf8Text::copy(u.mark, QByteArray("mark"));
    return u;
}

}  // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it, and again for
// each data row. A slot ending in _data is not a test itself: it supplies the rows for the slot of
// the same name, so the two must be renamed together.
class tst_SqlLogDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createsFileOwnerOnlyAndReopensAfterRelease();
    void logRoundTripRangeAndFavorite();
    void queryRefusesSetBufferAndEmptyTable();
    void deletesNeverEmptyATableWithZeroFilter_data();
    void deletesNeverEmptyATableWithZeroFilter();
    void chanRightDeletionPerUserAndRole();
    void clearRecordTablesKeepsUsersAndRoles();
    void rolesAndRightsByRole();
    void userPasswordIsStoredHashed();
    void userNameUniqueAcrossRoles();
    void loginTriesEveryUserOfAName();
    void legacyPlainPasswordRehashedAtLogin();
    void updateUserKeepsOrReplacesPassword();
    void userNameByteLimit();
    void marksWindowAndDayPrefix();
    void downloadsPast2038AndDuplicates();
    void keepsAndSearchLogs();
    void searchRowsOfOneSearchInOneGo();
    void eachFilterFieldAloneNarrows_data();
    void eachFilterFieldAloneNarrows();
    void searchCountsItsRangeOnly_data();
    void searchCountsItsRangeOnly();

private:
    // Held by pointer so that cleanup can delete the directory at a chosen moment, after the store
    // has let go of its file.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Not owned. After release() it has to be fetched again from instance(), as the reopening test
    // does.
    SqlLogDatabase *m_db = nullptr;
};

// The order matters: the database file is named relative to the current directory, so the
// directory must be switched before instance() opens it. Otherwise tests would share one file and
// see each other's rows.
void tst_SqlLogDatabase::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_db = SqlLogDatabase::instance();
    QVERIFY(m_db->isOpen());
}

// Undoes init in reverse: close the database, step out of the directory, then delete it. Some
// platforms refuse to remove an open file or the current directory of a process.
void tst_SqlLogDatabase::cleanup()
{
    SqlLogDatabase::release();
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

// Checks the file's permissions, then that a row outlives the store object by releasing and
// opening it again.
void tst_SqlLogDatabase::createsFileOwnerOnlyAndReopensAfterRelease()
{
    const QFile::Permissions p = QFileInfo(QStringLiteral("db_log.db")).permissions();
    QVERIFY(p & QFile::ReadOwner);
    // One bit set for group or others is enough to fail.
    QVERIFY(!(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
    LogDBInfo l = logAt("2024-01-01 10:00:00");
    QVERIFY(m_db->addLog(l));
    // addLog has written the new id into the record, and the table's last id must agree with it.
    QCOMPARE(m_db->getLastId(QStringLiteral("table_log")), l.id);
    // A name that is not a plain table name gives 0. That the appended delete did not run either
    // shows at the end, where the row is still counted.
    QCOMPARE(m_db->getLastId(QStringLiteral("table_log; delete from table_log")), 0);
    // Releasing must also remove the named connection, because the next instance registers the
    // same name.
    SqlLogDatabase::release();
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("sqlite_logs")));
    m_db = SqlLogDatabase::instance();
    QVERIFY(m_db->isOpen());
    QCOMPARE(rowCount(QStringLiteral("table_log")), 1);
}

// Three entries, with the range set exactly on the times of the first two: both bounds are
// inclusive, and only the third falls outside.
void tst_SqlLogDatabase::logRoundTripRangeAndFavorite()
{
    LogDBInfo a = logAt("2024-05-01 08:00:00", 1001);
    LogDBInfo b = logAt("2024-05-02 09:30:00", 1004);
    LogDBInfo c = logAt("2024-05-03 23:59:59", 1006);
    QVERIFY(m_db->addLog(a) && m_db->addLog(b) && m_db->addLog(c));
    QVERIFY(a.id >= 1 && b.id > a.id && c.id > b.id);

    LogDBInfo f;
    Utf8Text::copy(f.beginTime, QByteArray("2024-05-01 08:00:00"));
    Utf8Text::copy(f.endTime, QByteArray("2024-05-02 09:30:00"));
    // The pointer must be null on entry, because a query refuses one that is already set.
    LogDBInfo *rows = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryLogs(f, &rows, &n), 2);
    QCOMPARE(n, 2);
    QCOMPARE(rows[0].id, b.id);  // newest first, both ends included
    QCOMPARE(rows[1].id, a.id);
    QCOMPARE(rows[0].devid, 7);
    QCOMPARE(rows[0].chanid, 3);
    QCOMPARE(rows[0].type, 1004);
    QCOMPARE(QByteArray(rows[0].alarmtime), QByteArray("2024-05-02 09:30:00"));
    QCOMPARE(QByteArray(rows[0].user), QByteArray("op'; drop table table_log;--"));
    QCOMPARE(QByteArray(rows[0].log), QByteArray("user \"x\" logged in"));
    QCOMPARE(rows[0].favorite, 0);
    // beginTime and endTime serve as filter bounds only, so a returned row has them empty.
    QCOMPARE(rows[0].beginTime[0], '\0');
    QVERIFY(m_db->freeBuffer(rows, n));

    // The end bound alone is a valid filter too.
    LogDBInfo endOnly;
    Utf8Text::copy(endOnly.endTime, QByteArray("2024-05-01 23:00:00"));
    // Freeing does not clear the caller's pointer, so it is set to null by hand before the next
    // query.
    rows = nullptr;
    QCOMPARE(m_db->queryLogs(endOnly, &rows, &n), 1);
    m_db->freeBuffer(rows, n);

    // Only id and favorite are filled in: the id picks the row and the flag is the value to store.
    LogDBInfo star;
    star.id = c.id;
    star.favorite = 1;
    QVERIFY(m_db->updateLogFavorite(star));
    LogDBInfo byId;
    byId.id = c.id;
    rows = nullptr;
    QCOMPARE(m_db->queryLogs(byId, &rows, &n), 1);
    QCOMPARE(rows[0].favorite, 1);
    m_db->freeBuffer(rows, n);
}

// A query gives 0 for an empty table and also for a pointer that is already set; the second case
// must leave the caller's pointer as it was.
void tst_SqlLogDatabase::queryRefusesSetBufferAndEmptyTable()
{
    LogDBInfo *rows = nullptr;
    // Starts at a wrong value to show that the query resets the count even when it finds nothing.
    int n = 5;
    QCOMPARE(m_db->queryLogs(LogDBInfo(), &rows, &n), 0);
    QVERIFY(!rows);
    QCOMPARE(n, 0);
    // With one row stored, the 0 below can only come from the refusal, not from an empty table.
    LogDBInfo l = logAt("2024-01-01 00:00:00");
    m_db->addLog(l);
    LogDBInfo dummy;
    LogDBInfo *set = &dummy;
    // Has to be announced before the call. It also acts as a check, since Qt Test fails the test
    // if the message never arrives.
    QTest::ignoreMessage(QtDebugMsg, "buffer is not null");
    QCOMPARE(m_db->queryLogs(LogDBInfo(), &set, &n), 0);
    QCOMPARE(set, &dummy);
    KeepDBInfo *keeps = nullptr;
    QCOMPARE(m_db->queryKeeps(KeepDBInfo(), &keeps, &n), 0);
    QVERIFY(!keeps);
}

// The row's name is the table's name, and the same string later selects the delete call and the
// table to count.
void tst_SqlLogDatabase::deletesNeverEmptyATableWithZeroFilter_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("table_user") << "table_user";
    QTest::newRow("table_role") << "table_role";
    QTest::newRow("table_chanright") << "table_chanright";
    QTest::newRow("table_mark") << "table_mark";
    QTest::newRow("table_download") << "table_download";
    QTest::newRow("table_keep") << "table_keep";
    QTest::newRow("table_searchlog") << "table_searchlog";
}

// A filter with no field set must be refused. Read as "no condition", it would delete the whole
// table.
void tst_SqlLogDatabase::deletesNeverEmptyATableWithZeroFilter()
{
    QFETCH(QString, table);
    QVERIFY(raw(QStringLiteral("insert into table_user (name, password) values ('u', 'x')")));
    QVERIFY(raw(QStringLiteral("insert into table_role (name) values ('r')")));
    // Zero ids here, and the empty time in the mark below, equal the filter's defaults. A delete
    // that compared them literally would hit these rows and be noticed.
    QVERIFY(raw(QStringLiteral("insert into table_chanright (type, roleid, userid) values (0, 0, 0)")));
    QVERIFY(raw(QStringLiteral("insert into table_mark (devid, chanid, time) values (1, 1, '')")));
    QVERIFY(raw(QStringLiteral("insert into table_download (name, time) values ('n', 't')")));
    QVERIFY(raw(QStringLiteral("insert into table_keep (name, time, path) values ('n', 't', 'p')")));
    QVERIFY(raw(QStringLiteral("insert into table_searchlog (devid) values (1)")));

    bool ran = true;
    // The last branch takes whatever name is left, so a table added to the data needs its own
    // branch here.
    if (table == QLatin1String("table_user"))
        ran = m_db->deleteUser(UserDBInfo());
    else if (table == QLatin1String("table_role"))
        ran = m_db->deleteRole(RoleDBInfo());
    else if (table == QLatin1String("table_chanright"))
        ran = m_db->deleteChanRight(ChanRightDBInfo());
    else if (table == QLatin1String("table_mark"))
        ran = m_db->deleteMark(MarkDBInfo());
    else if (table == QLatin1String("table_download"))
        ran = m_db->deleteDownload(DownloadDBInfo());
    else if (table == QLatin1String("table_keep"))
        ran = m_db->deleteKeep(KeepDBInfo());
    else
        ran = m_db->deleteSearchLog(SearchLogDBInfo());
    // The refusal must be reported as well as obeyed: false comes back and the single row stays.
    QVERIFY(!ran);
    QCOMPARE(rowCount(table), 1);
}

// Rights are removed by user or by role, whichever id is set in the filter.
void tst_SqlLogDatabase::chanRightDeletionPerUserAndRole()
{
    // user 5 under role 2, user 6 under role 2, role 3's own row
    QVERIFY(raw(QStringLiteral("insert into table_chanright (type, roleid, userid, chanid) values "
                               "(1, 2, 5, 10), (1, 2, 5, 11), (1, 2, 6, 10), (1, 3, 0, 10)")));
    ChanRightDBInfo user;
    user.userid = 5;  // as the user page passes it: roleid 0
    QVERIFY(m_db->deleteChanRight(user));
    // The four rows drop to two: both rows of user 5 go although they carry role 2, so the
    // filter's zero roleid was ignored rather than matched.
    QCOMPARE(rowCount(QStringLiteral("table_chanright")), 2);
    ChanRightDBInfo role;
    role.roleid = 3;
    QVERIFY(m_db->deleteChanRight(role));
    // The row of role 3 goes too, which leaves only user 6 under role 2.
    QCOMPARE(rowCount(QStringLiteral("table_chanright")), 1);
}

// Clearing the records must leave the accounts, or nobody could log in afterwards.
void tst_SqlLogDatabase::clearRecordTablesKeepsUsersAndRoles()
{
    RoleDBInfo r;
    Utf8Text::copy(r.name, QByteArray("admins"));
    QVERIFY(m_db->addRole(r));
    // addRole has filled in r.id, so the user is tied to a role that exists.
    UserDBInfo u = makeUser("admin", r.id, QStringLiteral("pw"));
    QVERIFY(m_db->addUser(u));
    LogDBInfo l = logAt("2024-01-01 00:00:00");
    m_db->addLog(l);
    MarkDBInfo m;
    m.devid = 1;
    Utf8Text::copy(m.time, QByteArray("2024-01-01 00:00:00"));
    m_db->addMark(m);
    QVERIFY(raw(QStringLiteral("insert into table_chanright (roleid) values (1)")));
    m_db->clearRecordTables();
    // As rowCount gives -1 for a missing table, 0 means that the table is still there and empty,
    // not dropped.
    for (const char *t : {"table_log", "table_mark", "table_chanright", "table_download", "table_keep",
                          "table_searchlog"})
        QCOMPARE(rowCount(QLatin1String(t)), 0);
    QCOMPARE(rowCount(QStringLiteral("table_user")), 1);
    QCOMPARE(rowCount(QStringLiteral("table_role")), 1);
}

// Covers unique role names, the rights copied from a role to its users, and finding and deleting a
// role.
void tst_SqlLogDatabase::rolesAndRightsByRole()
{
    RoleDBInfo r1;
    Utf8Text::copy(r1.name, QByteArray("ops"));
    r1.right = 0x3;
    r1.org = 9;
    Utf8Text::copy(r1.mark, QByteArray("first"));
    QVERIFY(m_db->addRole(r1));
    RoleDBInfo dup = r1;
    // The copy carries the id of the stored role. Setting it to 0 makes visible that a refused add
    // writes no id.
    dup.id = 0;
    QVERIFY(!m_db->addRole(dup));
    QCOMPARE(dup.id, 0);
    QVERIFY(m_db->hasRoleName(QStringLiteral("ops")));
    // Role names are compared with case, and an empty name counts as not present.
    QVERIFY(!m_db->hasRoleName(QStringLiteral("OPS")));
    QVERIFY(!m_db->hasRoleName(QString()));
    RoleDBInfo r2;
    Utf8Text::copy(r2.name, QByteArray("viewers"));
    QVERIFY(m_db->addRole(r2));

    UserDBInfo a = makeUser("a", r1.id, QStringLiteral("1"));
    UserDBInfo b = makeUser("b", r2.id, QStringLiteral("2"));
    // Words unlike the new one: an update that misses role 1, or also
    // reaches role 2, shows.
    a.right = 0x3;
    b.right = 0x40;
    QVERIFY(m_db->addUser(a) && m_db->addUser(b));

    r1.right = 0x2001;
    Utf8Text::copy(r1.name, QByteArray("operators"));
    QVERIFY(m_db->updateRole(r1));
    // Each user holds a right word of its own, and this call sets it for the users of one role.
    // User a goes from 0x3 to 0x2001, while b in the other role keeps 0x40.
    QVERIFY(m_db->updateUserRightByRole(r1.right, r1.id));
    UserDBInfo *users = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryUsers(UserDBInfo(), &users, &n), 2);
    QCOMPARE(QByteArray(users[0].name), QByteArray("a"));
    QCOMPARE(users[0].right, 0x2001);
    QCOMPARE(QByteArray(users[1].name), QByteArray("b"));
    QCOMPARE(users[1].right, 0x40); // untouched by role 1's update
    m_db->freeUsers(users, n);

    RoleDBInfo *roles = nullptr;
    // Finding the role under its new name shows that the rename was stored; org and mark were in
    // the updated record and must be unchanged.
    RoleDBInfo byName;
    Utf8Text::copy(byName.name, QByteArray("operators"));
    QCOMPARE(m_db->queryRoles(byName, &roles, &n), 1);
    QCOMPARE(roles[0].id, r1.id);
    QCOMPARE(roles[0].right, 0x2001);
    QCOMPARE(roles[0].org, 9);
    QCOMPARE(QByteArray(roles[0].mark), QByteArray("first"));
    m_db->freeRoles(roles, n);

    RoleDBInfo del;
    del.id = r2.id;
    QVERIFY(m_db->deleteRole(del));
    QCOMPARE(rowCount(QStringLiteral("table_role")), 1);
}

// Here the password goes in as typed text, unlike in makeUser, so the hashing is done by addUser
// itself.
void tst_SqlLogDatabase::userPasswordIsStoredHashed()
{
    UserDBInfo u;
    Utf8Text::copy(u.name, QByteArray("admin"));
    Utf8Text::copy(u.password, QByteArray("Sup3r-Secret"));
    QVERIFY(m_db->addUser(u));
    const QByteArray stored = storedPassword(u.id);
    QVERIFY(UserPasswordHash::isHashed(stored));
    QVERIFY(stored.startsWith("p1$600000$"));
    // The hash travels in the record's fixed-size password field, so it has to fit there uncut;
    // the next check compares the two in full.
    QVERIFY(stored.size() <= 63);
    QCOMPARE(QByteArray(u.password), stored);  // the record no longer holds the typed text
    // Searches the raw bytes of the database file, which would also show the text if it had been
    // written outside the password column.
    QFile file(QStringLiteral("db_log.db"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("Sup3r-Secret"));

    UserDBInfo found;
    QVERIFY(m_db->verifyLogin(QStringLiteral("admin"), QStringLiteral("Sup3r-Secret"), &found));
    QCOMPARE(found.id, u.id);
    // An unknown name fails even with a password that is right for someone else, and a password
    // differing only in the case of its first letter fails as well.
    QVERIFY(!m_db->verifyLogin(QStringLiteral("nobody"), QStringLiteral("Sup3r-Secret")));
    QVERIFY(!m_db->verifyPassword(u.id, QStringLiteral("sup3r-secret")));
}

// A login gives a name but no role, so one name may exist only once whatever the role.
void tst_SqlLogDatabase::userNameUniqueAcrossRoles()
{
    UserDBInfo a = makeUser("alice", 1, QStringLiteral("x"));
    QVERIFY(m_db->addUser(a));
    UserDBInfo b = makeUser("alice", 2, QStringLiteral("y"));
    QVERIFY(!m_db->addUser(b));
    QCOMPARE(b.id, 0);
    QVERIFY(m_db->hasUserName(QStringLiteral("alice")));
    // The first user's password still works, so the refused add did not overwrite the existing
    // row.
    QVERIFY(m_db->verifyLogin(QStringLiteral("alice"), QStringLiteral("x")));
    // The stored hash itself is not a password.
    QVERIFY(!m_db->verifyLogin(QStringLiteral("alice"), QString::fromLatin1(a.password)));
    QVERIFY(!m_db->hasUserName(QString()));
    UserDBInfo c = makeUser("bob", 2, QStringLiteral("z"));
    QVERIFY(m_db->addUser(c));
    // Renaming bob onto alice would hide one of them at login.
    Utf8Text::copy(c.name, QByteArray("alice"));
    // c still has bob's id, so this is a rename and must pass the same uniqueness rule as an add.
    QVERIFY(!m_db->updateUser(c));
    QCOMPARE(rowCount(QStringLiteral("table_user")), 2);
}

// The rows are planted with raw SQL because addUser would refuse the second sam.
void tst_SqlLogDatabase::loginTriesEveryUserOfAName()
{
    // A file written before names were unique.
    QVERIFY(raw(QStringLiteral("insert into table_user (name, password, role) values (?, ?, 1), (?, ?, 2)"),
                {QStringLiteral("sam"), QString::fromLatin1(UserPasswordHash::make(QStringLiteral("one"), 1000)),
                 QStringLiteral("sam"), QString::fromLatin1(UserPasswordHash::make(QStringLiteral("two"), 1000))}));
    UserDBInfo *users = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryUsers(UserDBInfo(), &users, &n), 2);
    m_db->freeUsers(users, n);
    UserDBInfo who;
    // The password belongs to the second row, so the login must go on after the first sam fails to
    // match. The role in the returned record tells which row was accepted.
    QVERIFY(m_db->verifyLogin(QStringLiteral("sam"), QStringLiteral("two"), &who));
    QCOMPARE(who.role, 2);
    QVERIFY(m_db->verifyLogin(QStringLiteral("sam"), QStringLiteral("one"), &who));
    QCOMPARE(who.role, 1);
}

// A row with an unhashed password can still log in, and the first success replaces the stored text
// with a hash.
void tst_SqlLogDatabase::legacyPlainPasswordRehashedAtLogin()
{
    QVERIFY(raw(QStringLiteral("insert into table_user (name, password, role) values ('old', 'plain-pw', 1)")));
    UserDBInfo *users = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryUsers(UserDBInfo(), &users, &n), 1);
    QCOMPARE(users[0].password[0], '\0');  // the plain value is never handed out
    // The id is copied out because the array may not be read after freeUsers.
    const int id = users[0].id;
    m_db->freeUsers(users, n);

    QVERIFY(!m_db->verifyLogin(QStringLiteral("old"), QStringLiteral("wrong")));
    // A failed login must not touch the row: hashing the wrong text here would lock the user out.
    QCOMPARE(storedPassword(id), QByteArray("plain-pw"));
    UserDBInfo who;
    QVERIFY(m_db->verifyLogin(QStringLiteral("old"), QStringLiteral("plain-pw"), &who));
    const QByteArray now = storedPassword(id);
    QVERIFY(UserPasswordHash::isHashed(now));
    // The returned record carries the new hash, not the plain text it replaced.
    QCOMPARE(QByteArray(who.password), now);
    QVERIFY(m_db->verifyPassword(id, QStringLiteral("plain-pw")));
}

// An empty password in an update means "keep the stored one", so a caller can change other fields
// without knowing it.
void tst_SqlLogDatabase::updateUserKeepsOrReplacesPassword()
{
    UserDBInfo u = makeUser("carol", 1, QStringLiteral("first"));
    QVERIFY(m_db->addUser(u));
    const QByteArray before = storedPassword(u.id);
    u.password[0] = '\0';
    u.right = 0x10;
    QVERIFY(m_db->updateUser(u));
    QCOMPARE(storedPassword(u.id), before);
    // A value that is already a hash is stored as it is; hashing it again would make the login
    // below fail.
    Utf8Text::copy(u.password, UserPasswordHash::make(QStringLiteral("second"), 1000));
    QVERIFY(m_db->updateUser(u));
    QVERIFY(m_db->verifyLogin(QStringLiteral("carol"), QStringLiteral("second")));
    QVERIFY(!m_db->verifyLogin(QStringLiteral("carol"), QStringLiteral("first")));
    UserDBInfo f;
    f.id = u.id;
    UserDBInfo *users = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryUsers(f, &users, &n), 1);
    // The right word was changed by the update, while the others are what makeUser set; status was
    // never set and stays 0.
    QCOMPARE(users[0].right, 0x10);
    QCOMPARE(users[0].remix, 1);
    QCOMPARE(users[0].org, 4);
    QCOMPARE(users[0].status, 0);
    QCOMPARE(QByteArray(users[0].mark), QByteArray("mark"));
    m_db->freeUsers(users, n);
    UserDBInfo del;
    del.id = u.id;
    QVERIFY(m_db->deleteUser(del));
    QCOMPARE(rowCount(QStringLiteral("table_user")), 0);
}

// The limit on names counts bytes of UTF-8, not characters.
void tst_SqlLogDatabase::userNameByteLimit()
{
    // 10 three-byte characters = 30 bytes fit the 31 bytes of the field.
    const QString fits = QString::fromUtf8("管理员管理员管理员管");
    UserDBInfo u;
    // copy returns the number of bytes written; 30 for 10 characters of 3 bytes means that nothing
    // was cut.
    QCOMPARE(Utf8Text::copy(u.name, fits), std::size_t(30));
    Utf8Text::copy(u.password, UserPasswordHash::make(QStringLiteral("pw"), 1000));
    QVERIFY(m_db->addUser(u));
    QVERIFY(m_db->verifyLogin(fits, QStringLiteral("pw")));
    // A longer name in an old file comes back cut on a character boundary.
    QVERIFY(raw(QStringLiteral("insert into table_user (name, password) values (?, 'x')"),
                {QString::fromUtf8("用户用户用户用户用户用户")}));
    UserDBInfo f;
    // The user added above took id 1 in this new table, so the row planted after it has id 2.
    f.id = 2;
    UserDBInfo *users = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryUsers(f, &users, &n), 1);
    // The planted name has 12 characters, or 36 bytes. Of the 31 that fit, 10 whole characters use
    // 30, and the last byte stays unused rather than holding part of the eleventh.
    QCOMPARE(QString::fromUtf8(users[0].name), QString::fromUtf8("用户用户用户用户用户"));
    m_db->freeUsers(users, n);
}

// A query reads a date alone as the whole day, while a delete takes a time window around one mark.
void tst_SqlLogDatabase::marksWindowAndDayPrefix()
{
    // Chosen around 12:00:00: 11:59:00 and 12:02:00 lie exactly on the edges of the delete window,
    // 11:58:59 and 12:02:01 one second outside it, and the last one falls on the next day.
    const char *times[] = {"2024-06-01 12:00:00", "2024-06-01 11:59:00", "2024-06-01 11:58:59",
                           "2024-06-01 12:02:00", "2024-06-01 12:02:01", "2024-06-02 00:00:00"};
    for (const char *t : times) {
        MarkDBInfo m;
        m.devid = 123456789;
        m.chanid = 2;
        Utf8Text::copy(m.time, QByteArray(t));
        Utf8Text::copy(m.mark, QByteArray("it's; \"marked\""));
        QVERIFY(m_db->addMark(m));
        QVERIFY(m.id >= 1);
    }
    // Same device, channel and time but no mark text: it is still refused, so the text does not
    // make a mark a different one.
    MarkDBInfo dup;
    dup.devid = 123456789;
    dup.chanid = 2;
    Utf8Text::copy(dup.time, QByteArray("2024-06-01 12:00:00"));
    QVERIFY(!m_db->addMark(dup));

    MarkDBInfo day;
    day.devid = 123456789;
    day.chanid = 2;
    Utf8Text::copy(day.time, QByteArray("2024-06-01"));
    MarkDBInfo *rows = nullptr;
    int n = 0;
    // Five of the six times begin with this date; midnight of the next day does not.
    QCOMPARE(m_db->queryMarks(day, &rows, &n), 5);
    // Nine digits need a double: single precision would turn this id into 123456792.
    QCOMPARE(rows[0].devid, 123456789.0);
    QCOMPARE(QByteArray(rows[0].mark), QByteArray("it's; \"marked\""));
    m_db->freeBuffer(rows, n);

    QVERIFY(m_db->deleteMark(dup));  // removes T-60 s .. T+120 s
    rows = nullptr;
    // The mark itself and the two on the edges are gone, so both edges belong to the window.
    QCOMPARE(m_db->queryMarks(day, &rows, &n), 2);
    QCOMPARE(QByteArray(rows[0].time), QByteArray("2024-06-01 11:58:59"));
    QCOMPARE(QByteArray(rows[1].time), QByteArray("2024-06-01 12:02:01"));
    m_db->freeBuffer(rows, n);
}

// Both times are above 2147483647, the largest signed 32-bit value, so a narrower type anywhere
// between record and column would change them.
void tst_SqlLogDatabase::downloadsPast2038AndDuplicates()
{
    DownloadDBInfo d;
    Utf8Text::copy(d.name, QByteArray("cam 1.dav"));
    Utf8Text::copy(d.time, QByteArray("2040-01-01 00:00:00"));
    d.start = qint64(4102444800);  // 2100-01-01
    d.stop = qint64(4102448400);
    d.pos = 100;
    d.devid = 11;
    d.chanid = 5;
    Utf8Text::copy(d.path, QByteArray("/data/cam 1.dav"));
    QVERIFY(m_db->addDownload(d));
    DownloadDBInfo again = d;
    // Cleared so that the refusal rests on the content of the record and not on its id.
    again.id = 0;
    QVERIFY(!m_db->addDownload(again));

    DownloadDBInfo *rows = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryDownloads(DownloadDBInfo(), &rows, &n), 1);
    QCOMPARE(rows[0].start, qint64(4102444800));
    QCOMPARE(rows[0].stop, qint64(4102448400));
    QCOMPARE(rows[0].pos, 100);
    QCOMPARE(rows[0].devid, 11);
    QCOMPARE(rows[0].chanid, 5);
    QCOMPARE(QByteArray(rows[0].name), QByteArray("cam 1.dav"));
    QCOMPARE(QByteArray(rows[0].time), QByteArray("2040-01-01 00:00:00"));
    QCOMPARE(QByteArray(rows[0].path), QByteArray("/data/cam 1.dav"));
    // The filter lives inside the result buffer, so the delete has to come before freeBuffer.
    QVERIFY(m_db->deleteDownload(rows[0]));
    m_db->freeBuffer(rows, n);
    QCOMPARE(rowCount(QStringLiteral("table_download")), 0);
}

void tst_SqlLogDatabase::keepsAndSearchLogs()
{
    QVERIFY(raw(QStringLiteral("insert into table_keep (name, time, path) values ('a', 't1', '/p/a'), "
                               "('b', 't2', '/p/b')")));
    KeepDBInfo *keeps = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryKeeps(KeepDBInfo(), &keeps, &n), 2);
    QCOMPARE(QByteArray(keeps[1].path), QByteArray("/p/b"));
    KeepDBInfo byPath;
    // The path alone is enough to pick one of the two rows.
    Utf8Text::copy(byPath.path, QByteArray("/p/b"));
    m_db->freeBuffer(keeps, n);
    QVERIFY(m_db->deleteKeep(byPath));
    QCOMPARE(rowCount(QStringLiteral("table_keep")), 1);

    SearchLogDBInfo s;
    s.devid = 42;
    s.chanid = 3;
    Utf8Text::copy(s.tmbegin, QByteArray("2024-01-01 00:00:00"));
    Utf8Text::copy(s.tmend, QByteArray("2024-01-02 00:00:00"));
    s.alarmtype = 50;
    s.dealtype = 2;
    Utf8Text::copy(s.mark, QByteArray("first"));
    QVERIFY(m_db->addSearchLog(s));
    // A search is the same one when only its mark differs, so this add is refused; a different
    // device makes it a new one.
    SearchLogDBInfo sameButMark = s;
    Utf8Text::copy(sameButMark.mark, QByteArray("other"));
    QVERIFY(!m_db->addSearchLog(sameButMark));
    SearchLogDBInfo other = s;
    other.devid = 43;
    QVERIFY(m_db->addSearchLog(other));

    SearchLogDBInfo *rows = nullptr;
    QCOMPARE(m_db->querySearchLogs(SearchLogDBInfo(), &rows, &n), 2);
    QCOMPARE(rows[0].devid, 42.0);
    QCOMPARE(rows[0].chanid, 3);
    QCOMPARE(QByteArray(rows[0].tmbegin), QByteArray("2024-01-01 00:00:00"));
    QCOMPARE(QByteArray(rows[0].tmend), QByteArray("2024-01-02 00:00:00"));
    QCOMPARE(rows[0].alarmtype, 50);
    QCOMPARE(rows[0].dealtype, 2);
    QCOMPARE(QByteArray(rows[0].mark), QByteArray("first"));
    m_db->freeBuffer(rows, n);

    SearchLogDBInfo byDevice;
    byDevice.devid = 43;
    QVERIFY(m_db->deleteSearchLog(byDevice));
    QCOMPARE(rowCount(QStringLiteral("table_searchlog")), 1);
    // Emptying the table has its own call, because a delete with an empty filter is refused.
    QVERIFY(m_db->clearSearchLogs());
    QCOMPARE(rowCount(QStringLiteral("table_searchlog")), 0);
}

// Adding a list in one call must leave the same rows in the same order as adding them one at a
// time, so the second way supplies the expected result for the first.
void tst_SqlLogDatabase::searchRowsOfOneSearchInOneGo()
{
    // Builds a search over one full day, from its first second to its last.
    const auto search = [](int dev, int chan, const char *day, int type, int deal, const char *mark = "") {
        SearchLogDBInfo s;
        s.devid = dev;
        s.chanid = chan;
        Utf8Text::copy(s.tmbegin, QByteArray(day) + " 00:00:00");
        Utf8Text::copy(s.tmend, QByteArray(day) + " 23:59:59");
        s.alarmtype = type;
        s.dealtype = deal;
        Utf8Text::copy(s.mark, QByteArray(mark));
        return s;
    };
    // Stored before the search: one of its rows (with a mark of its own)
    // and rows that differ from its rows in one field each.
    const QVector<SearchLogDBInfo> earlier = {
        search(1, 2, "2026-01-05", 0, -1, "kept"), search(1, 1, "2026-01-04", 0, -1),
        search(1, 1, "2026-01-05", 21, -1),        search(1, 1, "2026-01-05", 0, 100),
        search(2, 1, "2026-01-05", 0, -1),         search(1, 3, "2026-01-05", 0, -1)};
    // The search's rows in channel order; a channel named twice.
    const QVector<SearchLogDBInfo> searched = {search(1, 1, "2026-01-05", 0, -1), search(1, 2, "2026-01-05", 0, -1),
                                               search(3, 1, "2026-01-05", 0, -1), search(1, 1, "2026-01-05", 0, -1),
                                               search(2, 2, "2026-01-05", 0, -1)};
    // The table's rows in table order, each with its id's place among them.
    const auto stored = [this] {
        SearchLogDBInfo *rows = nullptr;
        int n = 0;
        m_db->querySearchLogs(SearchLogDBInfo(), &rows, &n);
        QStringList out;
        for (int i = 0; i < n; ++i) {
            // Each row becomes one string, so two table states compare as lists. The id is left
            // out because the two runs may number their rows differently.
            out << QStringLiteral("%1/%2 %3-%4 %5/%6 %7")
                       .arg(rows[i].devid)
                       .arg(rows[i].chanid)
                       .arg(QString::fromUtf8(rows[i].tmbegin), QString::fromUtf8(rows[i].tmend))
                       .arg(rows[i].alarmtype)
                       .arg(rows[i].dealtype)
                       .arg(QString::fromUtf8(rows[i].mark));
        }
        m_db->freeBuffer(rows, n);
        return out;
    };
    for (SearchLogDBInfo s : earlier)
        QVERIFY(m_db->addSearchLog(s));
    // Each pass below works on a copy, so the records in searched keep an id of 0 for the run in
    // one go.
    QList<bool> addedOneByOne;
    for (SearchLogDBInfo s : searched)
        addedOneByOne << m_db->addSearchLog(s);
    const QStringList oneByOne = stored();
    // In order: 1/1 is new, as the earlier rows each differ from it in one field; 1/2 is already
    // stored; 3/1 is new; the second 1/1 repeats the first; 2/2 is new. That makes three added.
    QCOMPARE(addedOneByOne, (QList<bool>{true, false, true, false, true}));

    // Back to the same starting rows, so that the two runs can be compared.
    QVERIFY(m_db->clearSearchLogs());
    for (SearchLogDBInfo s : earlier)
        QVERIFY(m_db->addSearchLog(s));
    QVector<SearchLogDBInfo> inOneGo = searched;
    QCOMPARE(m_db->addSearchLogs(inOneGo), 3);
    // The earlier row's mark is part of the text, so this also shows that a repeated search does
    // not overwrite "kept".
    QCOMPARE(stored(), oneByOne);
    // Each row added has its id written back, the others none.
    for (int i = 0; i < inOneGo.size(); ++i) {
        QCOMPARE(inOneGo[i].id > 0, addedOneByOne.at(i));
        if (inOneGo[i].id > 0) {
            SearchLogDBInfo byId;
            byId.id = inOneGo[i].id;
            SearchLogDBInfo *rows = nullptr;
            int n = 0;
            // Reading back by id shows that each id went to its own record and was not shifted by
            // the skipped ones.
            QCOMPARE(m_db->querySearchLogs(byId, &rows, &n), 1);
            QCOMPARE(rows[0].devid, inOneGo[i].devid);
            QCOMPARE(rows[0].chanid, inOneGo[i].chanid);
            m_db->freeBuffer(rows, n);
        }
    }
    // The same search again adds nothing.
    inOneGo = searched;
    QCOMPARE(m_db->addSearchLogs(inOneGo), 0);
    QCOMPARE(stored(), oneByOne);
}

// store selects the kind of record and field the single member set in the filter. Each case
// expects one of two stored rows.
void tst_SqlLogDatabase::eachFilterFieldAloneNarrows_data()
{
    // Fields that once only took part behind an id or device condition.
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");
    QTest::newRow("log type") << "log" << "type" << 1;
    QTest::newRow("log exact time") << "log" << "alarmtime" << 1;
    QTest::newRow("log end time") << "log" << "end" << 1;
    QTest::newRow("mark channel") << "mark" << "chanid" << 1;
    QTest::newRow("mark day") << "mark" << "time" << 1;
    QTest::newRow("download channel") << "download" << "chanid" << 1;
    QTest::newRow("search channel") << "search" << "chanid" << 1;
    QTest::newRow("search begin") << "search" << "tmbegin" << 1;
    QTest::newRow("search end") << "search" << "tmend" << 1;
    QTest::newRow("search alarm type") << "search" << "alarmtype" << 1;
    QTest::newRow("search handling") << "search" << "dealtype" << 1;
}

// Stores two records of each kind that share a device and differ in the other fields, then queries
// and, except for logs, deletes with one field set.
void tst_SqlLogDatabase::eachFilterFieldAloneNarrows()
{
    QFETCH(QString, store);
    QFETCH(QString, field);
    QFETCH(int, expected);
    for (int i = 1; i <= 2; ++i) {
        // Gives 2024-01-01 and 2024-02-01, both at 10:00:00, with log types 1001 and 1002.
        const QByteArray t = QByteArray("2024-0") + QByteArray::number(i) + "-01 10:00:00";
        LogDBInfo l = logAt(t.constData(), 1000 + i);
        QVERIFY(m_db->addLog(l));
        MarkDBInfo m;
        m.devid = 1;
        m.chanid = i;
        Utf8Text::copy(m.time, t);
        QVERIFY(m_db->addMark(m));
        DownloadDBInfo d;
        d.devid = 1;
        d.chanid = i;
        d.start = i;
        QVERIFY(m_db->addDownload(d));
        SearchLogDBInfo s;
        s.devid = 1;
        s.chanid = i;
        Utf8Text::copy(s.tmbegin, t);
        Utf8Text::copy(s.tmend, t);
        s.alarmtype = i;
        s.dealtype = i;
        QVERIFY(m_db->addSearchLog(s));
    }
    // The time of the first record. As an end bound it still includes that record and leaves out
    // February's.
    const QByteArray first("2024-01-01 10:00:00");
    int n = 0;
    int got = -1;
    if (store == QLatin1String("log")) {
        LogDBInfo f;
        if (field == QLatin1String("type"))
            f.type = 1001;
        else if (field == QLatin1String("alarmtime"))
            Utf8Text::copy(f.alarmtime, first);
        else
            Utf8Text::copy(f.endTime, first);
        LogDBInfo *rows = nullptr;
        got = m_db->queryLogs(f, &rows, &n);
        m_db->freeBuffer(rows, n);
    } else if (store == QLatin1String("mark")) {
        MarkDBInfo f;
        if (field == QLatin1String("chanid"))
            f.chanid = 1;
        else
            Utf8Text::copy(f.time, QByteArray("2024-01-01"));
        MarkDBInfo *rows = nullptr;
        got = m_db->queryMarks(f, &rows, &n);
        m_db->freeBuffer(rows, n);
        // A delete takes a whole time (the window around it), not a day.
        QVERIFY(m_db->deleteMark(f));
        if (field == QLatin1String("time")) {
            QCOMPARE(rowCount(QStringLiteral("table_mark")), 2);
            // The full time now opens the window of a few minutes, which holds the January mark
            // but not February's.
            Utf8Text::copy(f.time, first);
            QVERIFY(m_db->deleteMark(f));
        }
    } else if (store == QLatin1String("download")) {
        DownloadDBInfo f;
        f.chanid = 1;
        DownloadDBInfo *rows = nullptr;
        got = m_db->queryDownloads(f, &rows, &n);
        m_db->freeBuffer(rows, n);
        QVERIFY(m_db->deleteDownload(f));
    } else {
        // Begin and end have to match exactly here: read as a lower bound, the January begin time
        // would let both rows through.
        SearchLogDBInfo f;
        if (field == QLatin1String("chanid"))
            f.chanid = 1;
        else if (field == QLatin1String("tmbegin"))
            Utf8Text::copy(f.tmbegin, first);
        else if (field == QLatin1String("tmend"))
            Utf8Text::copy(f.tmend, first);
        else if (field == QLatin1String("alarmtype"))
            f.alarmtype = 1;
        else
            f.dealtype = 1;
        SearchLogDBInfo *rows = nullptr;
        got = m_db->querySearchLogs(f, &rows, &n);
        m_db->freeBuffer(rows, n);
        QVERIFY(m_db->deleteSearchLog(f));
    }
    QCOMPARE(got, expected);
    // The delete with the same filter took that one row and no other.
    const QString table = store == QLatin1String("mark") ? QStringLiteral("table_mark")
        : store == QLatin1String("download")             ? QStringLiteral("table_download")
        : store == QLatin1String("search")               ? QStringLiteral("table_searchlog")
                                                         : QString();
    // Logs are only queried in this test, so they have no table name and no count afterwards.
    if (!table.isEmpty())
        QCOMPARE(rowCount(table), 1);
}

// A search's count, whether its range is counted row by row or, holding
// most of the log, from the rows outside it; entries logged after the search
// began are never counted.
void tst_SqlLogDatabase::searchCountsItsRangeOnly_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expected");

    // Two entries a second from 00:00:00 to 06:14:59, types alternating.
    QTest::newRow("whole log") << "2026-12-14 00:00:00" << "2026-12-14 23:59:59" << 0 << 45000;
    // Ten seconds are cut off at each end, at two entries a second: 45000 - 20 - 20 = 44960. The
    // open ranges below each lose 100 seconds, or 200 entries.
    QTest::newRow("all but both ends") << "2026-12-14 00:00:10" << "2026-12-14 06:14:49" << 0 << 44960;
    QTest::newRow("open end") << "2026-12-14 00:01:40" << "" << 0 << 44800;
    QTest::newRow("open start") << "" << "2026-12-14 06:13:19" << 0 << 44800;
    QTest::newRow("a minute") << "2026-12-14 01:00:00" << "2026-12-14 01:00:59" << 0 << 120;
    // The three hours before the start hold 10800 x 2 = 21600 entries, which leaves 23400 of
    // 45000.
    QTest::newRow("both sides large") << "2026-12-14 03:00:00" << "2026-12-14 23:59:59" << 0 << 23400;
    QTest::newRow("one type") << "2026-12-14 00:00:00" << "2026-12-14 23:59:59" << 1004 << 22500;
    // Subtracting the rows outside would go wrong here: 36000 lie before 05:00:00 and 37798 after
    // 01:00:00, together more than the log holds. The count must be 0, not negative.
    QTest::newRow("reversed range") << "2026-12-14 05:00:00" << "2026-12-14 01:00:00" << 0 << 0;
}

// Fills a large log with one statement, notes its last id as the moment the search began, adds
// newer entries and counts up to that id.
void tst_SqlLogDatabase::searchCountsItsRangeOnly()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, type);
    QFETCH(int, expected);
    // i runs from 0 to 44999, and its whole-number half is the offset in seconds, so each second
    // gets two entries: an even i of type 1001 and an odd one of 1004. The last, 44999, lands on
    // second 22499, which is 06:14:59.
    QVERIFY(raw(QStringLiteral(
        "insert into table_log (devid, chanid, type, alarmtime, user, log, favorite) "
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < 44999) "
        "select 0, 0, case when i % 2 = 0 then 1001 else 1004 end, "
        "strftime('%Y-%m-%d %H:%M:%S', '2026-12-14 00:00:00', '+' || (i / 2) || ' seconds'), 'op', 'entry', 0 from n")));
    // Must be read before the next loop, as it separates the entries to count from those logged
    // later.
    const int upToId = m_db->getLastId(QStringLiteral("table_log"));
    // These times lie inside the tested ranges and have the type of the "one type" case. Without
    // the id limit the whole log would count 45003 and that case 22503.
    for (const char *time : {"2026-12-14 00:00:30", "2026-12-14 03:30:00", "2026-12-14 06:14:59"}) {
        LogDBInfo later = logAt(time, 1004);
        QVERIFY(m_db->addLog(later));
    }
    LogDBInfo filter;
    // Type 0 sets no condition, and an empty from or to leaves that end of the range open.
    filter.type = type;
    Utf8Text::copy(filter.beginTime, from.toUtf8());
    Utf8Text::copy(filter.endTime, to.toUtf8());
    QCOMPARE(m_db->countLogs(filter, upToId), expected);
}

// Runs the tests with a core application only, so no display is needed. The moc file is included
// after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_SqlLogDatabase)
#include "tst_SqlLogDatabase.moc"
