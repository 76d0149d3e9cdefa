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
    Utf8Text::copy(p.note, QByteArray("never stored"));
    Utf8Text::copy(p.picturePath, QByteArray("/app/facedb/1.jpg"));
    return p;
}

VisitorDBInfo makeVisit(const char *name, const char *time, int reason = 1)
{
    VisitorDBInfo v;
    v.personId = 3;
    Utf8Text::copy(v.name, QByteArray(name));
    v.sex = 0;
    v.type = 1;
    Utf8Text::copy(v.certificate, QByteArray("C-1"));
    Utf8Text::copy(v.company, QByteArray("Co"));
    v.passReason = reason;
    Utf8Text::copy(v.visitReason, QByteArray("meeting"));
    Utf8Text::copy(v.visitTime, QByteArray(time));
    Utf8Text::copy(v.picturePath, QByteArray("/p.jpg"));
    return v;
}

QStringList visitNames(SqlVisitorDatabase *db, const VisitorLogDBInfo &f)
{
    VisitorLogDBInfo *rows = nullptr;
    int n = 0;
    db->queryVisitors(f, &rows, &n);
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString::fromUtf8(rows[i].name);
    db->freeVisitors(rows, n);
    return names;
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
    void deleteOrgWithPersonsTakesTheSubtree();
    void personRoundTripAndFeatureLimits();
    void personIdsNeverReused();
    void visitsFiltersAndTimeForm();
    void failedVisitIsReported();
    void deskObjectKeepsInstanceWorking();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    SqlVisitorDatabase *m_db = nullptr;
};

void tst_SqlVisitorDatabase::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_db = SqlVisitorDatabase::instance();
}

void tst_SqlVisitorDatabase::cleanup()
{
    SqlVisitorDatabase::release();
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void tst_SqlVisitorDatabase::organisationsTreeAndIds()
{
    QCOMPARE(m_db->getNextOrgId(), 1);
    QCOMPARE(m_db->getNextPersonId(), 1);
    QCOMPARE(m_db->addOrg(QStringLiteral("Head office"), 1, 0), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Sales"), 2, 1), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Sales north"), 3, 2), 0);
    QCOMPARE(m_db->addOrg("Other", 4, 0), 0);
    QCOMPARE(m_db->getNextOrgId(), 5);
    QList<OrgInfo> children;
    m_db->queryChildOrgs(children, 1);
    QCOMPARE(children.size(), 1);
    QCOMPARE(children[0].orgId, 2);
    QCOMPARE(children[0].name, QStringLiteral("Sales"));

    QCOMPARE(m_db->addPerson(makePerson(1, 3, "Deep"), 128), 0);
    QCOMPARE(m_db->deleteOrg(1), 0);
    QList<OrgInfo> all;
    m_db->queryOrgs(all);
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0].orgId, 4);
    QCOMPARE(all[0].parentId, 0);
    // The person stays, and its organisation id is never handed out again.
    PersonDBInfo p;
    QVERIFY(m_db->getPersonById(p, 1));
    QCOMPARE(p.org, 3);
    QCOMPARE(m_db->deleteOrg(4), 0);
    QCOMPARE(m_db->getNextOrgId(), 5);
    // Organisation names are cut at 127 bytes on a character boundary.
    QCOMPARE(m_db->addOrg(QString(50, QChar(0x4E2D)), 5, 0), 0);
    all.clear();
    m_db->queryOrgs(all);
    QCOMPARE(all.last().name, QString(42, QChar(0x4E2D)));
}

void tst_SqlVisitorDatabase::deleteOrgSurvivesCycles()
{
    QCOMPARE(m_db->addOrg(QStringLiteral("A"), 1, 2), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("B"), 2, 1), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Self"), 3, 3), 0);
    QCOMPARE(m_db->deleteOrg(1), 0);
    QCOMPARE(m_db->deleteOrg(3), 0);
    QList<OrgInfo> all;
    m_db->queryOrgs(all);
    QVERIFY(all.isEmpty());
}

void tst_SqlVisitorDatabase::deleteOrgWithPersonsTakesTheSubtree()
{
    // 1 > 2 > 3, and 4 beside them; persons in 2, 3, 4 and on the black list.
    QCOMPARE(m_db->addOrg(QStringLiteral("Head office"), 1, 0), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Sales"), 2, 1), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Sales north"), 3, 2), 0);
    QCOMPARE(m_db->addOrg(QStringLiteral("Other"), 4, 0), 0);
    PersonDBInfo noPhoto = makePerson(2, 3, "No photo");
    noPhoto.picturePath[0] = 0;
    QCOMPARE(m_db->addPerson(makePerson(1, 2, "In sales"), 16), 0);
    QCOMPARE(m_db->addPerson(noPhoto, 16), 0);
    QCOMPARE(m_db->addPerson(makePerson(3, 4, "Elsewhere"), 16), 0);
    QCOMPARE(m_db->addPerson(makePerson(4, -1, "Black"), 16), 0);
    QCOMPARE(m_db->countPersonsUnderOrg(1), 2);
    QCOMPARE(m_db->countPersonsUnderOrg(3), 1);

    QStringList photos;
    QCOMPARE(m_db->deleteOrgWithPersons(1, &photos), 0);
    QCOMPARE(photos, QStringList{QStringLiteral("/app/facedb/1.jpg")});
    PersonDBInfo p;
    QVERIFY(!m_db->getPersonById(p, 1));
    QVERIFY(!m_db->getPersonById(p, 2));
    QVERIFY(m_db->getPersonById(p, 3));
    QVERIFY(m_db->getPersonById(p, 4));
    QList<OrgInfo> left;
    m_db->queryOrgs(left);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].orgId, 4);

    // A failing statement leaves everything as it was.
    QSqlQuery(QSqlDatabase::database(QStringLiteral("sqlite_vistor"))).exec(QStringLiteral("drop table table_person"));
    QCOMPARE(m_db->deleteOrgWithPersons(4, &photos), -1);
    left.clear();
    m_db->queryOrgs(left);
    QCOMPARE(left.size(), 1);
    QCOMPARE(m_db->countPersonsUnderOrg(4), -1);
}

void tst_SqlVisitorDatabase::personRoundTripAndFeatureLimits()
{
    PersonDBInfo in = makePerson(7, 2, "Zoë O'Brien");
    QCOMPARE(m_db->addPerson(in, 128), 0);
    PersonDBInfo out;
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
    QCOMPARE(out.characterCode[512], '\0');

    PersonDBInfo untouched = makePerson(99, 1, "x");
    QVERIFY(!m_db->getPersonById(untouched, 12345));
    QCOMPARE(untouched.personId, 99);

    // A feature longer than the record, written by someone else, is cut to the array.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_vistor"), false));
    q.prepare(QStringLiteral("insert into table_person (personId, name, sex, org, type, certificate, characterCode) "
                             "values (8, ?, 0, -1, 1, '', ?)"));
    q.addBindValue(QString(70, QLatin1Char('n')));
    q.addBindValue(QByteArray(PersonDBInfo::FeatureBytes + 1000, '\x5a'));
    QVERIFY(q.exec());
    PersonDBInfo big;
    QVERIFY(m_db->getPersonById(&big, 8));
    QCOMPARE(big.characterCode[PersonDBInfo::FeatureBytes - 1], '\x5a');
    QCOMPARE(qstrlen(big.name), uint(63));
    // Oversized word counts are clamped, not read past the record.
    QCOMPARE(m_db->addPerson(makePerson(9, -1, "Black"), 1 << 20), 0);
    QCOMPARE(m_db->addPerson(makePerson(10, -1, "Black 2"), -4), 0);

    QList<PersonDBInfo> black;
    QCOMPARE(m_db->queryPersonsByOrg(black, -1), 0);
    QCOMPARE(black.size(), 3);
    QCOMPARE(black[1].personId, 9);
    QCOMPARE(black[1].picturePath[0], '\0');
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
    QCOMPARE(m_db->getNextPersonId(), second + 1);  // the photo file of the deleted one is not overwritten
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
    QCOMPARE(visitNames(m_db, range), (QStringList{"Bob", "Ann"}));
    VisitorLogDBInfo from;
    Utf8Text::copy(from.beginTime, QByteArray("2025-02-01 00:00:00"));
    QCOMPARE(visitNames(m_db, from).size(), 3);
    VisitorLogDBInfo byName;
    Utf8Text::copy(byName.name, QByteArray("Ann"));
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
    QCOMPARE(rows[0].beginTime[0], '\0');
    VisitorLogDBInfo *set = rows;
    QTest::ignoreMessage(QtDebugMsg, "buffer is not null");
    QCOMPARE(m_db->queryVisitors(one, &set, &n), 0);
    QVERIFY(m_db->freeBuffer(rows, n));

    // A name as long as the visit record holds (21 characters of three
    // bytes) is read back whole and found by itself.
    const QString longName = QString(21, QChar(0x8bbf));
    m_db->addVisitor(makeVisit(longName.toUtf8().constData(), "2025-03-01 00:00:00"));
    QCOMPARE(visitNames(m_db, VisitorLogDBInfo()).first(), longName);
    VisitorLogDBInfo byLongName;
    Utf8Text::copy(byLongName.name, longName.toUtf8());
    QCOMPARE(visitNames(m_db, byLongName), QStringList{longName});
    // Longer names are cut at a character within the record's 63 bytes.
    m_db->addVisitor(makeVisit("Seventy bytes of name, seventy bytes of name, seventy bytes of name...",
                               "2025-03-02 00:00:00"));
    QCOMPARE(visitNames(m_db, VisitorLogDBInfo()).first().toUtf8().size(), 63);
    QCOMPARE(SqlVisitorDatabase::visitTimeText(QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3))),
             QStringLiteral("2025-02-01 09:05:03"));
}

void tst_SqlVisitorDatabase::failedVisitIsReported()
{
    QVERIFY(m_db->addVisitor(makeVisit("Ann", "2025-02-01 09:05:03")));
    QSqlQuery drop(QSqlDatabase::database(QStringLiteral("sqlite_vistor")));
    QVERIFY(drop.exec(QStringLiteral("drop table vistorInfoTable")));
    QVERIFY(!m_db->addVisitor(makeVisit("Bob", "2025-02-01 09:05:04")));
}

void tst_SqlVisitorDatabase::deskObjectKeepsInstanceWorking()
{
    QCOMPARE(m_db->addPerson(makePerson(1, 1, "Desk"), 4), 0);
    {
        SqlVisitorDatabase desk;  // the visitor desk's own object
        desk.close();
        QVERIFY(desk.reopen());
        QVERIFY(!desk.reopen());
        PersonDBInfo p;
        QVERIFY(desk.getPersonById(p, 1));
        QVERIFY(desk.addVisitor(makeVisit("Desk", "2025-01-01 00:00:00")));
        desk.close();
        QVERIFY(!desk.addVisitor(makeVisit("Closed", "2025-01-01 00:00:01")));  // reported, not stored
    }
    // The process-wide store was never disturbed.
    QVERIFY(QSqlDatabase::contains(QStringLiteral("sqlite_vistor")));
    PersonDBInfo p;
    QVERIFY(m_db->getPersonById(p, 1));
    QCOMPARE(visitNames(m_db, VisitorLogDBInfo()), QStringList{"Desk"});
    QCOMPARE(SqlVisitorDatabase::instance(), m_db);
}

QTEST_GUILESS_MAIN(tst_SqlVisitorDatabase)
#include "tst_SqlVisitorDatabase.moc"
