/*
 * Checks that constructing a LogicMessage and copying one both leave the reserved member as it
 * was, while the other members looked at are zeroed or carried over.
 */
#include "LogicMdl.h"

#include <QtTest>

class TestLogicMessage : public QObject
{
    Q_OBJECT
private slots:
    void initialiserZeroesAllButReserved()
    {
        // Memory filled with 0xAB makes a member the constructor skips show up, where fresh memory
        // might happen to be zero.
        alignas(LogicMessage) unsigned char raw[sizeof(LogicMessage)];
        memset(raw, 0xAB, sizeof raw);
        auto *m = new (raw) LogicMessage;
        QCOMPARE(m->code, 0);
        QCOMPARE(m->requester, intptr_t(0));
        QVERIFY(!m->data && !m->items244 && !m->items1080);
        QCOMPARE(m->wide2, int64_t(0));
        QCOMPARE(int(m->text3[767]), 0);
        QCOMPARE(m->reserved, int(0xABABABAB));
        m->~LogicMessage();
    }

    void copyKeepsEveryFieldButReserved()
    {
        LogicMessage a;
        a.code = LogicCode::LoginDevice; a.requester = intptr_t(this); a.value1 = 1; a.value2 = 2;
        a.value3 = 3; a.value4 = 4; a.wide1 = -5; a.wide2 = 6; a.reserved = 7;
        // text3 begins with a zero byte, so a copy that stopped at the string's end would lose
        // this tail.
        qstrcpy(a.text1, "12"); qstrcpy(a.text3 + 700, "tail");
        LogicMessage b;
        // Differs from the 7 in a, so finding 9 afterwards proves that copy() passed it over.
        b.reserved = 9;
        LogicMessage::copy(b, a);
        QCOMPARE(b.code, LogicCode::LoginDevice);
        QCOMPARE(b.requester, intptr_t(this));
        QCOMPARE(b.value4, 4);
        QCOMPARE(b.wide1, int64_t(-5));
        QCOMPARE(QByteArray(b.text1), QByteArray("12"));
        QCOMPARE(QByteArray(b.text3 + 700), QByteArray("tail"));
        QCOMPARE(b.reserved, 9);
    }
};

QTEST_APPLESS_MAIN(TestLogicMessage)
#include "tst_LogicMessage.moc"
