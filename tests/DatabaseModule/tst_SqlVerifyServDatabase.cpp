/*
 * Runs the store of face servers and channel bindings against a real SQLite file in a temporary
 * directory, fresh for each test function. Builders make filled records, the tests send them
 * through the store's add, query, modify and delete calls, and two helpers read the tables
 * directly over the store's own connection, so that what is stored can be told apart from what the
 * store reports. The tests share the process-wide instance and the current directory, so the
 * set-up and tear-down around each test must keep their order.
 */
#include "SecretSeal.h"
#include "SqlVerifyServDatabase.h"
#include "Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

VerifyServerInfo makeServer(const char *name, const char *ip, int port)
{
    VerifyServerInfo s;
    s.handle = 77;  // never stored
    s.name = QString::fromUtf8(name);
    s.ip = QString::fromUtf8(ip);
    s.port = port;
    s.user = QStringLiteral("admin");
    s.password = QStringLiteral("Face-Pa55word");
    // The apostrophe, semicolon and double quotes would break or alter a statement that pasted the
    // value into its SQL text, so reading the mark back unchanged checks that path too.
    s.mark = QStringLiteral("it's; \"mark\"");
    return s;
}

// Both texts go into fixed arrays inside the record, which is why they are copied as UTF-8 bytes
// and not assigned like the QString fields of the other records.
VerifyLibraryInfo makeLibrary(const char *name, const char *id, int value)
{
    VerifyLibraryInfo l;
    Utf8Text::copy(l.name, QByteArray(name));
    Utf8Text::copy(l.id, QByteArray(id));
    l.value = value;
    return l;
}

VerifyChannelInfo makeChannel(int serverid, const char *device, int channel, int srctype)
{
    VerifyChannelInfo c;
    c.serverid = serverid;
    c.name = QStringLiteral("Gate cam");
    c.device = QString::fromUtf8(device);
    c.channel = channel;
    c.srctype = srctype;
    c.mark = QStringLiteral("m");
    return c;
}

// Reads the pass column as it stands in the table, past any unsealing the store does. A failed
// statement and a missing id both give a null string.
QString storedPass(int id)
{
    // The false argument hands back the connection the store has already opened under this name
    // without trying to open it, so the store instance must exist first.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_verify"), false));
    q.prepare(QStringLiteral("select pass from table_device where id=?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

// Counts all rows of a table, or gives -1 when the count cannot be read, so a failure never looks
// like an empty table. A table name cannot be a bound value, so it is joined to the text and must
// come from a literal.
int rows(const char *table)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_verify"), false));
    q.exec(QStringLiteral("select count(*) from ") + QLatin1String(table));
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

class tst_SqlVerifyServDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void serverRoundTripWithSealedPassword();
    void legacyPlainPasswordReadAndResealed();
    void serverDuplicatesAndFilters();
    void channelLibrariesAndFilters();
    void zeroFiltersDeleteNothing();
    void libraryBlobEdgeCases();

private:
    // Holds the directory with the database file; it has to outlive the open store.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Borrowed from the singleton: release() ends it, so the pointer is stale between cleanup()
    // and the next init().
    SqlVerifyServDatabase *m_db = nullptr;
};

void tst_SqlVerifyServDatabase::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // The database file is found by a relative name, so the directory must be current before
    // instance() is called, or the file would land wherever the test was started.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_db = SqlVerifyServDatabase::instance();
}

void tst_SqlVerifyServDatabase::cleanup()
{
    // The store lets go of its file first, then the process leaves the directory, and then the
    // directory is removed. Some platforms refuse to delete an open file or a current directory.
    SqlVerifyServDatabase::release();
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void tst_SqlVerifyServDatabase::serverRoundTripWithSealedPassword()
{
    VerifyServerInfo s = makeServer("Face 1", "10.0.0.5", 8000);
    QVERIFY(m_db->addVerifyServer(s));
    QVERIFY(s.id >= 1);
    QVERIFY(SecretSeal::isSealed(storedPass(s.id)));
    QFile file(QStringLiteral("db_faceserver.db"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Searching the raw bytes of the file finds the plain password anywhere in it, not just in the
    // pass column.
    QVERIFY(!file.readAll().contains("Face-Pa55word"));

    VerifyServerInfo *list = nullptr;
    int n = 0;
    // An empty filter matches every server. The call allocates the array and reports its length
    // through n, and the caller hands both back to freeVerifyServers().
    QCOMPARE(m_db->queryVerifyServers(VerifyServerInfo(), &list, &n), 1);
    QCOMPARE(list[0].id, s.id);
    // The record was added with handle 77, so 0 here shows that the handle is run-time state and
    // does not pass through the table.
    QCOMPARE(list[0].handle, 0);
    QCOMPARE(list[0].name, QStringLiteral("Face 1"));
    QCOMPARE(list[0].ip, QStringLiteral("10.0.0.5"));
    QCOMPARE(list[0].port, 8000);
    QCOMPARE(list[0].user, QStringLiteral("admin"));
    QCOMPARE(list[0].password, QStringLiteral("Face-Pa55word"));
    QCOMPARE(list[0].mark, QStringLiteral("it's; \"mark\""));
    QVERIFY(list[0].channels.isEmpty());
    QVERIFY(m_db->freeVerifyServers(list, n));
    QVERIFY(!m_db->freeVerifyServers(nullptr, 0));

    VerifyServerInfo byId;
    QVERIFY(m_db->getVerifyServerById(&byId, s.id));
    QCOMPARE(byId.password, QStringLiteral("Face-Pa55word"));
    // A lookup that finds nothing must leave the caller's record as it was, so the record is
    // filled beforehand and its name is checked after the miss.
    VerifyServerInfo untouched = makeServer("keep", "1.1.1.1", 1);
    QVERIFY(!m_db->getVerifyServerById(&untouched, 0));
    QCOMPARE(untouched.name, QStringLiteral("keep"));
    QVERIFY(!m_db->getVerifyServerById(&untouched, 999));

    // A change of every field the server stores.
    VerifyServerInfo changed = makeServer("Face 2", "10.0.0.6", 8001);
    // The id selects the row to change; the builder leaves it unset, so it is carried over from
    // the added server.
    changed.id = s.id;
    changed.user = QStringLiteral("operator");
    changed.password = QStringLiteral("Other-Pa55");
    changed.mark = QStringLiteral("moved");
    QVERIFY(m_db->modifyVerifyServer(changed));
    VerifyServerInfo read;
    QVERIFY(m_db->getVerifyServerById(&read, s.id));
    QCOMPARE(read.name, QStringLiteral("Face 2"));
    QCOMPARE(read.ip, QStringLiteral("10.0.0.6"));
    QCOMPARE(read.port, 8001);
    QCOMPARE(read.user, QStringLiteral("operator"));
    QCOMPARE(read.password, QStringLiteral("Other-Pa55"));
    QCOMPARE(read.mark, QStringLiteral("moved"));
}

void tst_SqlVerifyServDatabase::legacyPlainPasswordReadAndResealed()
{
    // The row is inserted behind the store's back because addVerifyServer() would seal the
    // password. In a fresh table it gets id 1, which the calls below rely on.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_verify"), false));
    QVERIFY(q.exec(QStringLiteral("insert into table_device (name, ip, port, user, pass) "
                                  "values ('old', '10.0.0.9', 80, 'u', 'plain-old')")));
    VerifyServerInfo s;
    QVERIFY(m_db->getVerifyServerById(&s, 1));
    QCOMPARE(s.password, QStringLiteral("plain-old"));
    s.mark = QStringLiteral("touched");
    QVERIFY(m_db->modifyVerifyServer(s));  // its own row does not count as a duplicate
    // Reading accepts the plain text as it is, and the next write seals it, even though just the
    // mark was changed.
    QVERIFY(SecretSeal::isSealed(storedPass(1)));
    VerifyServerInfo again;
    QVERIFY(m_db->getVerifyServerById(&again, 1));
    QCOMPARE(again.password, QStringLiteral("plain-old"));
    QCOMPARE(again.mark, QStringLiteral("touched"));
}

void tst_SqlVerifyServDatabase::serverDuplicatesAndFilters()
{
    VerifyServerInfo a = makeServer("A", "10.0.0.1", 80);
    // Same address with another port is a different server; a duplicate is the same ip and port
    // together, or the same name.
    VerifyServerInfo b = makeServer("B", "10.0.0.1", 81);
    QVERIFY(m_db->addVerifyServer(a) && m_db->addVerifyServer(b));
    VerifyServerInfo sameAddr = makeServer("C", "10.0.0.1", 80);
    QVERIFY(!m_db->addVerifyServer(sameAddr));
    // A refused add leaves the id at 0, so the caller's record does not look stored.
    QCOMPARE(sameAddr.id, 0);
    VerifyServerInfo sameName = makeServer("A", "10.0.0.2", 80);
    QVERIFY(!m_db->addVerifyServer(sameName));
    VerifyServerInfo clash = b;
    clash.port = 80;
    QVERIFY(!m_db->modifyVerifyServer(clash));

    VerifyServerInfo f;
    f.ip = QStringLiteral("10.0.0.1");
    VerifyServerInfo *list = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryVerifyServers(f, &list, &n), 2);
    m_db->freeVerifyServers(list, n);
    f.port = 81;
    // The free call cannot clear the caller's pointer, so it is reset by hand before it is used
    // for another query.
    list = nullptr;
    QCOMPARE(m_db->queryVerifyServers(f, &list, &n), 1);
    QCOMPARE(list[0].name, QStringLiteral("B"));
    m_db->freeVerifyServers(list, n);
    VerifyServerInfo portOnly;
    portOnly.port = 81;  // a port alone does not narrow
    list = nullptr;
    QCOMPARE(m_db->queryVerifyServers(portOnly, &list, &n), 2);
    m_db->freeVerifyServers(list, n);
    // The filter still holds both ip and port 81, so B goes and A, at the same ip, stays.
    QVERIFY(m_db->deleteVerifyServer(f));
    QCOMPARE(rows("table_device"), 1);
}

void tst_SqlVerifyServDatabase::channelLibrariesAndFilters()
{
    VerifyChannelInfo c0 = makeChannel(1, "1001", 0, 1);
    c0.libraries = {makeLibrary("Staff", "lib-1", 3), makeLibrary("VIP", "lib-2", 4),
                    makeLibrary("Black", "lib-3", 5)};
    VerifyChannelInfo c1 = makeChannel(1, "1001", 1, 2);
    VerifyChannelInfo c2 = makeChannel(2, "1002", 1, 1);
    QVERIFY(m_db->addVerifyChannel(c0) && m_db->addVerifyChannel(c1) && m_db->addVerifyChannel(c2));
    // Repeats c1's server, device, channel and source type, and is refused.
    VerifyChannelInfo dup = makeChannel(1, "1001", 1, 2);
    QVERIFY(!m_db->addVerifyChannel(dup));

    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_verify"), false));
    QVERIFY(q.exec(QStringLiteral("select length(libraryid), libraryid is null from table_channel order by id")));
    QVERIFY(q.next());
    // Three libraries of 132 bytes each make 396; length() counts bytes for a blob.
    QCOMPARE(q.value(0).toInt(), 396);
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toInt(), 1);  // no library: NULL

    VerifyChannelInfo f;
    f.device = QStringLiteral("1001");
    VerifyChannelInfo *list = nullptr;
    int n = 0;
    QCOMPARE(m_db->queryVerifyChannels(f, &list, &n), 2);  // channel 0: every channel of the device
    QCOMPARE(list[0].id, c0.id);
    QCOMPARE(list[0].serverid, 1);
    QCOMPARE(list[0].name, QStringLiteral("Gate cam"));
    QCOMPARE(list[0].device, QStringLiteral("1001"));
    QCOMPARE(list[0].channel, 0);
    QCOMPARE(list[0].srctype, 1);
    QCOMPARE(list[0].mark, QStringLiteral("m"));
    QCOMPARE(list[0].libraries.size(), 3);
    QCOMPARE(QByteArray(list[0].libraries[2].id), QByteArray("lib-3"));
    QCOMPARE(QByteArray(list[0].libraries[1].name), QByteArray("VIP"));
    QCOMPARE(list[0].libraries[0].value, 3);
    QVERIFY(list[1].libraries.isEmpty());
    QVERIFY(m_db->freeVerifyChannels(list, n));

    // A change of every field the binding stores.
    c1.libraries = {makeLibrary("New", "lib-9", 9)};
    c1.srctype = 1;
    c1.serverid = 2;
    c1.name = QStringLiteral("Back door");
    c1.device = QStringLiteral("1003");
    c1.channel = 4;
    c1.mark = QStringLiteral("n");
    QVERIFY(m_db->modifyVerifyChannel(c1));
    VerifyChannelInfo byId;
    byId.id = c1.id;
    // The filter holds nothing but the id, so the changed binding is found although its server,
    // device and channel are all new.
    list = nullptr;
    QCOMPARE(m_db->queryVerifyChannels(byId, &list, &n), 1);
    QCOMPARE(list[0].srctype, 1);
    QCOMPARE(list[0].libraries.size(), 1);
    QCOMPARE(QByteArray(list[0].libraries[0].name), QByteArray("New"));
    QCOMPARE(QByteArray(list[0].libraries[0].id), QByteArray("lib-9"));
    QCOMPARE(list[0].libraries[0].value, 9);
    QCOMPARE(list[0].serverid, 2);
    QCOMPARE(list[0].name, QStringLiteral("Back door"));
    QCOMPARE(list[0].device, QStringLiteral("1003"));
    QCOMPARE(list[0].channel, 4);
    QCOMPARE(list[0].mark, QStringLiteral("n"));
    m_db->freeVerifyChannels(list, n);
    // The binding returns to device 1001, channel 1, so that the delete below has a second channel
    // on that device which it must spare.
    c1.serverid = 1;
    c1.device = QStringLiteral("1001");
    c1.channel = 1;
    QVERIFY(m_db->modifyVerifyChannel(c1));

    // Delete with device and channel 0 takes only channel 0's bindings.
    QVERIFY(m_db->deleteVerifyChannel(f));
    QCOMPARE(rows("table_channel"), 2);
    VerifyChannelInfo byServer;
    byServer.serverid = 2;
    // Server 2 now has just c2, since c1 was moved back to server 1, so one row remains.
    QVERIFY(m_db->deleteVerifyChannel(byServer));
    QCOMPARE(rows("table_channel"), 1);
}

void tst_SqlVerifyServDatabase::zeroFiltersDeleteNothing()
{
    VerifyServerInfo s = makeServer("A", "10.0.0.1", 80);
    QVERIFY(m_db->addVerifyServer(s));
    VerifyChannelInfo c = makeChannel(s.id, "1", 1, 1);
    QVERIFY(m_db->addVerifyChannel(c));
    // An empty filter lists everything in a query but is refused by a delete, so a forgotten field
    // cannot wipe the table.
    QVERIFY(!m_db->deleteVerifyServer(VerifyServerInfo()));
    VerifyChannelInfo zero;
    zero.channel = -1;
    QVERIFY(!m_db->deleteVerifyChannel(zero));
    QVERIFY(!m_db->deleteVerifyChannel(VerifyChannelInfo()));
    QCOMPARE(rows("table_device"), 1);
    QCOMPARE(rows("table_channel"), 1);
}

void tst_SqlVerifyServDatabase::libraryBlobEdgeCases()
{
    // 300 bytes: two whole records, the tail ignored; texts always terminated.
    const QByteArray blob(300, 'x');
    const QList<VerifyLibraryInfo> libs = SqlVerifyServDatabase::librariesFromBlob(blob);
    QCOMPARE(libs.size(), 2);
    QCOMPARE(qstrlen(libs[0].name), uint(63));
    QCOMPARE(qstrlen(libs[1].id), uint(63));
    QVERIFY(SqlVerifyServDatabase::librariesFromBlob(QByteArray()).isEmpty());
    const QList<VerifyLibraryInfo> one = {makeLibrary("n", "i", 1)};
    // Two texts of 64 bytes and a four-byte value give 132. Stored blobs depend on this size, so
    // changing the record would make existing rows unreadable.
    QCOMPARE(SqlVerifyServDatabase::librariesToBlob(one).size(), 132);
}

// Starts the tests with a core application and no GUI, so no display is needed.
QTEST_GUILESS_MAIN(tst_SqlVerifyServDatabase)
#include "tst_SqlVerifyServDatabase.moc"
