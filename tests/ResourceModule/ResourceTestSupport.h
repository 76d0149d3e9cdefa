// Set-up shared by the widget tests: a fresh data folder as working
// directory, the recording back end behind the bridge, the device directory
// over both, and a message box that records instead of asking.
#pragma once

#include "CCommon.h"
#include "CDevManager.h"
#include "FakeLogicMdl.h"
#include "GlobalDataCenter.h"
#include "MessageCenter.h"
#include "PageRegistry.h"
#include "PlanEditingState.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

class ResourceFixture
{
public:
    ResourceFixture()
    {
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        FakeLogicMdl::resetLifecycle();
        LogicMdlLibrary::setOverride(FakeLogicMdl::entryPoints());
        bridge = CCommon::instance();
        fake = FakeLogicMdl::current();
        directory = CDevManager::instance();
        directory->setShutdownWaitMs(0);
        ZMessageBox::setAnswerHook([this](const QString &text, int buttons, const QString &title, int) {
            messages << (title.isEmpty() ? text : title + QLatin1Char('|') + text);
            Q_UNUSED(buttons)
            return answer;
        });
    }
    ~ResourceFixture()
    {
        ZMessageBox::setAnswerHook(nullptr);
        CDevManager::deleteInstance();
        MessageCenter::deleteInstance();
        CCommon::DeleteInstance();
        LogicMdlLibrary::clearOverride();
        GlobalDataCenter::deleteInstance();
        QDir::setCurrent(m_oldCwd);
    }

    void drain()
    {
        for (int i = 0; i < 1000 && bridge->queuedAnswerCount() > 0; ++i)
            bridge->onTimerTick();
    }
    // A login answer as the back end gives it.
    void loginAnswer(int code, int deviceId, int result, const QByteArray &serial = QByteArray(),
                     int videoIn = 0, int alarmIn = 0)
    {
        fake->answer(FakeLogicMdl::makeAnswer(code, result, 0, videoIn, alarmIn, QByteArray(), serial,
                                              QByteArray::number(deviceId)));
        drain();
    }
    QList<FakeLogicMdl::Request> requests(int code) const { return fake->requestsWithCode(code); }

    // group: a group of the device's own (its channels get names), 0 none;
    // model: a decoder's is a master decoder's unless named.
    DeviceDBInfo addDevice(int id, const QString &name, int cls = 1, int video = 2, int alarm = 1, int group = 0,
                           const QString &model = QString())
    {
        DeviceDBInfo d;
        d.deviceId = id;
        d.name = name;
        d.ip = QStringLiteral("10.0.0.%1").arg(id);
        d.port = 8000;
        d.user = QStringLiteral("admin");
        d.passwd = QStringLiteral("pw%1").arg(id);
        d.devclass = cls;
        d.manufactory = 1;
        d.addingMode = 1;
        d.videoInNum = video;
        d.alarmInNum = alarm;
        d.videoOutNum = cls == 2 ? 1 : 0;
        d.devstyle = !model.isEmpty() ? model : cls == 2 ? QStringLiteral("DCM2207-master") : QString();
        d.myGroup = group;
        directory->addDevice(d, true);
        return d;
    }

    CCommon *bridge = nullptr;
    FakeLogicMdl *fake = nullptr;
    CDevManager *directory = nullptr;
    QStringList messages;
    int answer = ZMessageBox::Ok;

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
};

// The plan pages' editing flags.
struct EditingPlans : PlanEditingState
{
    bool view = false;
    bool event = false;
    bool viewPlanEditing() const override { return view; }
    bool eventPlanEditing() const override { return event; }
};

// Registers a set of flags for as long as it lives.
struct EditingRegistration
{
    std::shared_ptr<EditingPlans> flags = std::make_shared<EditingPlans>();
    EditingRegistration() { PageRegistry::instance().setPlanEditing(flags); }
    ~EditingRegistration() { PageRegistry::instance().setPlanEditing(nullptr); }
};
