#include "UserPasswordHash.h"

#include <QtTest>

class tst_UserPasswordHash : public QObject
{
    Q_OBJECT
private slots:
    void hashFitsRecordAndVerifies();
    void defaultWorkFactor();
    void legacyAndMalformedValues_data();
    void legacyAndMalformedValues();
};

void tst_UserPasswordHash::hashFitsRecordAndVerifies()
{
    const QString pw = QString::fromUtf8("pässwörd-密码-1234567890-abcdefghijklmnopqrstuvwxyz");
    const QByteArray a = UserPasswordHash::make(pw, 1000);
    const QByteArray b = UserPasswordHash::make(pw, 1000);
    QVERIFY(a.size() <= UserPasswordHash::MaxStoredBytes);
    QVERIFY(UserPasswordHash::isHashed(a));
    QVERIFY(a != b);  // random salt per hash
    QVERIFY(!a.contains(pw.toUtf8()));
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
    const QByteArray h = UserPasswordHash::make(QStringLiteral("secret"));
    QVERIFY(h.startsWith("p1$600000$"));
    QVERIFY(UserPasswordHash::verify(QStringLiteral("secret"), h));
}

void tst_UserPasswordHash::legacyAndMalformedValues_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("match");
    QTest::addColumn<bool>("legacy");

    QTest::newRow("plain equal") << QByteArray("admin123") << QStringLiteral("admin123") << true << true;
    QTest::newRow("plain differs") << QByteArray("admin123") << QStringLiteral("admin12") << false << false;
    QTest::newRow("plain case") << QByteArray("Admin") << QStringLiteral("admin") << false << false;
    QTest::newRow("empty stored") << QByteArray() << QString() << false << false;
    const QByteArray good = UserPasswordHash::make(QStringLiteral("pw"), 1000);
    QByteArray badTag = good;
    badTag[0] = 'q';
    QTest::newRow("wrong tag is plain") << badTag << QStringLiteral("pw") << false << false;
    QByteArray huge = good;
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
    bool wasLegacy = !legacy;
    QCOMPARE(UserPasswordHash::verify(typed, stored, &wasLegacy), match);
    QCOMPARE(wasLegacy, legacy);
}

QTEST_GUILESS_MAIN(tst_UserPasswordHash)
#include "tst_UserPasswordHash.moc"
