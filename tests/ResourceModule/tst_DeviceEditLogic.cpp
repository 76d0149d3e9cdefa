/*
 * Checks the logic behind the device dialog without a window, a timer or a real back end: input
 * validation, conversion between form and record, the login flow and the status texts. In the flow
 * tests a Recorder stands in for the device directory and logs the calls made through its port.
 * start() either waits for a login, finishes at once or reports an error; a waiting flow is then
 * ended by calling onAnswer() or onTimeout() directly. The tests compare the returned outcome with
 * the log and the recorded devices.
 */
#include "DeviceEditFlow.h"
#include "LogicMdlCodes.h"
#include "DeviceForm.h"
#include "DeviceStateText.h"

#include <QtTest>

// QTest::addColumn and QFETCH carry a DeviceForm through the meta-type system, which needs this
// declaration at global scope.
Q_DECLARE_METATYPE(DeviceForm)

namespace {

// The fixed password lets a test tell a kept stored password from a typed or an empty one.
DeviceDBInfo device(int id, const QString &name, const QString &ip, int port)
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = name;
    d.ip = ip;
    d.port = port;
    d.user = QStringLiteral("admin");
    d.passwd = QStringLiteral("stored-secret");
    d.devclass = 1;
    return d;
}

// style must be 0, 1 or 2, as it indexes the three texts below. The decoder cases build a form
// with style 0 and then overwrite index and text with a model.
DeviceForm form(const QString &name, const QString &ip, const QString &port, int style = 0)
{
    DeviceForm f;
    f.name = name;
    f.address = ip;
    f.port = port;
    f.loginStyleIndex = style;
    const char *styles[] = {"Common Login", "P2P Login", "Reverse Login"};
    f.loginStyleText = QString::fromLatin1(styles[style]);
    return f;
}

// A directory and back end that record what the flow asks.
struct Recorder
{
    // One entry per add, modify or release call, in call order. Look-ups and new ids are not
    // logged, so an empty log means that nothing was changed or released.
    QStringList log;
    QMap<int, DeviceDBInfo> devices;
    // What modifyDevice returns for a known device: true when a new login follows and must be
    // awaited, false when the change is complete at once.
    bool relogin = true;
    bool storeRefuses = false;
    // Handed out unchanged on every request, so a test that saves a second device has to set
    // another id first.
    int nextId = 5;

    // The callbacks capture this, so the Recorder has to outlive the flow that holds them. The
    // tests ensure it by declaring rec before flow.
    DeviceEditPort port()
    {
        DeviceEditPort p;
        // The call is logged before a refusal, and only a saving call can be refused or stored. A
        // test login therefore leaves the log entry add:9999:0 and no device behind.
        p.addDevice = [this](DeviceDBInfo &r, bool save) {
            log << QStringLiteral("add:%1:%2").arg(r.deviceId).arg(save);
            if (save) {
                if (storeRefuses)
                    return false;
                devices.insert(r.deviceId, r);
            }
            return true;
        };
        p.modifyDevice = [this](const DeviceDBInfo &r) {
            log << QStringLiteral("modify:%1:%2").arg(r.deviceId).arg(r.passwd);
            // An unknown device gives false as well, the same value as "no new login", so this
            // result alone cannot tell a deleted device from a finished change.
            if (!devices.contains(r.deviceId))
                return false;
            devices[r.deviceId] = r;
            return relogin;
        };
        p.getDevice = [this](int id, DeviceDBInfo *out) {
            if (!devices.contains(id))
                return false;
            // out may be null when the caller only asks whether the device exists.
            if (out)
                *out = devices.value(id);
            return true;
        };
        p.newDeviceId = [this] { return nextId; };
        p.newGroupId = [] { return 7; };
        p.releaseDevice = [this](int id, int type) { log << QStringLiteral("release:%1:%2").arg(id).arg(type); };
        return p;
    }
};

} // namespace

class TestDeviceEditLogic : public QObject
{
    Q_OBJECT

private slots:
    void inputCheck_data()
    {
        QTest::addColumn<DeviceForm>("f");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        const QString dupName = QStringLiteral("The device name already exists,\n please input again !");
        const QString dupAddr = QStringLiteral("The device has been added,\n please input again !");
        const QString range = QStringLiteral("The port number must be in the range of 2 to 65535 !");
        // The port limits hold for the common login only: port 1 fails here but passes with P2P,
        // and a reverse login takes even 0.
        QTest::newRow("common port 1") << form("x", "10.1.1.1", "1") << 1 << false << "" << range;
        QTest::newRow("common port 65536") << form("x", "10.1.1.1", "65536") << 1 << false << "" << range;
        QTest::newRow("common port 65535") << form("x", "10.1.1.1", "65535") << 1 << true << "" << "";
        QTest::newRow("p2p port 1") << form("x", "acct", "1", 1) << 1 << true << "" << "";
        QTest::newRow("reverse port 0") << form("x", "10.1.1.1", "0", 2) << 1 << true << "" << "";
        QTest::newRow("missing address") << form("x", "", "8000") << 1 << false
                                         << "Data is not complete" << "Please complete the options with * !";
        QTest::newRow("missing port") << form("x", "10.1.1.1", "") << 1 << false
                                      << "Data is not complete" << "Please complete the options with * !";
        // Name wins over the address when one device has both.
        QTest::newRow("dup name") << form("Gate", "10.0.0.1", "8000") << 1 << false << "Repeat device name" << dupName;
        QTest::newRow("dup address") << form("new", "10.0.0.1", "8000") << 1 << false << "Repeat device" << dupAddr;
        QTest::newRow("same address other port") << form("new", "10.0.0.1", "8001") << 1 << true << "" << "";
        // An empty name takes the address, which then collides as a name.
        QTest::newRow("empty name is address") << form("", "10.0.0.9", "9000") << 1 << false
                                               << "Repeat device name" << dupName;
        // The device being modified is left out of both comparisons; otherwise no device could be
        // saved under its own name or address.
        QTest::newRow("modify own name and address") << form("Gate", "10.0.0.1", "8000") << 2 << true << "" << "";
        QTest::newRow("modify other's name") << form("Yard", "10.0.0.1", "8000") << 2 << false
                                             << "Repeat device name" << dupName;
        QTest::newRow("modify other's address") << form("Gate", "10.0.0.2", "8000") << 2 << false
                                                << "Repeat device" << dupAddr;
        // An address is a dotted IPv4 address or a host name; a P2P account is neither.
        const QString badAddress = QStringLiteral("The IP address or domain name is invalid !");
        const struct { const char *address; bool ok; } addresses[] = {
            {"999.1.1", false}, {"10.0.0.256", false}, {"10.0.0", false}, {"10.0.0.1.5", false},
            {"cam_1.local", false}, {"-cam.local", false}, {"cam..local", false},
            {"10.0.0.1 ", false}, {"cam-1.local", true}, {"localhost", true}, {"0.0.0.0", true},
            {"255.255.255.255", true}, {"4cam.site.example", true}};
        for (const auto &a : addresses)
            QTest::newRow(qPrintable(QStringLiteral("address '%1'").arg(QLatin1String(a.address))))
                << form("n", a.address, "8000") << 1 << a.ok << "" << (a.ok ? QString() : badAddress);
        QTest::newRow("reverse login bad address") << form("n", "999.1.1", "0", 2) << 1 << false << "" << badAddress;
        // The underscore that makes "cam_1.local" invalid is accepted here, because a P2P account
        // skips the address check.
        QTest::newRow("p2p account") << form("n", "A1B2-C3_D4", "1", 1) << 1 << true << "" << "";
    }
    void inputCheck()
    {
        QFETCH(DeviceForm, f);
        QFETCH(int, mode);
        QFETCH(bool, ok);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QMap<int, DeviceDBInfo> devices;
        devices.insert(1, device(1, "Gate", "10.0.0.1", 8000));
        devices.insert(2, device(2, "Yard", "10.0.0.2", 8000));
        devices.insert(3, device(3, "10.0.0.9", "10.0.0.9", 8000));
        const DeviceInputCheck::Result r = DeviceInputCheck::check(f, 1, mode, devices.value(1), devices);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.title, title);
        QCOMPARE(r.text, text);
        // A refused input must not hand out a half-filled record.
        if (!ok)
            QCOMPARE(r.record.name, QString());
        // The name taken from the address is reported even when the check then refuses it as a
        // repeat.
        if (f.name.isEmpty() && !f.address.isEmpty() && !f.port.isEmpty())
            QCOMPARE(r.filledName, f.address);
    }

    void recordFromForm()
    {
        DeviceDBInfo stored = device(4, "Door", "10.0.0.4", 8000);
        stored.devstyle = QStringLiteral("IPC-X");
        DeviceForm f = DeviceForm::fromRecord(stored, 1);
        QVERIFY(f.password.isEmpty());  // never shown
        // In modify mode an empty password means "unchanged" and is taken from the stored record,
        // since the form never shows it. The model is carried over in the same way.
        DeviceDBInfo r = f.toRecord(1, 2, stored);
        QCOMPARE(r.passwd, QStringLiteral("stored-secret"));
        QCOMPARE(r.devstyle, QStringLiteral("IPC-X"));
        f.password = QStringLiteral("typed");
        QCOMPARE(f.toRecord(1, 2, stored).passwd, QStringLiteral("typed"));
        // In add mode an empty password stays empty.
        f.password.clear();
        QCOMPARE(f.toRecord(1, 1, stored).passwd, QString());

        // For a decoder, class 2, the login style fields carry the model: the text selects the
        // stored model name and the index gives the adding mode, here index 1 to mode 2.
        DeviceForm dec = form("d", "10.0.0.5", "8000");
        dec.loginStyleIndex = 1;
        dec.loginStyleText = QStringLiteral("DCM5514");
        r = dec.toRecord(2, 1, DeviceDBInfo());
        QCOMPARE(r.addingMode, 2);
        QCOMPARE(r.devstyle, QStringLiteral("KQ_DCM_5514_G4"));
        QCOMPARE(r.videoOutNum, 1);
        QCOMPARE(r.isMaster, 0);
        // DCM2207 is stored with the suffix "-master" and sets isMaster, unlike DCM5514 above.
        dec.loginStyleIndex = 0;
        dec.loginStyleText = QStringLiteral("DCM2207");
        r = dec.toRecord(2, 1, DeviceDBInfo());
        QCOMPARE(r.devstyle, QStringLiteral("DCM2207-master"));
        QCOMPARE(r.isMaster, 1);
        QCOMPARE(DeviceForm::defaultPort(2), QStringLiteral("37777"));
        // An index without a default port gives an empty text, not a number.
        QCOMPARE(DeviceForm::defaultPort(7), QString());
    }

    void testLoginAnswers_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("line");
        QTest::newRow("ok") << 1 << "Get the device message successful!";
        QTest::newRow("wrong password") << -9998 << "Wrong Passwd";
        QTest::newRow("timeout") << -9997 << "Timeout";
        QTest::newRow("timeout 9930") << -9930 << "Timeout";
        QTest::newRow("locked") << -9996 << "Device is locked";
        QTest::newRow("blacklist") << -9995 << "Join the blacklist";
        QTest::newRow("busy") << -9994 << "System busy";
        QTest::newRow("other") << -5 << "Fail";
    }
    void testLoginAnswers()
    {
        QFETCH(int, result);
        QFETCH(QString, line);
        Recorder rec;
        DeviceEditFlow flow(rec.port());
        const DeviceDBInfo record = device(0, "x", "10.0.0.7", 8000);
        // The record's own id 0 is replaced by the temporary id 9999, and the device is added
        // without saving.
        DeviceEditFlow::Outcome o = flow.start(DeviceEditFlow::TestLogin, record, 1, 1, DeviceDBInfo(), true);
        QVERIFY(o.waiting);
        QCOMPARE(rec.log, QStringList{"add:9999:0"});
        // Another device's answer and a logout of another id do not end it.
        QVERIFY(!flow.onAnswer(LogicCode::LoginDevice, "3", 1, "S", 4, 2).handled);
        // The id matches but the code is not a login answer, so both have to fit before the flow
        // ends.
        QVERIFY(!flow.onAnswer(LogicCode::SearchOnlineDevices, "9999", 1, "S", 4, 2).handled);
        o = flow.onAnswer(LogicCode::LoginDevice, "9999", result, "SER-1", 4, 2);
        QVERIFY(o.handled && o.finished && o.fillInfo);
        QCOMPARE(o.messageLine, line);
        // The answer carries serial and channel counts in every row, but they are passed on only
        // for result 1.
        QCOMPARE(o.serial, result == 1 ? QStringLiteral("SER-1") : QString());
        QCOMPARE(o.videoIn, result == 1 ? 4 : 0);
        QCOMPARE(o.alarmIn, result == 1 ? 2 : 0);
        // A test login leaves the form and the dialog as they are, so the user can go on to save.
        QVERIFY(!o.resetForm && !o.hideDialog);
        // The temporary device is released whatever the answer.
        QCOMPARE(rec.log.last(), QStringLiteral("release:9999:1"));
        QCOMPARE(flow.pending(), 0);
        QVERIFY(!flow.onAnswer(LogicCode::LoginDevice, "9999", 1, "late", 1, 1).handled);
    }

    void testLoginTimeout()
    {
        Recorder rec;
        DeviceEditFlow flow(rec.port());
        flow.start(DeviceEditFlow::TestLogin, device(0, "x", "10.0.0.7", 8000), 1, 2, DeviceDBInfo(), false);
        DeviceEditFlow::Outcome o = flow.onTimeout();
        QVERIFY(o.handled && o.finished);
        QCOMPARE(o.messageLine, QStringLiteral("Timeout"));
        // The release uses the type given to start(), 2 here against 1 in the test above.
        QCOMPARE(rec.log.last(), QStringLiteral("release:9999:2"));
        // The late answer finds nothing pending.
        QVERIFY(!flow.onAnswer(LogicCode::LoginDevice, "9999", 1, "S", 4, 0).handled);
        QVERIFY(!flow.onTimeout().handled);
    }

    void saveAndContinue()
    {
        Recorder rec;
        DeviceEditFlow flow(rec.port());
        DeviceEditFlow::Outcome o = flow.start(DeviceEditFlow::SaveAndContinue, device(0, "x", "10.0.0.7", 8000),
                                               1, 1, DeviceDBInfo(), true);
        QVERIFY(o.waiting);
        // The last argument of start() asks for a group of the device's own: true takes the new id
        // 7, false leaves 0, as the second save below shows.
        QCOMPARE(rec.devices.value(5).myGroup, 7);
        // A late test-login answer does not end a save.
        QVERIFY(!flow.onAnswer(LogicCode::LoginDevice, "9999", 1, "", 0, 0).handled);
        // A failed login still ends the save. The device is already stored, so the form is cleared
        // for the next one and the dialog stays open.
        o = flow.onAnswer(LogicCode::LoginDevice, "5", -9998, "", 0, 0);
        QVERIFY(o.finished && o.resetForm);
        QVERIFY(!o.hideDialog);

        // Save hides after a time-out too.
        rec.nextId = 6;
        flow.start(DeviceEditFlow::Save, device(0, "y", "10.0.0.8", 8000), 1, 1, DeviceDBInfo(), false);
        QCOMPARE(rec.devices.value(6).myGroup, 0);
        o = flow.onTimeout();
        // A time-out is no error for a save as long as the device is still in the directory.
        QVERIFY(o.resetForm && o.hideDialog && o.errorText.isEmpty());
    }

    // The password is no required field: a device is added, tested and
    // changed with an empty one as with any other, without a question.
    void emptyPasswordIsTakenAsAnyOther_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("sent");
        QTest::newRow("save") << int(DeviceEditFlow::Save) << 1 << "add:5:1";
        QTest::newRow("save and continue") << int(DeviceEditFlow::SaveAndContinue) << 1 << "add:5:1";
        QTest::newRow("test login") << int(DeviceEditFlow::TestLogin) << 1 << "add:9999:0";
        // The text ends after the second colon because the password is empty. The id 3 comes from
        // the stored record, as the new one carries 0.
        QTest::newRow("modify") << int(DeviceEditFlow::Save) << 2 << "modify:3:";
    }
    void emptyPasswordIsTakenAsAnyOther()
    {
        QFETCH(int, op);
        QFETCH(int, mode);
        QFETCH(QString, sent);
        Recorder rec;
        const DeviceDBInfo stored = device(3, "Gate", "10.0.0.3", 8000);
        rec.devices.insert(3, stored);
        DeviceEditFlow flow(rec.port());
        DeviceDBInfo r = device(0, "x", "10.0.0.7", 8000);
        r.passwd.clear();
        const DeviceEditFlow::Outcome o = flow.start(op, r, mode, 1, stored, true);
        // Comparing the whole log shows that exactly one call was made.
        QCOMPARE(rec.log, QStringList{sent});
        QVERIFY(o.waiting);
        QCOMPARE(flow.pending(), op);
        // A test login stores nothing. For a modify, the empty password must replace
        // "stored-secret": the fallback to the stored one belongs to DeviceForm::toRecord(), not
        // to the flow.
        if (op != DeviceEditFlow::TestLogin)
            QCOMPARE(rec.devices.value(mode == 1 ? 5 : 3).passwd, QString());
    }

    void saveRefusedIsReported()
    {
        Recorder rec;
        rec.storeRefuses = true;
        DeviceEditFlow flow(rec.port());
        DeviceEditFlow::Outcome o = flow.start(DeviceEditFlow::Save, device(0, "x", "10.0.0.7", 8000),
                                               1, 1, DeviceDBInfo(), true);
        // No login can follow a refused store, so the flow must not wait and has to be idle again
        // at once.
        QVERIFY(!o.waiting);
        QVERIFY(!o.errorText.isEmpty());
        QCOMPARE(flow.pending(), 0);
    }

    void modify()
    {
        Recorder rec;
        DeviceDBInfo stored = device(3, "Gate", "10.0.0.3", 8000);
        stored.myGroup = 4;
        rec.devices.insert(3, stored);
        DeviceEditFlow flow(rec.port());

        // No new login: finished at once.
        rec.relogin = false;
        DeviceEditFlow::Outcome o = flow.start(DeviceEditFlow::Save, device(0, "Gate2", "10.0.0.3", 8000), 2, 1, stored, false);
        QVERIFY(o.finished && o.hideDialog && o.errorText.isEmpty());
        // The new record has no group, so the flow has to carry group 4 over from the stored one.
        QCOMPARE(rec.devices.value(3).myGroup, 4);

        // Deleted before the save: reported, nothing modified.
        rec.devices.clear();
        rec.log.clear();
        o = flow.start(DeviceEditFlow::Save, device(0, "Gate2", "10.0.0.3", 8000), 2, 1, stored, false);
        QVERIFY(!o.errorText.isEmpty());
        // The stored copy is still passed in, so the flow has to look the device up before it
        // modifies anything.
        QVERIFY(rec.log.isEmpty());

        // Deleted while the new login was awaited: reported at the end.
        rec.devices.insert(3, stored);
        rec.relogin = true;
        o = flow.start(DeviceEditFlow::Save, device(0, "Gate2", "10.0.0.3", 8001), 2, 1, stored, false);
        QVERIFY(o.waiting);
        rec.devices.clear();
        // The same time-out without the deletion would leave the error text empty. The directory
        // is checked again when the wait ends.
        o = flow.onTimeout();
        QVERIFY(o.finished && o.hideDialog);
        QVERIFY(!o.errorText.isEmpty());
    }

    // Every login state the table names, and the values around them that fall to "Offline".
    void statusTexts_data()
    {
        QTest::addColumn<int>("loginState");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "Online";
        QTest::newRow("-9998") << -9998 << "Offline/Wrong Passwd";
        QTest::newRow("-9997") << -9997 << "Offline/Timeout";
        QTest::newRow("-9930") << -9930 << "Offline/Timeout";
        QTest::newRow("-9996") << -9996 << "Offline/Device is locked";
        QTest::newRow("-9995") << -9995 << "Offline/Join the blacklist";
        // "Busy" has a capital here, unlike the test login's "System busy"; the comparison is
        // case-sensitive, so the two tables cannot share this text.
        QTest::newRow("-9994") << -9994 << "Offline/System Busy";
        QTest::newRow("0") << 0 << "Offline";
        // Only exactly 1 counts as online, not every positive value.
        QTest::newRow("2") << 2 << "Offline";
        QTest::newRow("-1") << -1 << "Offline";
        QTest::newRow("-9999") << -9999 << "Offline";
        QTest::newRow("-9993") << -9993 << "Offline";
        // The neighbours of the named codes show that each is matched exactly, not as part of a
        // range: -9930 is a time-out, -9931 is not.
        QTest::newRow("-9931") << -9931 << "Offline";
    }

    void statusTexts()
    {
        QFETCH(int, loginState);
        QFETCH(QString, text);
        QCOMPARE(DeviceStateText::statusText(loginState), text);
    }
};

QTEST_GUILESS_MAIN(TestDeviceEditLogic)
#include "tst_DeviceEditLogic.moc"
