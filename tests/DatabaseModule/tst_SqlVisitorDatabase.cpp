/*
 * Runs the store of organisations, persons and visits against a real SQLite file in a temporary
 * directory, fresh for each test function and each data row. Builders fill the fixed-size records,
 * the tests pass them through the store, and short lists of names or ids make order and content
 * comparable in one step. Some tests write, read or drop tables directly over the store's
 * connection, to plant rows the store would not write, to see stored columns, or to force
 * failures. The tests share the process-wide instance and the current directory, so set-up and
 * tear-down must keep their order.
 */
#include "SqlVisitorDatabase.h"
#include "Utf8Text.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Builds a person whose texts contain an apostrophe, a semicolon and quotes, so that careless SQL
// would show up. An org of -1 puts the person on the black list.
PersonDBInfo makePerson(int personId, int org, const char *name)
{
    PersonDBInfo p;
    p.personId = personId;
    Utf8Text::copy(p.name, QByteArray(name));
    p.sex = 1;
    p.org = org;
    p.type = 2;
    Utf8Text::copy(p.certificate, QByteArray("E1234'567"));
    Utf8Text::copy(p.company, QByteArray("ACME; \"Ltd\""));
    for (int i = 0; i < 512; ++i)
        p.characterCode[i] = char(i * 7 + 1);
    // The note is filled in so that a test can tell it is not carried through the table.
    Utf8Text::copy(p.note, QByteArray("never stored"));
    Utf8Text::copy(p.picturePath, QByteArray("/app/facedb/1.jpg"));
    return p;
}

// The time is copied as given, without any check, so tests can pass malformed times. The reason
// defaults to 1; the tests use 4 for visits that a filter on 1 must leave out.
VisitorDBInfo makeVisit(const char *name, const char *time, int reason = 1)
{
    VisitorDBInfo v;
    v.personId = 3;
    Utf8Text::copy(v.name, QByteArray(name));
    v.sex = 1;
    v.type = 2;
    Utf8Text::copy(v.certificate, QByteArray("C-1"));
    Utf8Text::copy(v.company, QByteArray("Co"));
    Utf8Text::copy(v.tovistorName, QByteArray("Host"));
    v.passReason = reason;
    Utf8Text::copy(v.visitReason, QByteArray("meeting"));
    Utf8Text::copy(v.visitTime, QByteArray(time));
    Utf8Text::copy(v.picturePath, QByteArray("/p.jpg"));
    return v;
}

QStringList visitNames(SqlVisitorDatabase *db, const VisitorLogDBInfo &f)
{
    // The pointer must start as null, because the query refuses a buffer that is already set.
    VisitorLogDBInfo *rows = nullptr;
    int n = 0;
    db->queryVisitors(f, &rows, &n);
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString::fromUtf8(rows[i].name);
    // The names are copied out before this, so nothing in the returned list points into the freed
    // rows.
    db->freeVisitors(rows, n);
    return names;
}

QStringList personNames(const QList<PersonDBInfo> &persons)
{
    QStringList names;
    for (const PersonDBInfo &p : persons)
        names << QString::fromUtf8(p.name);
    return names;
}

// "parent>org" pairs, e.g. "0>1 1>2".
void addOrgs(SqlVisitorDatabase *db, const QString &links)
{
    // Each pair has the parent first, while addOrg() takes the organisation's id before its
    // parent's, so the ends are swapped in the call. "1>2" adds organisation 2 below 1.
    for (const QString &link : links.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ends = link.split(QLatin1Char('>'));
        // A failing QCOMPARE returns from this helper alone, not from the test that called it, so
        // the caller has to ask whether the test has failed.
        QCOMPARE(db->addOrg(QStringLiteral("Org %1").arg(ends[1]), ends[1].toInt(), ends[0].toInt()), 0);
    }
}

}  // namespace

class tst_SqlVisitorDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void organisationsTreeAndIds();
    void deleteOrgSurvivesCycles();
    void deleteOrgKeepsThePersons();
    void subtreeDeletes_data();
    void subtreeDeletes();
    void personPages_data();
    void personPages();
    void personsByIds_data();
    void personsByIds();
    void personRoundTripAndFeatureLimits();
    void personIdsNeverReused();
    void visitsFiltersAndTimeForm();
    void visitPages_data();
    void visitPages();
    void failedVisitIsReported();
    void deskObjectKeepsInstanceWorking();

private:
    // Must outlive the open store, whose database file lies in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Borrowed from the singleton. A test that calls release() has to fetch it again before using
    // it.
    SqlVisitorDatabase *m_db = nullptr;
};

void tst_SqlVisitorDatabase::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // The store opens its file relative to the current directory, so this comes before instance().
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_db = SqlVisitorDatabase::instance();
}

void tst_SqlVisitorDatabase::cleanup()
{
    // Closing the store comes before leaving and deleting the directory, as an open file or a
    // current directory can block the removal on some platforms.
    SqlVisitorDatabase::release();
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void tst_SqlVisitorDatabase::organisationsTreeAndIds()
{
    // An empty store starts both kinds of id at 1.
    QCOMPARE(m_db->getNextOrgId(), 1);
    QCOMPARE(m_db->getNextPersonId(), 1);
    QCOMPARE(m_db->addOrg(QStringLiteral("Head office"), 1, 0), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Sales"), 2, 1), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Sales north"), 3, 2), 0);
    QCOMPARE(m_db->addOrg("Other", 4, 0), 0);
    QCOMPARE(m_db->getNextOrgId(), 5);
    QList<OrgInfo> children;
    m_db->queryChildOrgs(children, 1);
    // Just the direct child is returned: organisation 3 lies below 2 and is not listed under 1.
    QCOMPARE(children.size(), 1);
    QCOMPARE(children[0].orgId, 2);
    QCOMPARE(children[0].name, QStringLiteral("Sales"));

    QCOMPARE(m_db->addPerson(makePerson(1, 3, "Deep"), 128), 0);
    QCOMPARE(m_db->deleteOrg(1), 0);
    QList<OrgInfo> all;
    m_db->queryOrgs(all);
    // Deleting 1 takes 2 and 3 with it, at any depth, and leaves the separate organisation 4.
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0].orgId, 4);
    QCOMPARE(all[0].parentId, 0);
    // The person stays, and its organisation id is never handed out again.
    PersonDBInfo p;
    QVERIFY(m_db->getPersonById(p, 1));
    QCOMPARE(p.org, 3);
    QCOMPARE(m_db->deleteOrg(4), 0);
    // No organisation is left and the person still names 3, so counting on from what remains would
    // give 4. The answer 5 shows that the deleted 4 is remembered.
    QCOMPARE(m_db->getNextOrgId(), 5);
    // Organisation names are cut at 127 bytes on a character boundary.
    QCOMPARE(m_db->addOrg(QString(50, QChar(0x4E2D)), 5, 0), 0);
    all.clear();
    m_db->queryOrgs(all);
    // Each of these characters takes three bytes in UTF-8: 42 fill 126 bytes, and a 43rd would
    // need 129.
    QCOMPARE(all.last().name, QString(42, QChar(0x4E2D)));
}

void tst_SqlVisitorDatabase::deleteOrgSurvivesCycles()
{
    // Organisations 1 and 2 are each other's parent and 3 is its own. A walk down the tree that
    // did not remember where it had been would never end.
    QCOMPARE(m_db->addOrg(QStringLiteral("A"), 1, 2), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("B"), 2, 1), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Self"), 3, 3), 0);
    QCOMPARE(m_db->deleteOrg(1), 0);
    QCOMPARE(m_db->deleteOrg(3), 0);
    QList<OrgInfo> all;
    m_db->queryOrgs(all);
    QVERIFY(all.isEmpty());
}

void tst_SqlVisitorDatabase::deleteOrgKeepsThePersons()
{
    // 1 > 2 > 3, and 4 beside them; persons in 2, 3, 4 and on the black list.
    QCOMPARE(m_db->addOrg(QStringLiteral("Head office"), 1, 0), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Sales"), 2, 1), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Sales north"), 3, 2), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Other"), 4, 0), 0);
    QCOMPARE(m_db->addPerson(makePerson(1, 2, "In sales"), 16), 0);
    QCOMPARE(m_db->addPerson(makePerson(2, 3, "In north"), 16), 0);
    QCOMPARE(m_db->addPerson(makePerson(3, 4, "Elsewhere"), 16), 0);
    // Organisation -1 is not a row of the tree; it marks the black list, and queryGuests() leaves
    // such persons out.
    QCOMPARE(m_db->addPerson(makePerson(4, -1, "Black"), 16), 0);

    QCOMPARE(m_db->deleteOrg(1), 0);
    QList<OrgInfo> left;
    m_db->queryOrgs(left);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].orgId, 4);
    // Every person stays with its organisation id, photo path and feature.
    const int orgs[] = {2, 3, 4, -1};
    for (int id = 1; id <= 4; ++id) {
        PersonDBInfo p;
        QVERIFY(m_db->getPersonById(p, id));
        QCOMPARE(p.org, orgs[id - 1]);
        QCOMPARE(QByteArray(p.picturePath), QByteArray("/app/facedb/1.jpg"));
        // The person was stored with 16 feature words of four bytes, 64 bytes in all, so index 63
        // is the last byte that was kept.
        QCOMPARE(p.characterCode[63], char(63 * 7 + 1));
    }
    // The guests of the gone organisations are still found over all guests.
    QList<PersonDBInfo> guests;
    QCOMPARE(m_db->queryGuests(guests), 0);
    // The guests come back in the order they were added, with the black-list person missing.
    QCOMPARE(personNames(guests), (QStringList{"In sales", "In north", "Elsewhere"}));

    // A failing statement is reported and leaves the organisation.
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_vistor")))
        .exec(QStringLiteral("create trigger keep before delete on orgtable begin select raise(fail, 'kept'); end"));
    // The trigger makes SQLite raise an error on the delete, and the store must pass that on as -1
    // instead of reporting success.
    QCOMPARE(m_db->deleteOrg(4), -1);
    left.clear();
    m_db->queryOrgs(left);
    QCOMPARE(left.size(), 1);
}

void tst_SqlVisitorDatabase::subtreeDeletes_data()
{
    QTest::addColumn<QString>("links");  // parent>org
    QTest::addColumn<int>("root");
    // Ids joined by blanks in the order queryOrgs() returns them, so a row checks the order as
    // well as the set.
    QTest::addColumn<QString>("orgsLeft");

    // 1 > 2 > 3 > 4 and 1 > 5; 6 on its own with 7 below it.
    const QString tree = QStringLiteral("0>1 1>2 2>3 3>4 1>5 0>6 6>7");
    QTest::newRow("whole tree below the top") << tree << 1 << "6 7";
    // Starting at 2, the walk takes 2, 3 and 4. The parent 1 and its other child 5 stay, as does
    // the second tree.
    QTest::newRow("a branch three deep") << tree << 2 << "1 5 6 7";
    QTest::newRow("a leaf") << tree << 4 << "1 2 3 5 6 7";
    QTest::newRow("the other tree") << tree << 6 << "1 2 3 4 5";
    // Links that loop back are walked once.
    QTest::newRow("a loop") << QStringLiteral("2>1 1>2 2>3 0>4") << 1 << "4";
    QTest::newRow("its own parent") << QStringLiteral("5>5 5>6") << 5 << "";
}

void tst_SqlVisitorDatabase::subtreeDeletes()
{
    QFETCH(QString, links);
    QFETCH(int, root);
    QFETCH(QString, orgsLeft);
    addOrgs(m_db, links);
    // addOrgs() may have stopped halfway, and going on with half a tree would bury the real cause
    // under later failures.
    if (QTest::currentTestFailed())
        return;
    // One person in every organisation and one on the black list.
    QList<OrgInfo> all;
    // The organisations are read back from the store, so each stored one gets a person whatever
    // links the data row gave.
    m_db->queryOrgs(all);
    int personId = 0;
    for (const OrgInfo &o : qAsConst(all))
        QCOMPARE(m_db->addPerson(makePerson(++personId, o.orgId, "P"), 4), 0);
    QCOMPARE(m_db->addPerson(makePerson(++personId, -1, "B"), 4), 0);

    QCOMPARE(m_db->deleteOrg(root), 0);
    QStringList orgs;
    QList<OrgInfo> left;
    m_db->queryOrgs(left);
    for (const OrgInfo &o : qAsConst(left))
        orgs << QString::number(o.orgId);
    QCOMPARE(orgs.join(QLatin1Char(' ')), orgsLeft);
    // Person ids run from 1 without gaps, so this covers the persons of deleted organisations,
    // those of the remaining ones and the black-list person.
    for (int id = 1; id <= personId; ++id) {
        PersonDBInfo p;
        QVERIFY(m_db->getPersonById(p, id));
    }
}

void tst_SqlVisitorDatabase::personPages_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("first page") << 0 << 3 << QStringList{"A1", "A2", "A3"};
    QTest::newRow("middle page") << 3 << 3 << QStringList{"A4", "A5", "A6"};
    QTest::newRow("last page, short") << 6 << 3 << QStringList{"A7"};
    QTest::newRow("past the end") << 7 << 3 << QStringList();
    QTest::newRow("all at once") << 0 << 100 << QStringList{"A1", "A2", "A3", "A4", "A5", "A6", "A7"};
    // A limit of 0 gives an empty page; it does not mean "no limit".
    QTest::newRow("no rows asked") << 0 << 0 << QStringList();
}

void tst_SqlVisitorDatabase::personPages()
{
    QFETCH(int, offset);
    QFETCH(int, limit);
    QFETCH(QStringList, names);
    // Persons of organisation 3 between others of 4, of the black list and
    // of 3's child 5, in the order they were added.
    int id = 0;
    for (int i = 1; i <= 7; ++i) {
        QCOMPARE(m_db->addPerson(makePerson(++id, 3, QStringLiteral("A%1").arg(i).toUtf8().constData()), 4), 0);
        // The fillers alternate between organisation 4 for odd i and the black list for even i, so
        // wanted rows never stand next to each other. Person Ai therefore gets id 2i - 1: A4 has
        // id 7.
        QCOMPARE(m_db->addPerson(makePerson(++id, i % 2 ? 4 : -1, "Other"), 4), 0);
    }
    QCOMPARE(m_db->addOrg(QStringLiteral("Child"), 5, 3), 0);
    QCOMPARE(m_db->addPerson(makePerson(++id, 5, "Child"), 4), 0);
    // The person in child organisation 5 is not counted: both the count and the pages cover the
    // organisation itself and not those below it.
    QCOMPARE(m_db->countPersonsInOrg(3), 7);
    QCOMPARE(m_db->countPersonsInOrg(9), 0);

    QList<PersonDBInfo> page;
    QCOMPARE(m_db->queryPersonsByOrg(page, 3, offset, limit), 0);
    QCOMPARE(personNames(page), names);
    // The same persons as the whole list holds at those places.
    QList<PersonDBInfo> all;
    m_db->queryPersonsByOrg(all, 3);
    // Paging must agree with the unpaged list, or a reader going through the pages would miss or
    // repeat persons. mid() shortens at the end just as a page does.
    QCOMPARE(personNames(page), personNames(all.mid(offset, limit)));
    if (!page.isEmpty()) {
        QCOMPARE(page.first().org, 3);
        QCOMPARE(QByteArray(page.first().company), QByteArray("ACME; \"Ltd\""));
        QCOMPARE(page.first().personId, all.at(offset).personId);
    }
}

void tst_SqlVisitorDatabase::personsByIds_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("names");
    QList<int> downFrom1200;
    for (int id = 1200; id >= 1; --id)
        downFrom1200 << id;
    QTest::newRow("in the order asked") << QList<int>{5, 1, 3} << QStringList{"P5", "P1", "P3"};
    // Unknown ids, negative ones included, are skipped without an error, so the result can be
    // shorter than the request and must not be matched to it by position.
    QTest::newRow("ids not stored left out") << QList<int>{2, 99, -1, 4} << QStringList{"P2", "P4"};
    QTest::newRow("a black-list person too") << QList<int>{6} << QStringList{"P6"};
    QTest::newRow("a repeated id's first row") << QList<int>{7} << QStringList{"P7"};
    QTest::newRow("none asked") << QList<int>() << QStringList();
    // The ids run downwards, against the order of insertion, so results gathered from several
    // statements must still follow the request. Of the 1200 ids just 7 to 1 are stored.
    QTest::newRow("more ids than one statement binds") << downFrom1200
                                                      << QStringList{"P7", "P6", "P5", "P4", "P3", "P2", "P1"};
}

void tst_SqlVisitorDatabase::personsByIds()
{
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, names);
    for (int id = 1; id <= 7; ++id) {
        const QByteArray name = "P" + QByteArray::number(id);
        QCOMPARE(m_db->addPerson(makePerson(id, id == 6 ? -1 : 2, name.constData()), 4), 0);
    }
    // The store accepts a second row with the same person id, and the lookup must then return the
    // first one, once.
    QCOMPARE(m_db->addPerson(makePerson(7, 2, "Second row of 7"), 4), 0);
    QList<PersonDBInfo> found;
    QCOMPARE(m_db->queryPersonsByIds(found, ids), 0);
    QCOMPARE(personNames(found), names);
    for (const PersonDBInfo &p : qAsConst(found))
        QCOMPARE(QByteArray(p.certificate), QByteArray("E1234'567"));
}

void tst_SqlVisitorDatabase::visitPages_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("names");
    // Visits of the same second come newest first, so pages never overlap.
    QTest::newRow("first page") << 0 << 2 << QStringList{"E", "D"};
    QTest::newRow("second page, within one second") << 2 << 2 << QStringList{"C", "B"};
    QTest::newRow("last page") << 4 << 2 << QStringList{"A"};
    QTest::newRow("past the end") << 5 << 2 << QStringList();
    // A limit of -1 reads all visits from the offset on.
    QTest::newRow("all") << 0 << -1 << QStringList{"E", "D", "C", "B", "A"};
}

void tst_SqlVisitorDatabase::visitPages()
{
    QFETCH(int, offset);
    QFETCH(int, limit);
    QFETCH(QStringList, names);
    QVERIFY(m_db->addVisitor(makeVisit("A", "2025-02-01 09:00:00")));
    QVERIFY(m_db->addVisitor(makeVisit("B", "2025-02-01 09:00:01")));
    QVERIFY(m_db->addVisitor(makeVisit("C", "2025-02-01 09:00:01")));
    QVERIFY(m_db->addVisitor(makeVisit("Refused", "2025-02-01 09:00:01", 4)));
    QVERIFY(m_db->addVisitor(makeVisit("D", "2025-02-01 09:00:01")));
    QVERIFY(m_db->addVisitor(makeVisit("E", "2025-02-01 09:00:02")));
    QVERIFY(m_db->addVisitor(makeVisit("Too late", "2025-02-02 00:00:00")));
    // Taken as an upper bound for the search: count and pages that are given this id ignore later
    // visits, so paging stays steady while new visits arrive.
    const int last = m_db->lastVisitId();
    // Refused and late visits use up ids too, which makes seven rows so far.
    QCOMPARE(last, 7);
    // Visits after the search stay out of its count and pages.
    QVERIFY(m_db->addVisitor(makeVisit("After", "2025-02-01 09:00:03")));

    VisitorLogDBInfo f;
    f.passReason = 1;
    Utf8Text::copy(f.beginTime, QByteArray("2025-02-01 00:00:00"));
    Utf8Text::copy(f.endTime, QByteArray("2025-02-01 23:59:59"));
    // A to E match. "Refused" has reason 4 and "Too late" falls on the next day.
    QCOMPARE(m_db->countVisitors(f, last), 5);
    // A bound of -1 lifts the limit, so "After" is counted as the sixth.
    QCOMPARE(m_db->countVisitors(f, -1), 6);
    QStringList read;
    QVERIFY(m_db->readVisitors(f, last, offset, limit, [&read](const VisitorLogDBInfo &v) {
        read << QString::fromUtf8(v.name);
        // Returning true asks for the next row; false ends the reading.
        return true;
    }));
    QCOMPARE(read, names);

    // The reader may stop early; a store that cannot be read says so.
    int taken = 0;
    // The callback says yes to the first visit and no to the second. The reader then stops with
    // two taken and returns false, so a stopped reading is not taken for a complete one.
    QVERIFY(!m_db->readVisitors(f, last, 0, -1, [&taken](const VisitorLogDBInfo &) { return ++taken < 2; }));
    QCOMPARE(taken, 2);
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_vistor"))).exec(QStringLiteral("drop table vistorInfoTable"));
    // With the table gone the count is -1, which a caller can tell from 0, a search without
    // matches.
    QCOMPARE(m_db->countVisitors(f, last), -1);
    QVERIFY(!m_db->readVisitors(f, last, 0, -1, [](const VisitorLogDBInfo &) { return true; }));
    QCOMPARE(m_db->lastVisitId(), 0);
}

void tst_SqlVisitorDatabase::personRoundTripAndFeatureLimits()
{
    PersonDBInfo in = makePerson(7, 2, "Zoë O'Brien");
    QCOMPARE(m_db->addPerson(in, 128), 0);
    PersonDBInfo out;
    // The note has no stored counterpart, so loading a person must leave the caller's text in
    // place.
    Utf8Text::copy(out.note, QByteArray("kept"));
    QVERIFY(m_db->getPersonById(out, 7));
    QCOMPARE(out.personId, 7);
    QCOMPARE(QString::fromUtf8(out.name), QString::fromUtf8("Zoë O'Brien"));
    QCOMPARE(out.sex, 1);
    QCOMPARE(out.org, 2);
    QCOMPARE(out.type, 2);
    QCOMPARE(QByteArray(out.certificate), QByteArray("E1234'567"));
    QCOMPARE(QByteArray(out.company), QByteArray("ACME; \"Ltd\""));
    QCOMPARE(QByteArray(out.picturePath), QByteArray("/app/facedb/1.jpg"));
    QCOMPARE(QByteArray(out.note), QByteArray("kept"));
    QVERIFY(std::memcmp(out.characterCode, in.characterCode, 512) == 0);
    // 128 words of four bytes are 512 bytes, so this is the first byte past the stored feature and
    // must read as zero.
    QCOMPARE(out.characterCode[512], '\0');

    PersonDBInfo untouched = makePerson(99, 1, "x");
    // A miss returns false and leaves the caller's record alone.
    QVERIFY(!m_db->getPersonById(untouched, 12345));
    QCOMPARE(untouched.personId, 99);

    // A feature longer than the record, written by someone else, is cut to the array.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_vistor"), false));
    q.prepare(QStringLiteral("insert into table_person (personId, name, sex, org, type, certificate, characterCode) "
                             "values (8, ?, 0, -1, 1, '', ?)"));
    // Seventy characters are more than the record's name holds; reading cuts them to 63 and ends
    // the text.
    q.addBindValue(QString(70, QLatin1Char('n')));
    q.addBindValue(QByteArray(PersonDBInfo::FeatureBytes + 1000, '\x5a'));
    QVERIFY(q.exec());
    PersonDBInfo big;
    QVERIFY(m_db->getPersonById(&big, 8));
    // The feature is plain bytes without a terminator, so the data runs to the last byte of the
    // array.
    QCOMPARE(big.characterCode[PersonDBInfo::FeatureBytes - 1], '\x5a');
    QCOMPARE(qstrlen(big.name), uint(63));
    // Oversized word counts are clamped, not read past the record.
    QCOMPARE(m_db->addPerson(makePerson(9, -1, "Black"), 1 << 20), 0);
    // A negative word count is accepted and the person is still stored.
    QCOMPARE(m_db->addPerson(makePerson(10, -1, "Black 2"), -4), 0);

    QList<PersonDBInfo> black;
    QCOMPARE(m_db->queryPersonsByOrg(black, -1), 0);
    // The directly inserted person 8 also has organisation -1, so it comes first, before 9 and 10.
    QCOMPARE(black.size(), 3);
    QCOMPARE(black[1].personId, 9);
    QCOMPARE(black[1].picturePath[0], '\0');
    // The list leaves out photo path and feature: person 9 was added with a path and with 1 as its
    // first feature byte, yet both read as empty here. Callers that need them must use
    // getPersonById().
    QCOMPARE(black[1].characterCode[0], '\0');
    QCOMPARE(QByteArray(black[1].company), QByteArray("ACME; \"Ltd\""));
    QCOMPARE(m_db->deletePerson(9), 0);
    black.clear();
    m_db->queryPersonsByOrg(black, -1);
    QCOMPARE(black.size(), 2);
}

void tst_SqlVisitorDatabase::personIdsNeverReused()
{
    const int first = m_db->getNextPersonId();
    QCOMPARE(m_db->addPerson(makePerson(first, 1, "a"), 4), 0);
    const int second = m_db->getNextPersonId();
    QCOMPARE(second, first + 1);
    QCOMPARE(m_db->addPerson(makePerson(second, 1, "b"), 4), 0);
    QCOMPARE(m_db->deletePerson(second), 0);
    // Starting from an empty store, 1 and 2 are added and 2 is deleted. The next id is 3, although
    // the highest remaining one is 1.
    QCOMPARE(m_db->getNextPersonId(), second + 1);  // the photo file of the deleted one is not overwritten
    // Closing and opening the store shows that the counter is kept in the database and not just in
    // memory. The old pointer is dead after release(), so it is fetched again.
    SqlVisitorDatabase::release();
    m_db = SqlVisitorDatabase::instance();
    QCOMPARE(m_db->getNextPersonId(), second + 1);
}

void tst_SqlVisitorDatabase::visitsFiltersAndTimeForm()
{
    m_db->addVisitor(makeVisit("Ann", "2025-02-01 09:05:03"));
    m_db->addVisitor(makeVisit("Bob", "2025-02-01 09:05::59"));  // the desk's doubled colon
    m_db->addVisitor(makeVisit("Ann", "2025-02-01 10:00:00", 4));
    m_db->addVisitor(makeVisit("Annabel", "2025-01-31 23:59:59"));

    QCOMPARE(visitNames(m_db, VisitorLogDBInfo()),
             (QStringList{"Ann", "Bob", "Ann", "Annabel"}));  // newest first
    VisitorLogDBInfo range;
    Utf8Text::copy(range.beginTime, QByteArray("2025-02-01 09:05:00"));
    Utf8Text::copy(range.endTime, QByteArray("2025-02-01 09:05:59"));
    // Both ends of the range belong to it, as Bob's visit at 09:05:59 equals the end. Kept with
    // its doubled colon, his time would sort after the end as text, since a colon follows the
    // digits.
    QCOMPARE(visitNames(m_db, range), (QStringList{"Bob", "Ann"}));
    VisitorLogDBInfo from;
    Utf8Text::copy(from.beginTime, QByteArray("2025-02-01 00:00:00"));
    QCOMPARE(visitNames(m_db, from).size(), 3);
    VisitorLogDBInfo byName;
    Utf8Text::copy(byName.name, QByteArray("Ann"));
    // The name must match as a whole: Ann finds her two visits and not Annabel's.
    QCOMPARE(visitNames(m_db, byName).size(), 2);
    byName.passReason = 4;
    QCOMPARE(visitNames(m_db, byName), QStringList{"Ann"});

    VisitorLogDBInfo *rows = nullptr;
    int n = 0;
    VisitorLogDBInfo one;
    one.id = 2;
    QCOMPARE(m_db->queryVisitors(one, &rows, &n), 1);
    QCOMPARE(QByteArray(rows[0].visitTime), QByteArray("2025-02-01 09:05:59"));
    QCOMPARE(QByteArray(rows[0].visitReason), QByteArray("meeting"));
    QCOMPARE(rows[0].passReason, 1);
    // The begin and end times serve as filter fields and are not filled in for results.
    QCOMPARE(rows[0].beginTime[0], '\0');
    // What the visit log does not carry back is stored as written too.
    QSqlQuery stored(QSqlDatabase::database(QStringLiteral("sqlite_vistor"), false));
    QVERIFY(stored.exec(QStringLiteral("select personId, name, sex, type, certificate, company, tovistorName, "
                                       "passReason, visitReason, visitTime, picturePath from vistorInfoTable "
                                       "where id=2")));
    QVERIFY(stored.next());
    QStringList columns;
    // The loop runs over the eleven columns of the select, in the same order as the expected list,
    // so both must change together.
    for (int c = 0; c < 11; ++c)
        columns << stored.value(c).toString();
    QCOMPARE(columns, (QStringList{"3", "Bob", "1", "2", "C-1", "Co", "Host", "1", "meeting", "2025-02-01 09:05:59",
                                   "/p.jpg"}));
    VisitorLogDBInfo *set = rows;
    QTest::ignoreMessage(QtDebugMsg, "buffer is not null");
    // A buffer that is already set is refused with 0 rows and a debug message, which keeps the
    // query from overwriting a pointer the caller still has to free.
    QCOMPARE(m_db->queryVisitors(one, &set, &n), 0);
    QVERIFY(m_db->freeBuffer(rows, n));

    // A name as long as the visit record holds (21 characters of three
    // bytes) is read back whole and found by itself.
    const QString longName = QString(21, QChar(0x8bbf));
    m_db->addVisitor(makeVisit(longName.toUtf8().constData(), "2025-03-01 00:00:00"));
    // 21 characters of three bytes fill the 63 bytes exactly. The March date makes this the newest
    // visit, so it comes first.
    QCOMPARE(visitNames(m_db, VisitorLogDBInfo()).first(), longName);
    VisitorLogDBInfo byLongName;
    Utf8Text::copy(byLongName.name, longName.toUtf8());
    QCOMPARE(visitNames(m_db, byLongName), QStringList{longName});
    // Longer names are cut at a character within the record's 63 bytes.
    m_db->addVisitor(makeVisit("Seventy bytes of name, seventy bytes of name, seventy bytes of name...",
                               "2025-03-02 00:00:00"));
    QCOMPARE(visitNames(m_db, VisitorLogDBInfo()).first().toUtf8().size(), 63);
    // The single-digit month, day, hour, minute and second show that each part is padded to two
    // digits.
    QCOMPARE(SqlVisitorDatabase::visitTimeText(QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3))),
             QStringLiteral("2025-02-01 09:05:03"));
}

void tst_SqlVisitorDatabase::failedVisitIsReported()
{
    QVERIFY(m_db->addVisitor(makeVisit("Ann", "2025-02-01 09:05:03")));
    QSqlQuery drop(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    // Dropping the table makes the next insert fail inside SQLite while the connection stays open,
    // so this checks the statement's result and not the connection's.
    QVERIFY(drop.exec(QStringLiteral("drop table vistorInfoTable")));
    QVERIFY(!m_db->addVisitor(makeVisit("Bob", "2025-02-01 09:05:04")));
}

void tst_SqlVisitorDatabase::deskObjectKeepsInstanceWorking()
{
    QCOMPARE(m_db->addPerson(makePerson(1, 1, "Desk"), 4), 0);
    {
        // A separate object next to the singleton; the inner block ends its life before the
        // singleton is checked again.
        SqlVisitorDatabase desk;  // the visitor desk's own object
        desk.close();
        QVERIFY(desk.reopen());
        // reopen() succeeds on a closed store and returns false on one that is already open.
        QVERIFY(!desk.reopen());
        PersonDBInfo p;
        // The person was added through the singleton, so both objects work on the same database
        // file.
        QVERIFY(desk.getPersonById(p, 1));
        QVERIFY(desk.addVisitor(makeVisit("Desk", "2025-01-01 00:00:00")));
        desk.close();
        QVERIFY(!desk.addVisitor(makeVisit("Closed", "2025-01-01 00:00:01")));  // reported, not stored
    }
    // The process-wide store was never disturbed.
    QVERIFY(QSqlDatabase::contains(QStringLiteral("sqlite_vistor")));
    PersonDBInfo p;
    QVERIFY(m_db->getPersonById(p, 1));
    // The visit written through the second object is visible here, and the one tried after close()
    // has left no row.
    QCOMPARE(visitNames(m_db, VisitorLogDBInfo()), QStringList{"Desk"});
    QCOMPARE(SqlVisitorDatabase::instance(), m_db);
}

QTEST_GUILESS_MAIN(tst_SqlVisitorDatabase)
#include "tst_SqlVisitorDatabase.moc"
