/*
 * Pins down the conventions the stores share: cutting text into fixed fields, file permissions,
 * connection lifetime, bound conditions, reading by column name, transactions and sealed secrets.
 * The tests work on real SQLite and key files by relative name, in a temporary directory that
 * init() makes current and cleanup() leaves before deleting. Nothing carries over between test
 * functions, so each starts without a database or key file. Functions ending in _data supply the
 * rows for the test of the same name.
 */
#include "OwnerOnlyFile.h"
#include "SecretSeal.h"
#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreConnection.h"
#include "Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>
#include <sys/stat.h>

class tst_StoreConventions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void utf8Cut_data();
    void utf8Cut();
    void utf8ReadStopsAtField();

    void databaseFileIsOwnerOnly();
    void perObjectConnectionsOutliveEachOther();
    void sharedConnectionReusesName();

    void conditionsBindQuotesAndSemicolonsLiterally();
    void emptyConditionsGiveNoWhere();
    void rowReaderMapsByName();
    void transactionRollsBackUnlessCommitted();

    void sealRoundTrip();
    void sealKeepsEveryCharacter_data();
    void sealKeepsEveryCharacter();
    void legacyPlainValueReadAsIs();
    void tamperedValueDoesNotOpen();
    void keyFileIsOwnerOnlyAndStable();
    void damagedKeyFileIsNeverReplaced();
    void otherKeyForArchive();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
};

void tst_StoreConventions::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    // Checked before the directory is entered, so that a failed creation stops the test instead of
    // letting it write elsewhere.
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void tst_StoreConventions::cleanup()
{
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

// The capacity counts bytes including the terminator, so a field of 4 holds three bytes of text.
void tst_StoreConventions::utf8Cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fits") << QStringLiteral("abc") << 8 << QStringLiteral("abc");
    QTest::newRow("ascii cut") << QStringLiteral("abcdef") << 4 << QStringLiteral("abc");
    // "中" is three bytes: a field of 6 holds five bytes, so one character only.
    QTest::newRow("cjk not split") << QStringLiteral("中文字") << 6 << QStringLiteral("中");
    QTest::newRow("cjk exact") << QStringLiteral("中文字") << 7 << QStringLiteral("中文");
    QTest::newRow("two-byte") << QStringLiteral("aéé") << 4 << QStringLiteral("aé");
    // The emoji takes four bytes, so with "x" and the terminator it needs 6; at 5 the whole
    // character is left out.
    QTest::newRow("four-byte") << QStringLiteral("x\U0001F600y") << 5 << QStringLiteral("x");
    QTest::newRow("four-byte fits") << QStringLiteral("x\U0001F600y") << 6 << QStringLiteral("x\U0001F600");
    QTest::newRow("capacity one") << QStringLiteral("abc") << 1 << QString();
}

void tst_StoreConventions::utf8Cut()
{
    QFETCH(QString, text);
    QFETCH(int, capacity);
    QFETCH(QString, expected);
    char buf[16];
    // Fills the buffer with a visible byte so that a stray write shows. The largest capacity used
    // is 8, so buf[capacity] stays inside the 16 bytes.
    std::memset(buf, 'Z', sizeof buf);
    Utf8Text::copy(buf, std::size_t(capacity), text);
    // The last byte of the field must be zero even if the text ends earlier: "abc" in a field of 8
    // ends at index 3, yet index 7 is checked.
    QCOMPARE(buf[capacity - 1], '\0');
    QCOMPARE(QString::fromUtf8(buf), expected);
    QCOMPARE(buf[capacity], 'Z'); // nothing written past the field
}

void tst_StoreConventions::utf8ReadStopsAtField()
{
    // Without a terminator the array's size is the only bound on the read, and all four bytes
    // count as text.
    const char field[4] = {'a', 'b', 'c', 'd'}; // no terminator
    QCOMPARE(Utf8Text::read(field), QStringLiteral("abcd"));
}

void tst_StoreConventions::databaseFileIsOwnerOnly()
{
    StoreConnection conn(QStringLiteral("conv_test"), QStringLiteral("db_conv.db"), StoreConnection::PerObject);
    QVERIFY(conn.open());
    QSqlQuery q(conn.db());
    // Creating a table makes SQLite write the file, so there is something for stat() to examine.
    QVERIFY(q.exec(QStringLiteral("create table t (id integer)")));
    struct stat st;
    QCOMPARE(::stat("db_conv.db", &st), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 is read and write for the
    // owner alone.
    QCOMPARE(int(st.st_mode & 0777), 0600);
}

void tst_StoreConventions::perObjectConnectionsOutliveEachOther()
{
    // Both objects are given the same base name and file, but must register under different names;
    // otherwise destroying one would remove the connection the other uses. The pointer allows the
    // first to be destroyed midway.
    auto first = std::make_unique<StoreConnection>(QStringLiteral("shared_name"), QStringLiteral("db_conv.db"));
    StoreConnection second(QStringLiteral("shared_name"), QStringLiteral("db_conv.db"));
    QVERIFY(first->open());
    QVERIFY(second.open());
    QVERIFY(first->connectionName() != second.connectionName());
    QSqlQuery create(second.db());
    QVERIFY(create.exec(QStringLiteral("create table t (v integer)")));
    // Ends the statement on the second connection, so it holds nothing open while the first is
    // destroyed.
    create.finish();

    first.reset(); // destroying one object leaves the other working
    QVERIFY(second.isOpen());
    QSqlQuery q(second.db());
    QVERIFY(q.exec(QStringLiteral("insert into t values (1)")));
    QVERIFY(q.exec(QStringLiteral("select count(*) from t")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    q.finish();

    // Copied before the release so that the registration can be looked up afterwards.
    const QString name = second.connectionName();
    second.release();
    QVERIFY(!QSqlDatabase::contains(name));
}

void tst_StoreConventions::sharedConnectionReusesName()
{
    // Shared mode takes the name exactly as given. Closing permits a later open(), while release()
    // also removes the name from Qt's list of connections.
    StoreConnection conn(QStringLiteral("fixed_name"), QStringLiteral("db_conv.db"), StoreConnection::Shared);
    QVERIFY(conn.open());
    QCOMPARE(conn.connectionName(), QStringLiteral("fixed_name"));
    QVERIFY(QSqlDatabase::contains(QStringLiteral("fixed_name")));
    conn.close();
    QVERIFY(conn.open()); // the registration is reused
    conn.release();
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("fixed_name")));
}

void tst_StoreConventions::conditionsBindQuotesAndSemicolonsLiterally()
{
    StoreConnection conn(QStringLiteral("conv_cond"), QStringLiteral("db_conv.db"));
    QVERIFY(conn.open());
    QVERIFY(SqlStatement::exec(conn.db(), QStringLiteral("create table t (id integer primary key, name text)"), {}, "t"));
    // Pasted into the SQL, this text would end the literal and start a second statement. Bound as
    // a value it has to come back character for character.
    const QString tricky = QStringLiteral("x'; drop table t; --\"");
    QVERIFY(SqlStatement::exec(conn.db(), QStringLiteral("insert into t (name) values (?)"), {tricky}, "t"));
    QVERIFY(SqlStatement::exec(conn.db(), QStringLiteral("insert into t (name) values (?)"), {QStringLiteral("plain")}, "t"));

    SqlConditions c;
    c.addIf(true, QStringLiteral("name=?"), tricky);
    // A false condition must add neither its text nor its value; a leftover 99 would give two
    // values for one placeholder.
    c.addIf(false, QStringLiteral("id=?"), 99);
    QCOMPARE(c.where(), QStringLiteral(" where name=?"));
    QSqlQuery q(conn.db());
    QVERIFY(SqlStatement::exec(q, QStringLiteral("select * from t") + c.where(), c.values(), "t"));
    // Made after the statement has run, when the result's columns are known, and before next(); it
    // then reads whichever row the query stands on.
    SqlRowReader row(q);
    QVERIFY(q.next());
    QCOMPARE(row.text("name"), tricky);
    QVERIFY(!q.next());
    // The two inserts get ids 1 and 2 from the integer primary key. The cast is there because
    // QCOMPARE wants both sides to have the same type.
    QCOMPARE(SqlStatement::highestId(conn.db(), QStringLiteral("t")), qint64(2));
}

void tst_StoreConventions::emptyConditionsGiveNoWhere()
{
    SqlConditions c;
    QVERIFY(c.isEmpty());
    // An empty set gives an empty string, so callers can append where() to a select without
    // checking first.
    QCOMPARE(c.where(), QString());
    c.add(QStringLiteral("a=?"), 1);
    // One condition may carry several placeholders; its list is flattened into the values, giving
    // 1, 2, 3 in the order of the question marks. The parentheses keep the "or" from escaping the
    // surrounding "and".
    c.add(QStringLiteral("(b=? or b=?)"), QVariantList{2, 3});
    QCOMPARE(c.where(), QStringLiteral(" where a=? and (b=? or b=?)"));
    QCOMPARE(c.values().size(), 3);
}

void tst_StoreConventions::rowReaderMapsByName()
{
    StoreConnection conn(QStringLiteral("conv_row"), QStringLiteral("db_conv.db"));
    QVERIFY(conn.open());
    // The text column comes first although the test asks for "a" first, so reading by position
    // would return the wrong column.
    QVERIFY(SqlStatement::exec(conn.db(), QStringLiteral("create table t (b text, a integer)"), {}, "t"));
    QVERIFY(SqlStatement::exec(conn.db(), QStringLiteral("insert into t values (?, ?)"),
                               {QStringLiteral("中文字"), 7}, "t"));
    QSqlQuery q(conn.db());
    QVERIFY(q.exec(QStringLiteral("select * from t")));
    SqlRowReader row(q);
    QVERIFY(q.next());
    QCOMPARE(row.toInt("a"), 7);
    // Five bytes leave four for text: the first character takes three, and the second would need
    // six.
    char small[5];
    row.copyText("b", small);
    QCOMPARE(QString::fromUtf8(small), QStringLiteral("中"));
    QVERIFY(!row.has("missing"));
    // A missing column gives the caller's fallback instead of an error.
    QCOMPARE(row.toInt("missing", -3), -3);
}

void tst_StoreConventions::transactionRollsBackUnlessCommitted()
{
    StoreConnection conn(QStringLiteral("conv_tx"), QStringLiteral("db_conv.db"));
    QVERIFY(conn.open());
    QVERIFY(SqlStatement::exec(conn.db(), QStringLiteral("create table t (v integer)"), {}, "t"));
    {
        // Leaves its scope without commit(), so the destructor has to roll the insert back.
        SqlTransaction tx(conn.db());
        QVERIFY(tx.isActive());
        QVERIFY(SqlStatement::exec(conn.db(), QStringLiteral("insert into t values (1)"), {}, "t"));
    }
    {
        SqlTransaction tx(conn.db());
        QVERIFY(SqlStatement::exec(conn.db(), QStringLiteral("insert into t values (2)"), {}, "t"));
        QVERIFY(tx.commit());
    }
    QSqlQuery q(conn.db());
    // Joins all surviving values into one string: "2" if only the committed insert remains, "1,2"
    // in some order if both do.
    QVERIFY(q.exec(QStringLiteral("select group_concat(v) from t")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2"));
}

void tst_StoreConventions::sealRoundTrip()
{
    // Mixes a quote, a semicolon and characters of two and three UTF-8 bytes, so both SQL
    // punctuation and encoding are covered.
    const QString secret = QStringLiteral("pa'ss;wörd中");
    bool ok = false;
    const QString stored = SecretSeal::seal(secret, &ok);
    QVERIFY(ok);
    QVERIFY(SecretSeal::isSealed(stored));
    QVERIFY(!stored.contains(QStringLiteral("pa'ss")));
    QVERIFY(stored != SecretSeal::seal(secret)); // a fresh nonce each time
    QCOMPARE(SecretSeal::open(stored, &ok), secret);
    QVERIFY(ok);
    // An empty secret seals to an empty string with ok true. A failed seal also returns an empty
    // string, so only ok tells the two apart.
    QCOMPARE(SecretSeal::seal(QString(), &ok), QString());
    QVERIFY(ok);
}

void tst_StoreConventions::sealKeepsEveryCharacter_data()
{
    QTest::addColumn<QString>("secret");
    // The explicit byte length keeps fromUtf8() from stopping at the NUL. In the last row 3 + 1 +
    // 3 = 7 bytes make three characters.
    QTest::newRow("embedded NUL") << QString::fromUtf8("ab\0cd", 5);
    QTest::newRow("leading NUL") << QString::fromUtf8("\0secret", 7);
    QTest::newRow("trailing NUL") << QString::fromUtf8("secret\0", 7);
    QTest::newRow("NUL between wide characters") << QString::fromUtf8("中\0文", 7);
}

void tst_StoreConventions::sealKeepsEveryCharacter()
{
    QFETCH(QString, secret);
    bool ok = false;
    const QString stored = SecretSeal::seal(secret, &ok);
    QVERIFY(ok);
    const QString opened = SecretSeal::open(stored, &ok);
    QVERIFY(ok);
    // Compared first so that a value cut at the NUL is reported as a wrong length.
    QCOMPARE(opened.size(), secret.size());
    QCOMPARE(opened, secret);
}

void tst_StoreConventions::legacyPlainValueReadAsIs()
{
    bool ok = false;
    // Text without the seal's tag is returned unchanged and counts as success, which keeps values
    // stored unsealed readable.
    QCOMPARE(SecretSeal::open(QStringLiteral("admin123"), &ok), QStringLiteral("admin123"));
    QVERIFY(ok);
    QVERIFY(!SecretSeal::isSealed(QStringLiteral("admin123")));
}

void tst_StoreConventions::tamperedValueDoesNotOpen()
{
    QString stored = SecretSeal::seal(QStringLiteral("secret"));
    // A character well inside the text: every one of its bits is data (near the
    // end some bits are only base64 padding and change nothing).
    const int mid = SecretSeal::tag().size() + 10;
    // Always changes the character: "A" becomes "B" and anything else becomes "A". Both are valid
    // base64 letters, so the text still decodes and the refusal must come from checking the
    // content.
    stored[mid] = stored[mid] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    // Starts true so that the check below proves open() cleared it.
    bool ok = true;
    QCOMPARE(SecretSeal::open(stored, &ok), QString());
    QVERIFY(!ok);
    QCOMPARE(SecretSeal::open(SecretSeal::tag() + QStringLiteral("@@"), &ok), QString());
    QVERIFY(!ok);
}

void tst_StoreConventions::keyFileIsOwnerOnlyAndStable()
{
    // The directory is new, so this first call has to create the key file. The file must hold
    // exactly the returned bytes, and the second call must give the same key, or values sealed
    // earlier could no longer be opened.
    const QByteArray key = SecretSeal::installationKey();
    QCOMPARE(key.size(), int(SecretSeal::KeyBytes));
    QVERIFY(OwnerOnlyFile::isOwnerOnly(SecretSeal::keyFilePath()));
    QFile f(SecretSeal::keyFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), key);
    QCOMPARE(SecretSeal::installationKey(), key);
}

void tst_StoreConventions::damagedKeyFileIsNeverReplaced()
{
    // Written before SecretSeal is used, so a key file exists but is unusable. Sealing must fail
    // rather than write a fresh key, because values sealed under the old key could not be opened
    // with a new one.
    QFile f(QStringLiteral("store.key"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("short");
    f.close();
    bool ok = true;
    QCOMPARE(SecretSeal::seal(QStringLiteral("secret"), &ok), QString());
    QVERIFY(!ok);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("short"));
}

void tst_StoreConventions::otherKeyForArchive()
{
    const QByteArray salt = SecretSeal::randomBytes(SecretSeal::SaltBytes);
    const QByteArray key = SecretSeal::deriveKey(QStringLiteral("passphrase"), salt);
    QCOMPARE(key.size(), int(SecretSeal::KeyBytes));
    // The same passphrase and salt must give the same key, so an archive can be opened elsewhere
    // from the passphrase and its stored salt.
    QCOMPARE(SecretSeal::deriveKey(QStringLiteral("passphrase"), salt), key);
    QVERIFY(SecretSeal::deriveKey(QStringLiteral("other"), salt) != key);

    const QString local = SecretSeal::seal(QStringLiteral("cam-pass"));
    bool ok = false;
    // Moving a secret to another key goes through its plain text: open() uses the installation's
    // key, then sealWith() seals the result under the derived one.
    const QString moved = SecretSeal::sealWith(key, SecretSeal::open(local), &ok);
    QVERIFY(ok);
    // open() tries only the installation's key, so the moved value fails here and opens with
    // openWith() below.
    QCOMPARE(SecretSeal::open(moved, &ok), QString()); // not the installation's key
    QVERIFY(!ok);
    QCOMPARE(SecretSeal::openWith(key, moved, &ok), QStringLiteral("cam-pass"));
    QVERIFY(ok);
}

QTEST_GUILESS_MAIN(tst_StoreConventions)
#include "tst_StoreConventions.moc"
