// A map store in a fresh folder, the bridge over the recording back end and
// a directory holding device 12 (four channels "Gate ...") and device 13
// (two), message boxes answered and recorded, and pictures made on demand.
#pragma once

#include "CCommon.h"
#include "CDevManager.h"
#include "EMapGraphicsView.h"
#include "FakeLogicMdl.h"
#include "GlobalDataCenter.h"
#include "LogicMdlLibrary.h"
#include "MessageCenter.h"
#include "SqlEMapDatabase.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class EMapFixture
{
public:
    EMapFixture()
    {
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        FakeLogicMdl::resetLifecycle();
        LogicMdlLibrary::setOverride(FakeLogicMdl::entryPoints());
        CCommon::instance();
        CDevManager *devices = CDevManager::instance();
        devices->setShutdownWaitMs(0);
        DeviceDirectoryLinks links = DeviceDirectoryLinks::defaults();
        links.login = [](const DeviceDBInfo &, bool) {};
        devices->setLinks(links);
        addDevice(12, QStringLiteral("Gate"), 4);
        addDevice(13, QStringLiteral("Yard"), 2);
        store = SqlEMapDatabase::instance();
        store->setPictureFolder(m_dir.path() + QStringLiteral("/mapimg"));
        QDir().mkpath(store->pictureFolder());
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return answer;
        });
    }
    ~EMapFixture()
    {
        EMapGraphicsView::setEditorRunner(nullptr);
        ZMessageBox::setAnswerHook(nullptr);
        SqlEMapDatabase::release();
        if (CCommon *bridge = CCommon::existingInstance())
            bridge->StopBackEnd();
        CDevManager::deleteInstance();
        MessageCenter::deleteInstance();
        CCommon::DeleteInstance();
        LogicMdlLibrary::clearOverride();
        GlobalDataCenter::deleteInstance();
        QDir::setCurrent(m_oldCwd);
    }

    QString path() const { return m_dir.path(); }

    // A picture file outside the map picture folder.
    QString picture(const QString &name, const QSize &size, Qt::GlobalColor color = Qt::gray) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString file = m_dir.path() + QLatin1Char('/') + name;
        image.save(file);
        return file;
    }

    // A stored map (or hot zone when parent is a map id) showing a picture.
    MapDBInfo addMap(const QString &name, int parent, const QSize &size = QSize(800, 600), double x = 0, double y = 0)
    {
        MapDBInfo m;
        Utf8Text::copy(m.name, name);
        Utf8Text::copy(m.url, picture(name + QStringLiteral(".png"), size));
        m.parent = parent;
        m.posx = x;
        m.posy = y;
        store->addMap(m);
        return m;
    }

    MapDevDBInfo place(int mapId, int device, int channel, double x = 100, double y = 100, double angle = 0)
    {
        MapDevDBInfo d;
        Utf8Text::copy(d.name, QStringLiteral("Cam %1-%2").arg(device).arg(channel));
        d.devid = device;
        d.chanid = channel;
        d.mapid = mapId;
        d.posx = x;
        d.posy = y;
        d.angle = angle;
        store->addMapDevice(d);
        return d;
    }

    SqlEMapDatabase *store = nullptr;
    QStringList messages;
    int answer = ZMessageBox::Yes;

private:
    void addDevice(int id, const QString &name, int channels)
    {
        CDevManager *devices = CDevManager::instance();
        DeviceDBInfo d;
        d.deviceId = id;
        d.name = name;
        d.ip = QStringLiteral("10.0.0.%1").arg(id);
        d.port = 8000;
        d.user = QStringLiteral("admin");
        d.devclass = 1;
        d.devstyle = QStringLiteral("IPC");
        d.videoInNum = channels;
        d.myGroup = devices->newGroupId();
        devices->addDevice(d, true);
    }

    QTemporaryDir m_dir;
    QString m_oldCwd;
};
