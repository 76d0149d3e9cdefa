/*
 * Tests the search for devices on the network and the adding of those found, with a fake bridge
 * and recording callbacks in place of the real ones. Answer blocks built by entries() go through
 * Bridge::answer() into onNotice() of the listed search sessions, which filter them and may send
 * their next request from within that call. Bridge::running is the state the sessions share: an
 * accepted request sets it, and until an answer or the test clears it, further requests are
 * refused. The adding tests call OnlineDeviceAdder::addRows() directly and compare the returned
 * message with what the callbacks recorded.
 */
#include "OnlineDeviceAdder.h"
#include "OnlineDeviceInfo.h"
#include "OnlineSearchSession.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

namespace {

// The fields follow the order of the brace lists in the tests. Reverse comes last with a default
// of 0, so entries that do not need it leave it out.
struct Entry
{
    int kind;
    const char *ip;
    int port;
    const char *type;
    const char *identity;
    const char *serial;
    int reverse = 0;
};

// Writes the entries one after another at fixed offsets, each taking OnlineDeviceInfo::Size bytes.
// The block starts out zeroed and strncpy copies at most one byte less than the field holds, so
// texts stay terminated: the address occupies 4 to 131 and is given 127 characters at most.
QByteArray entries(const QList<Entry> &list)
{
    QByteArray block(list.size() * OnlineDeviceInfo::Size, '\0');
    for (int i = 0; i < list.size(); ++i) {
        char *e = block.data() + i * OnlineDeviceInfo::Size;
        const Entry &x = list.at(i);
        // Numbers are copied as raw bytes in the machine's own order; memcpy also avoids any
        // demand on the alignment of the buffer.
        std::memcpy(e, &x.kind, 4);
        std::strncpy(e + 4, x.ip, 127);
        std::memcpy(e + 132, &x.port, 4);
        std::strncpy(e + 392, x.identity, 127);
        std::strncpy(e + 520, x.type, 31);
        std::memcpy(e + 552, &x.reverse, 4);
        std::strncpy(e + 556, x.serial, 63);
    }
    return block;
}

// The bridge's rule: one search request out at a time.
struct Bridge
{
    bool running = false;
    QList<int> sent;
    // The returned function keeps a pointer to this bridge, so the bridge must outlive the
    // sessions using it. The tests declare it first for that reason.
    OnlineSearchSession::Sender sender()
    {
        return [this](int kind) {
            if (running)
                return false;
            // Reached only for an accepted request, so the list of sent kinds holds no refused
            // attempts.
            running = true;
            sent << kind;
            return true;
        };
    }
    // Delivers one answer to every pane, as the bridge broadcasts it.
    void answer(const QList<OnlineSearchSession *> &panes, const QByteArray &block, int result = 1)
    {
        // Has to be cleared before the panes are called, because a pane may ask for its next pass
        // inside onNotice() and would otherwise be refused. With several panes, the first in the
        // list to ask gets the bridge.
        running = false;
        // The entry count comes from the block size; an empty block is delivered as a count of 0
        // with a null pointer.
        for (OnlineSearchSession *p : panes)
            p->onNotice(result, block.size() / OnlineDeviceInfo::Size, block.isEmpty() ? nullptr : block.constData());
    }
};

// Puts the kind in front of the address, so one address found by two kinds remains two distinct
// results.
QStringList addresses(const QList<OnlineDeviceInfo> &rows)
{
    QStringList out;
    for (const OnlineDeviceInfo &d : rows)
        out << QStringLiteral("%1:%2").arg(d.kind).arg(d.address);
    return out;
}

} // namespace

class TestOnlineDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void addressOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("less");
        // Compared as text, "10" would come before "9"; the parts have to be compared as numbers.
        QTest::newRow("9 before 10") << "192.168.1.9" << "192.168.1.10" << true;
        QTest::newRow("10 after 9") << "192.168.1.10" << "192.168.1.9" << false;
        QTest::newRow("equal") << "10.0.0.1" << "10.0.0.1" << false;
        QTest::newRow("second part") << "10.2.0.1" << "10.10.0.0" << true;
        QTest::newRow("non-number is 0") << "10.x.0.1" << "10.1.0.0" << true;
        QTest::newRow("shorter equal prefix") << "10.0" << "10.0.0.1" << false;
    }
    void addressOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, less);
        QCOMPARE(OnlineDeviceInfo::addressLess(a, b), less);
    }

    // An encoder search runs the passes 1, 2 and 6, each sent when the answer to the one before
    // arrives.
    void encoderPasses()
    {
        Bridge bridge;
        OnlineSearchSession s;
        s.setSender(bridge.sender());
        s.setDeviceType(1);
        QSignalSpy done(&s, &OnlineSearchSession::finished);
        s.start();
        QCOMPARE(bridge.sent, QList<int>{1});
        // Two of the five entries remain: the repeated one is merged, the kind 2 entry does not
        // belong to pass 1, and the last is taken for a decoder by its type, even in lower case.
        bridge.answer({&s}, entries({{1, "192.168.1.10", 8000, "IPC", "id-a", "S1"},
                                     {1, "192.168.1.9", 8000, "IPC", "id-b", "S2"},
                                     {1, "192.168.1.9", 8000, "IPC", "id-b", "S2"},   // listed twice
                                     {2, "192.168.1.2", 8000, "IPC", "id-c", "S3"},   // wrong pass
                                     {1, "192.168.1.3", 8000, "dcm-nvd", "id-d", "S4"}})); // a decoder
        QCOMPARE(bridge.sent, (QList<int>{1, 2}));
        bridge.answer({&s}, entries({{2, "192.168.1.1", 37777, "IPC", "id-e", "S5", 1}}));
        QCOMPARE(bridge.sent, (QList<int>{1, 2, 6}));
        // Two passes have been answered but the third is still out, so the end must not be
        // announced yet.
        QCOMPARE(done.count(), 0);
        // Same device found again by another kind gives a row of its own.
        bridge.answer({&s}, entries({{6, "192.168.1.10", 80, "IPC", "id-a", "S1"}}));
        QCOMPARE(done.count(), 1);
        QVERIFY(!s.isSearching());
        // Rows are grouped by kind and ordered by numeric address within a kind, not in the order
        // they arrived: .10 was listed before .9.
        QCOMPARE(addresses(s.rows()), (QStringList{"1:192.168.1.9", "1:192.168.1.10", "2:192.168.1.1", "6:192.168.1.10"}));
        // The kind 2 entry with its reverse field set to 1 gives login style 3, while the kind 1
        // entry without it gives 1.
        QCOMPARE(s.rows().at(2).loginStyle(), 3);
        QCOMPARE(s.rows().at(0).loginStyle(), 1);
    }

    void decoderPassAndFailedAnswer()
    {
        Bridge bridge;
        OnlineSearchSession s;
        s.setSender(bridge.sender());
        s.setDeviceType(2);
        QSignalSpy done(&s, &OnlineSearchSession::finished);
        s.start();
        bridge.answer({&s}, entries({{1, "10.0.0.2", 8000, "DCM2207-NVD", "n", "s"},
                                     {1, "10.0.0.3", 8000, "IPC", "i", "t"}}));
        // A decoder search is finished after its single pass of kind 1, and keeps the NVD type
        // while dropping the IPC.
        QCOMPARE(done.count(), 1);
        QCOMPARE(bridge.sent, QList<int>{1});
        QCOMPARE(addresses(s.rows()), QStringList{"1:10.0.0.2"});

        // A failed answer still moves on.
        s.setDeviceType(1);
        s.start();
        bridge.answer({&s}, QByteArray(), 0);
        QCOMPARE(s.currentPass(), 2);
    }

    void unansweredPassEndsInBoundedTime()
    {
        Bridge bridge;
        OnlineSearchSession s;
        s.setSender(bridge.sender());
        s.setDeviceType(2);
        s.setPassTimeoutMs(20);
        QSignalSpy done(&s, &OnlineSearchSession::finished);
        s.start();
        // Nobody answers, so only the session's own timeout can end the search. The 30 seconds are
        // an upper limit; the wait returns as soon as the signal comes.
        QVERIFY(done.wait(30000));
        QVERIFY(!s.isSearching());
        QVERIFY(s.rows().isEmpty());
        // The next search goes out once the bridge lets it (its own limit).
        bridge.running = false;
        s.start();
        // The timeout ended the search but did not free the bridge, which is why the test clears
        // the flag before this second request can be accepted.
        QCOMPARE(bridge.sent, (QList<int>{1, 1}));
    }

    void paneStartedDuringAnotherSearchKeepsItsResults()
    {
        Bridge bridge;
        OnlineSearchSession enc, dec;
        enc.setSender(bridge.sender());
        dec.setSender(bridge.sender());
        enc.setDeviceType(1);
        dec.setDeviceType(2);
        // The decoder pane comes first on purpose: it receives the broadcast first and takes the
        // freed bridge before the encoder can send its pass 2.
        const QList<OnlineSearchSession *> panes{&dec, &enc};
        enc.start();
        dec.start();   // refused: waits
        QVERIFY(!dec.requestSent());
        QCOMPARE(bridge.sent, QList<int>{1});
        // The encoder's answer: the decoder pane sends its own request now.
        bridge.answer(panes, entries({{1, "10.0.0.5", 8000, "IPC", "a", "b"},
                                      {1, "10.0.0.6", 8000, "X-NVD", "c", "d"}}));
        // The decoder had no request of its own out, so it must not take this answer as its
        // result, although a decoder is in it. It sends kind 1 itself instead.
        QCOMPARE(bridge.sent, (QList<int>{1, 1}));
        QVERIFY(dec.requestSent());
        QVERIFY(!enc.requestSent());   // its pass 2 waits
        QCOMPARE(enc.currentPass(), 2);
        // The decoder's answer.
        bridge.answer(panes, entries({{1, "10.0.0.6", 8000, "X-NVD", "c", "d"}}));
        QVERIFY(!dec.isSearching());
        QCOMPARE(addresses(dec.rows()), QStringList{"1:10.0.0.6"});
        // The encoder ignored the decoder's answer and used the same broadcast to send its waiting
        // pass 2.
        QCOMPARE(bridge.sent, (QList<int>{1, 1, 2}));
        // Two empty answers close the encoder's passes 2 and 6. The decoder pane hears them too
        // and must keep the row it already has.
        bridge.answer(panes, QByteArray());
        bridge.answer(panes, QByteArray());
        QVERIFY(!enc.isSearching());
        QCOMPARE(addresses(enc.rows()), QStringList{"1:10.0.0.5"});
        QCOMPARE(addresses(dec.rows()), QStringList{"1:10.0.0.6"});
    }

    void addSelected()
    {
        QStringList log;
        QStringList asked;
        bool answerYes = false;
        int nextId = 3;
        OnlineDeviceAdder::Port port;
        // A device counts as managed when address and port both match.
        port.isManaged = [](const QString &ip, int p) { return ip == QLatin1String("10.0.0.1") && p == 8000; };
        port.newDeviceId = [&] { return nextId++; };
        port.newGroupId = [] { return 11; };
        // Writes the whole record as one line, so a single comparison covers all the fields that
        // addRows() fills in.
        port.addDevice = [&](DeviceDBInfo &r) {
            log << QStringLiteral("%1 %2 %3:%4 %5/%6 m%7 s%8 g%9 master%10 %11 out%12")
                       .arg(r.deviceId).arg(r.name).arg(r.ip).arg(r.port).arg(r.user).arg(r.passwd)
                       .arg(r.manufactory).arg(r.addingMode).arg(r.myGroup).arg(r.isMaster).arg(r.devstyle)
                       .arg(r.videoOutNum);
            return true;
        };
        port.confirm = [&](const QString &q) { asked << q; return answerYes; };

        const QString none = QStringLiteral("No device is selected,please select again !");
        const QString same = QStringLiteral("There has a same device has been added, please select again !");
        QCOMPARE(OnlineDeviceAdder::addRows(0, {}, "admin", "pw", 1, port), none);
        QCOMPARE(OnlineDeviceAdder::addRows(3, {}, "admin", "pw", 1, port), none);
        // The only row is already managed, so nothing is added and the caller gets the message for
        // it.
        QCOMPARE(OnlineDeviceAdder::addRows(3, {{1, "10.0.0.1", 8000, "IPC", "S", 1}}, "admin", "pw", 1, port), same);
        QVERIFY(log.isEmpty());

        // With one managed and one new row, the managed one is skipped silently and the empty
        // result reports success.
        QCOMPARE(OnlineDeviceAdder::addRows(3, {{1, "10.0.0.1", 8000, "IPC", "S", 1},
                                                {2, "10.0.0.2", 37777, "IPC", "S2", 3}}, "op", "pw", 1, port),
                 QString());
        // The address doubles as the name, m2 and s3 come from the row's kind and login style, and
        // the id is still 3 because the skipped row did not use one up.
        QCOMPARE(log, QStringList{"3 10.0.0.2 10.0.0.2:37777 op/pw m2 s3 g11 master0 IPC out0"});

        // Decoders: a non-master DCM2207 asks; No skips it without a message.
        log.clear();
        QCOMPARE(OnlineDeviceAdder::addRows(1, {{1, "10.0.0.7", 8000, "DCM2207-NVD", "S", 1}}, "a", "p", 2, port),
                 QString());
        QCOMPARE(asked, QStringList{"10.0.0.7 not a master, force to add?"});
        QVERIFY(log.isEmpty());
        answerYes = true;
        OnlineDeviceAdder::addRows(1, {{1, "10.0.0.7", 8000, "DCM2207-NVD", "S", 1},
                                       {1, "10.0.0.8", 8000, "DCM2207-master", "S", 1}}, "a", "p", 2, port);
        // The id 4 is missing because the device refused above had already drawn it before the
        // question. The confirmed device is stored as a master with its type changed to match,
        // while the one already of that type keeps master0.
        QCOMPARE(log, (QStringList{"5 10.0.0.7 10.0.0.7:8000 a/p m1 s1 g0 master1 DCM2207-master out1",
                                   "6 10.0.0.8 10.0.0.8:8000 a/p m1 s1 g0 master0 DCM2207-master out1"}));
        // One question came from the refused attempt and one from the confirmed one; the master
        // type raised none.
        QCOMPARE(asked.size(), 2);
    }

    // Without a default password the ticked devices are added as with one,
    // without a question.
    void addSelectedWithoutPassword()
    {
        QStringList added;
        QStringList asked;
        OnlineDeviceAdder::Port port;
        port.isManaged = [](const QString &ip, int) { return ip == QLatin1String("10.0.0.1"); };
        port.newDeviceId = [] { return 3; };
        port.newGroupId = [] { return 11; };
        port.addDevice = [&](DeviceDBInfo &r) {
            added << r.ip + QLatin1Char('/') + r.passwd;
            return true;
        };
        // Answers No, so a question asked by mistake would show in the list and could also cost
        // the device.
        port.confirm = [&](const QString &q) {
            asked << q;
            return false;
        };
        const QList<OnlineDeviceAdder::Row> rows{{1, "10.0.0.1", 8000, "IPC", "S1", 1},
                                                 {1, "10.0.0.2", 8000, "IPC", "S2", 1},
                                                 {1, "10.0.0.3", 8000, "IPC", "S3", 1}};
        QCOMPARE(OnlineDeviceAdder::addRows(3, rows, "admin", "", 1, port), QString());
        QVERIFY(asked.isEmpty());
        // The managed address is left out and the other two follow in the order of the rows.
        QCOMPARE(added, (QStringList{"10.0.0.2/", "10.0.0.3/"}));
    }
};

// Nothing here needs a window; the core application still supplies the event loop for the timeout
// test.
QTEST_GUILESS_MAIN(TestOnlineDiscovery)
#include "tst_OnlineDiscovery.moc"
