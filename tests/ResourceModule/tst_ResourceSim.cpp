// Device pages against the simulated back end, loaded as the program loads it.
#include "AddDevicePage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "GlobalDataCenter.h"
#include "MessageCenter.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "ZMessageBox.h"

#include <QPushButton>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// QtTest calls init() before and cleanup() after each test slot, so both tests start from
// singletons built anew over a config.ini and site.txt in a temporary directory.
class TestResourceSim : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // The directory to go back to, since init() moves the whole process into the temporary one.
    QString m_oldCwd;

private slots:
    // Both files are written and closed, and the current directory is changed, before
    // CCommon::instance() is called here: config.ini names the site by the relative path site.txt.
    void init()
    {
        m_dir = new QTemporaryDir;
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_dir->path());
        QFile site(m_dir->filePath(QStringLiteral("site.txt")));
        QVERIFY(site.open(QIODevice::WriteOnly));
        // The encoders stand out of address order (.10, .9, .20), so a table that kept the file's
        // order would fail the search test.
        site.write("option search-latency=100ms timeout=300ms\n"
                   "device cam1 encoder ip=192.168.10.10 password=pw1 channels=4 alarm-in=2 maker=1\n"
                   "device cam2 encoder ip=192.168.10.9 password=pw1 maker=1\n"
                   "device cam3 encoder ip=192.168.10.20 port=37777 password=pw1 maker=2\n"
                   "device nvd decoder ip=192.168.10.30 model=DCM2207-NVD password=pw1 maker=1\n");
        site.close();
        QFile config(m_dir->filePath(QStringLiteral("config.ini")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("[sim]\nsite=site.txt\n");
        config.close();
        // Answers message boxes with Ok, so none waits for a click the test would not make.
        ZMessageBox::setAnswerHook([](const QString &, int, const QString &, int) { return int(ZMessageBox::Ok); });
        CCommon *bridge = CCommon::instance();
        QVERIFY(bridge->hasBackEnd());
        bridge->StartNoticeTimer();
        CDevManager::instance()->setShutdownWaitMs(0);
    }
    // The singletons go while the temporary directory is still there; the current directory is put
    // back before deleting m_dir removes the directory from disk.
    void cleanup()
    {
        CDevManager::deleteInstance();
        MessageCenter::deleteInstance();
        CCommon::DeleteInstance();
        GlobalDataCenter::deleteInstance();
        ZMessageBox::setAnswerHook(nullptr);
        QDir::setCurrent(m_oldCwd);
        delete m_dir;
    }

    void searchListsEncodersInAddressOrder()
    {
        OnlineDeviceWidget encoders;
        encoders.setDeviceType(1);
        OnlineDeviceWidget decoders;
        decoders.setDeviceType(2);
        QSignalSpy encDone(encoders.table(), &OnlineDeviceTable::signalRefreshSuccessful);
        QSignalSpy decDone(decoders.table(), &OnlineDeviceTable::signalRefreshSuccessful);
        encoders.slotBnClickedRefresh();
        decoders.slotBnClickedRefresh();   // starts while the encoders' search runs
        // The two searches overlap, and each table has to finish once with its own kind: three
        // encoders here, one decoder there.
        QTRY_VERIFY_WITH_TIMEOUT(encDone.count() == 1 && decDone.count() == 1, 30000);
        OnlineDeviceTable *t = encoders.table();
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(t->item(0, 1)->text(), QStringLiteral("192.168.10.9"));
        QCOMPARE(t->item(1, 1)->text(), QStringLiteral("192.168.10.10"));
        QCOMPARE(t->item(2, 1)->text(), QStringLiteral("192.168.10.20"));
        QCOMPARE(t->item(2, 3)->text(), QStringLiteral("37777"));
        QCOMPARE(decoders.table()->rowCount(), 1);
        QCOMPARE(decoders.table()->item(0, 1)->text(), QStringLiteral("192.168.10.30"));
    }

    void testLoginAgainstTheDevice()
    {
        AddDevicePage page;
        page.setDeviceType(1);
        page.setEditMode(1, 0);
        DeviceForm f = page.form();
        f.address = QStringLiteral("192.168.10.10");
        f.password = QStringLiteral("wrong");
        page.setForm(f);
        page.getInfoButton()->click();
        // The click just starts the request; the message line is read once pendingOperation() is
        // back at 0.
        QTRY_COMPARE_WITH_TIMEOUT(page.pendingOperation(), 0, 60000);
        QCOMPARE(page.messageLineText(), QStringLiteral("Wrong Passwd"));

        page.passwordEdit()->setText(QStringLiteral("pw1"));
        page.getInfoButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(page.pendingOperation(), 0, 60000);
        QCOMPARE(page.messageLineText(), QStringLiteral("Get the device message successful!"));
        // cam1's line in site.txt has channels=4 and alarm-in=2.
        QCOMPARE(page.form().videoIn, QStringLiteral("4"));
        QCOMPARE(page.form().alarmIn, QStringLiteral("2"));
        // Asking for the device's information must not add it to the device list; that is left to
        // the save button.
        QVERIFY(CDevManager::instance()->getAllDevices().isEmpty());

        // Saved, the device logs in under its own id.
        page.saveButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(page.pendingOperation(), 0, 60000);
        const QMap<int, DeviceDBInfo> all = CDevManager::instance()->getAllDevices();
        QCOMPARE(all.size(), 1);
        // Polled apart from the save, as the login may still be under way when the page has no
        // operation pending.
        QTRY_COMPARE_WITH_TIMEOUT(CDevManager::instance()->getAllDevices().first().loginState, 1, 60000);
    }
};

QTEST_MAIN(TestResourceSim)
#include "tst_ResourceSim.moc"
