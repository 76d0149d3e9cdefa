/*
 * Checks that password hashes keep their stored format and stay verifiable, and that the key
 * derivation beneath gives fixed results. Text goes from make to verify, which takes the work
 * factor from the stored value and tells through an optional flag whether a plain-text value
 * matched. Pbkdf2Sha256::derive is held against known keys on its own, and literal stored values
 * then cover format and derivation together.
 */
#include "Pbkdf2Sha256.h"
#include "UserPasswordHash.h"

#include <QtTest>

// QtTest runs the private slots as tests; one ending in _data supplies the rows for the slot named
// like it without the suffix.
class tst_UserPasswordHash : public QObject
{
    Q_OBJECT
private slots:
    void hashFitsRecordAndVerifies();
    void defaultWorkFactor();
    void legacyAndMalformedValues_data();
    void legacyAndMalformedValues();
    void knownDerivations_data();
    void knownDerivations();
    void storedHashesStillVerify_data();
    void storedHashesStillVerify();
};

void tst_UserPasswordHash::hashFitsRecordAndVerifies()
{
    const QString pw = QString::fromUtf8("pässwörd-密码-1234567890-abcdefghijklmnopqrstuvwxyz");
    const QByteArray a = UserPasswordHash::make(pw, 1000);
    const QByteArray b = UserPasswordHash::make(pw, 1000);
    // This size has 1000 as its rounds; the last check takes off those 4 digits and adds those of
    // MaxIterations.
    QVERIFY(a.size() <= UserPasswordHash::MaxStoredBytes);
    QVERIFY(UserPasswordHash::isHashed(a));
    QVERIFY(a != b);  // random salt per hash
    QVERIFY(!a.contains(pw.toUtf8()));
    // Starts as true, so the check for false proves that verify wrote it.
    bool legacy = true;
    QVERIFY(UserPasswordHash::verify(pw, a, &legacy));
    QVERIFY(!legacy);
    QVERIFY(UserPasswordHash::verify(pw, b));
    QVERIFY(!UserPasswordHash::verify(pw + QLatin1Char('x'), a));
    QVERIFY(!UserPasswordHash::verify(QString(), a));
    // The largest work factor (four more digits than 1000) still fits the field.
    QVERIFY(QByteArray::number(int(UserPasswordHash::MaxIterations)).size() - 4 + a.size()
            <= UserPasswordHash::MaxStoredBytes);
}

void tst_UserPasswordHash::defaultWorkFactor()
{
    // No count is given, so make uses its default, which the prefix below pins at 600000.
    const QByteArray h = UserPasswordHash::make(QStringLiteral("secret"));
    QVERIFY(h.startsWith("p1$600000$"));
    QVERIFY(UserPasswordHash::verify(QStringLiteral("secret"), h));
}

void tst_UserPasswordHash::legacyAndMalformedValues_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("match");
    // Expected only where a plain value matches: one that differs leaves the flag false, so it
    // doesn't tell how the value is stored.
    QTest::addColumn<bool>("legacy");

    QTest::newRow("plain equal") << QByteArray("admin123") << QStringLiteral("admin123") << true << true;
    QTest::newRow("plain differs") << QByteArray("admin123") << QStringLiteral("admin12") << false << false;
    QTest::newRow("plain case") << QByteArray("Admin") << QStringLiteral("admin") << false << false;
    // An empty stored value matches nothing, not even the empty password typed here.
    QTest::newRow("empty stored") << QByteArray() << QString() << false << false;
    const QByteArray good = UserPasswordHash::make(QStringLiteral("pw"), 1000);
    QByteArray badTag = good;
    // Without its p the text no longer counts as a hash; compared as plain text with pw, it
    // differs.
    badTag[0] = 'q';
    QTest::newRow("wrong tag is plain") << badTag << QStringLiteral("pw") << false << false;
    QByteArray huge = good;
    // The dollar signs confine the change to the rounds field, should 1000 also turn up in the
    // salt or key.
    huge.replace("$1000$", "$99999999$");
    QTest::newRow("work factor out of range") << huge << QStringLiteral("pw") << false << false;
    QTest::newRow("truncated hash") << good.left(good.size() - 3) << QStringLiteral("pw") << false << false;
}

void tst_UserPasswordHash::legacyAndMalformedValues()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(bool, match);
    QFETCH(bool, legacy);
    // Starts as the opposite of the expected flag, so a row fails unless verify writes it, on a
    // mismatch too.
    bool wasLegacy = !legacy;
    QCOMPARE(UserPasswordHash::verify(typed, stored, &wasLegacy), match);
    QCOMPARE(wasLegacy, legacy);
}

// Published PBKDF2-HMAC-SHA256 results, and edges of this implementation: a
// key just below, exactly at and just above a hash block (64 bytes), one
// longer than a block, several output blocks, zero bytes inside.
void tst_UserPasswordHash::knownDerivations_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("keyHex");

    QTest::newRow("one round") << QByteArray("password") << QByteArray("salt") << 1
                               << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    QTest::newRow("two rounds") << QByteArray("password") << QByteArray("salt") << 2
                                << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    QTest::newRow("4096 rounds") << QByteArray("password") << QByteArray("salt") << 4096
                                 << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // 80 hex digits are 40 bytes: one whole 32-byte SHA-256 output and the first 8 bytes of the
    // next.
    QTest::newRow("two output blocks, part of the second")
        << QByteArray("passwordPASSWORDpassword") << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
        << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
    // The lengths are given because a QByteArray built from a bare literal ends at the first zero
    // byte.
    QTest::newRow("zero bytes inside") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
                                       << QByteArray("89b69d0516f829893c696226650a8687");
    QTest::newRow("two whole output blocks")
        << QByteArray("passwd") << QByteArray("salt") << 1
        << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                      "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    QTest::newRow("key one byte short of a block")
        << QByteArray(63, 'k') << QByteArray("salt") << 1000
        << QByteArray("beb44f5855164dc22b4f275d9c9fafdaa3f03f56dfb0f35bd471daa3a99a39b1");
    QTest::newRow("key exactly a block")
        << QByteArray(64, 'k') << QByteArray("salt") << 1000
        << QByteArray("ebe48612bde5807255313042e29bb09eb61ca24b8c02d18073c2f74e22f797ac");
    // HMAC first hashes a key of more than 64 bytes; the 63-byte one above is filled up with a
    // zero and the 64-byte one used as it is.
    QTest::newRow("key one byte over a block")
        << QByteArray(65, 'k') << QByteArray("salt") << 1000
        << QByteArray("b042a036b6216984359ffa98dad71244d93deff47bacf78d5ffee2012e01f189");
    QTest::newRow("key longer than a block") << QByteArray(100, 'k') << QByteArray("salt") << 1000
                                             << QByteArray("d89a1db51dac010ecb9e641c6c0e01b06f4e3b9743");
    QTest::newRow("empty password") << QByteArray() << QByteArray("salt") << 1000
                                    << QByteArray("94fb56af3ea22e5d3ed1b054085b136ca301b75d8b");
}

void tst_UserPasswordHash::knownDerivations()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, keyHex);
    // Two hex digits make one byte, so the expected text also sets the key length. toHex writes
    // lower case, as the table has to.
    QCOMPARE(Pbkdf2Sha256::derive(password, salt, iterations, keyHex.size() / 2).toHex(), keyHex);
}

// Values written by the former derivation (Qt's generic PBKDF2) verify as
// before, at the default work factor too.
void tst_UserPasswordHash::storedHashesStillVerify_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("match");

    const QString pw = QString::fromUtf8("Adm1n-pass-密码");
    // Fixed text rather than fresh output of make: a change made alike to make and verify would
    // pass a round trip but fails here.
    const QByteArray least("p1$1000$ABEiM0RVZneImaq7zN3u/w$K2ZIMmz+RV6BBoPiflLusgUVGYMi");
    const QByteArray usual("p1$600000$ABEiM0RVZneImaq7zN3u/w$suY1Tx8AFPPMySFcUxNN0nwLFlWC");
    QTest::newRow("1000 rounds") << least << pw << true;
    QTest::newRow("600000 rounds") << usual << pw << true;
    QTest::newRow("wrong password") << least << QStringLiteral("Adm1n-pass") << false;
    QByteArray otherRounds = least;
    // Salt and key stay the same, so this row fails if verify ignores the stored rounds.
    otherRounds.replace("$1000$", "$1001$");
    QTest::newRow("other work factor") << otherRounds << pw << false;
}

void tst_UserPasswordHash::storedHashesStillVerify()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(bool, match);
    bool legacy = true;
    QCOMPARE(UserPasswordHash::verify(typed, stored, &legacy), match);
    QVERIFY(!legacy);
}

QTEST_GUILESS_MAIN(tst_UserPasswordHash)
#include "tst_UserPasswordHash.moc"
