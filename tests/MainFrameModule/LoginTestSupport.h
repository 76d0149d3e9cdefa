#ifndef LOGINTESTSUPPORT_H
#define LOGINTESTSUPPORT_H

#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "DeviceDBInfo.h"
#include "LogicMdlCodes.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "SqlLogDatabase.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

// The bound of an end-to-end wait for the back end, a thread or a timer. It
// is sized for a loaded machine (sanitizers, programs side by side); a
// condition wait returns as soon as its condition holds, so a passing run is
// no slower for it.
constexpr int kBackEndWaitMs = 60000;

// A private working folder with its own user store, and the messages the
// code under test showed.
class LoginFixture
{
public:
    LoginFixture()
    {
        oldCwd = QDir::currentPath();
        oldTmp = qgetenv("TMPDIR");
        if (!dir.isValid())
            return;
        QDir::setCurrent(dir.path());
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
        // No back end: the session's user is all these tests need of the bridge.
        oldLogic = qgetenv("VMS_LOGICMDL_DIR");
        qputenv("VMS_LOGICMDL_DIR", QFile::encodeName(dir.path()));
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return answer;
        });
    }
    ~LoginFixture()
    {
        ZMessageBox::setAnswerHook(nullptr);
        CCommon::DeleteInstance();
        SqlLogDatabase::release();
        qputenv("VMS_LOGICMDL_DIR", oldLogic);
        QDir::setCurrent(oldCwd);
        qputenv("TMPDIR", oldTmp);
    }

    // A user whose password is stored hashed with a small work factor.
    int addUser(const QString &name, const QString &password, int right = 0x3FFF)
    {
        UserDBInfo u;
        Utf8Text::copy(u.name, name);
        Utf8Text::copy(u.password, UserPasswordHash::make(password, 1000));
        u.role = 1;
        u.right = right;
        if (!SqlLogDatabase::instance()->addUser(&u))
            return 0;
        UserDBInfo filter;
        Utf8Text::copy(filter.name, name);
        UserDBInfo *users = nullptr;
        int count = 0;
        SqlLogDatabase::instance()->queryUsers(filter, &users, &count);
        const int id = count == 1 ? users[0].id : 0;
        SqlLogDatabase::instance()->freeUsers(users, count);
        return id;
    }

    QList<LogDBInfo> logs()
    {
        LogDBInfo *rows = nullptr;
        int count = 0;
        SqlLogDatabase::instance()->queryLogs(LogDBInfo(), &rows, &count);
        QList<LogDBInfo> out;
        for (int i = 0; i < count; ++i)
            out << rows[i];
        SqlLogDatabase::instance()->freeBuffer(rows, count);
        return out;
    }

    // As start-up does it: the login dialog (which goes by itself once
    // accepted) over the main window; true when that user is logged in.
    static bool logInThroughDialog(const QString &name, const QString &password)
    {
        QPointer<LoginWindow> login = new LoginWindow;
        login->setLoginPause(0);
        login->show();
        login->userEdit()->setText(name);
        login->passwordEdit()->setText(password);
        QSignalSpy accepted(login.data(), &QDialog::accepted);
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        const bool ok = accepted.count() == 1;
        delete login.data();
        return ok && CCommon::instance()->GetUserName() == name;
    }

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The simulated back end the program itself loads, beside the test in the
    // bin folder, in place of none.
    static void useBackEndBesideTest()
    {
        qputenv("VMS_LOGICMDL_DIR", QFile::encodeName(QCoreApplication::applicationDirPath()));
    }

    // The site the simulated back end runs, named by the data folder's config.ini.
    void writeSimulatedSite(const QByteArray &site) const
    {
        writeFile(dir.filePath(QStringLiteral("site.txt")), site);
        writeFile(dir.filePath(QStringLiteral("config.ini")), "[sim]\nsite=site.txt\n");
    }

    // An encoder of the simulated site as the resource page adds it, with a
    // group of its own (the directory must exist).
    static DeviceDBInfo siteEncoder(int id, const QString &name, const QString &ip, int channels,
                                    const QString &password)
    {
        DeviceDBInfo d;
        d.deviceId = id;
        d.name = name;
        d.ip = ip;
        d.port = 37777;
        d.user = QStringLiteral("admin");
        d.passwd = password;
        d.manufactory = 1;
        d.addingMode = 1;
        d.devclass = 1;
        d.videoInNum = channels;
        d.myGroup = CDevManager::existingInstance()->newGroupId();
        return d;
    }

    // The program over the simulated site: the back end beside the test,
    // "admin" logged in, the main window shown. Null when any step failed.
    MainWindow *openAsAdmin(const QByteArray &site, int right = -1)
    {
        useBackEndBesideTest();
        writeSimulatedSite(site);
        if (addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) <= 0)
            return nullptr;
        return showLoggedIn(QStringLiteral("admin"), right);
    }

    // The main window over the back end with that user taken as logged in
    // (the login dialog skipped). Null when any step failed.
    static MainWindow *showLoggedIn(const QString &name = QStringLiteral("admin"), int right = -1)
    {
        auto *window = new MainWindow;
        if (!CCommon::instance()->hasBackEnd() || !CCommon::instance()->SetCurrentUser(name, QString(), right)) {
            delete window;
            return nullptr;
        }
        return shown(window);
    }

    // As start-up does it: the main window, then the login dialog over it.
    // Null when the login or any other step failed.
    static MainWindow *showThroughLogin(const QString &name, const QString &password)
    {
        auto *window = new MainWindow;
        if (!logInThroughDialog(name, password)) {
            delete window;
            return nullptr;
        }
        return shown(window);
    }

    // The main widget shown and exposed; the device directory does not wait
    // for the back end at shutdown.
    static MainWindow *shown(MainWindow *window)
    {
        window->showMainWidget();
        if (!QTest::qWaitForWindowExposed(window)) {
            delete window;
            return nullptr;
        }
        if (CDevManager *devices = CDevManager::existingInstance())
            devices->setShutdownWaitMs(0);
        return window;
    }

    // The site's encoder "gate" (192.168.10.21:8000, four channels).
    static DeviceDBInfo gateEncoder(int id)
    {
        DeviceDBInfo d = siteEncoder(id, QStringLiteral("gate"), QStringLiteral("192.168.10.21"), 4,
                                     QStringLiteral("pw1"));
        d.port = 8000;
        d.devstyle = QStringLiteral("gate");
        return d;
    }

    // Adds the device to the directory and waits until it is logged in.
    static bool addLoggedIn(const DeviceDBInfo &device, int waitMs)
    {
        return addLoggedIn(QList<DeviceDBInfo>{device}, waitMs);
    }

    // Adds the devices together, then waits until each is logged in and every
    // login sent for them has had its answer. The re-login timer may send a
    // second login while the first is on its way; that answer, coming later,
    // would restart or stop a view the test has just started with the device.
    static bool addLoggedIn(const QList<DeviceDBInfo> &added, int waitMs)
    {
        CDevManager *devices = CDevManager::existingInstance();
        if (!devices)
            return false;
        devices->setShutdownWaitMs(0);
        QHash<int, int> sent, answered;
        const DeviceDirectoryLinks kept = devices->links();
        devices->links().login = [&sent, login = kept.login](const DeviceDBInfo &device, bool test) {
            if (!test)
                ++sent[device.deviceId];
            if (login)
                login(device, test);
        };
        QObject counter;
        if (CCommon *bridge = CCommon::existingInstance())
            QObject::connect(bridge, &CCommon::signalDeviceNotice, &counter, [&answered](void *p) {
                const auto *notice = static_cast<const DEVICENOTICE *>(p);
                if (notice
                    && (notice->code == LogicCode::LoginDevice || notice->code == LogicCode::ReloginDevice))
                    ++answered[notice->deviceId.trimmed().toInt()];
            });
        bool ok = true;
        for (DeviceDBInfo device : added)
            ok = ok && devices->addDevice(device, true);
        ok = ok && QTest::qWaitFor([&] {
            const auto all = devices->getAllDevices();
            for (const DeviceDBInfo &device : added)
                if (all.value(device.deviceId).loginState != 1
                    || answered.value(device.deviceId) < sent.value(device.deviceId))
                    return false;
            return true;
        }, waitMs);
        devices->links().login = kept.login;
        return ok;
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    QTemporaryDir dir;
    QStringList messages;
    int answer = ZMessageBox::Ok;
    QString oldCwd;
    QByteArray oldTmp;
    QByteArray oldLogic;
};

#endif
