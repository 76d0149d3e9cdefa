#ifndef LOGINTESTSUPPORT_H
#define LOGINTESTSUPPORT_H

#include "CCommon.h"
#include "CDevManager.h"
#include "DeviceDBInfo.h"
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
    MainWindow *openAsAdmin(const QByteArray &site)
    {
        useBackEndBesideTest();
        writeSimulatedSite(site);
        if (addUser(QStringLiteral("admin"), QStringLiteral("Adm1n-pass")) <= 0)
            return nullptr;
        auto *window = new MainWindow;
        if (!CCommon::instance()->hasBackEnd()) {
            delete window;
            return nullptr;
        }
        CCommon::instance()->SetCurrentUser(QStringLiteral("admin"), QString(), -1);
        window->showMainWidget();
        if (!QTest::qWaitForWindowExposed(window)) {
            delete window;
            return nullptr;
        }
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
    static bool addLoggedIn(DeviceDBInfo device, int waitMs)
    {
        CDevManager *devices = CDevManager::existingInstance();
        devices->setShutdownWaitMs(0);
        return devices->addDevice(device, true) && QTest::qWaitFor([&] {
            return devices->getAllDevices().value(device.deviceId).loginState == 1;
        }, waitMs);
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
