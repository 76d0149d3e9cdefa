// A map store in a fresh folder, the bridge over the recording back end and
// a directory holding device 12 (four channels "Gate ...") and device 13
// (two), message boxes answered and recorded, and pictures made on demand.
#pragma once

#include "BridgeTestSupport.h"
#include "CDevManager.h"
#include "EMapGraphicsScene.h"
#include "EMapGraphicsView.h"
#include "GlobalDataCenter.h"
#include "MessageCenter.h"
#include "SqlEMapDatabase.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QImage>

// Constructing it sets up process-wide singletons and hooks and destroying it takes them down, so
// no two may live at the same time.
class EMapFixture
{
public:
    EMapFixture()
    {
        CDevManager *devices = CDevManager::instance();
        devices->setShutdownWaitMs(0);
        DeviceDirectoryLinks links = DeviceDirectoryLinks::defaults();
        // Set before the first device is added, so a login asked for while adding does nothing.
        links.login = [](const DeviceDBInfo &, bool) {};
        devices->setLinks(links);
        addDevice(12, QStringLiteral("Gate"), 4);
        addDevice(13, QStringLiteral("Yard"), 2);
        store = SqlEMapDatabase::instance();
        store->setPictureFolder(path() + QStringLiteral("/mapimg"));
        QDir().mkpath(store->pictureFolder());
        // The hook holds this fixture's address and reads answer at each call, so a test can
        // change the reply between boxes. The destructor has to remove it before the fixture is
        // gone.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return answer;
        });
    }
    ~EMapFixture()
    {
        // These settings are static and outlive the fixture; left as a test set them, they would
        // reach the next one.
        EMapGraphicsView::setEditorRunner(nullptr);
        EMapGraphicsView::setFramesKept(true);
        EMapGraphicsScene::setIconsPerTurn(0);
        EMapGraphicsScene::setRowsPerRead(0);
        ZMessageBox::setAnswerHook(nullptr);
        SqlEMapDatabase::release();
        m_bridge.bridge->StopBackEnd();
        CDevManager::deleteInstance();
        MessageCenter::deleteInstance();
        GlobalDataCenter::deleteInstance();
    }

    QString path() const { return QDir::currentPath(); }

    // A picture file outside the map picture folder.
    QString picture(const QString &name, const QSize &size, Qt::GlobalColor color = Qt::gray) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString file = m_bridge.path(name);
        image.save(file);
        return file;
    }

    // A stored map (or hot zone when parent is a map id) showing a picture.
    MapDBInfo addMap(const QString &name, int parent, const QSize &size = QSize(800, 600), double x = 0, double y = 0)
    {
        // The picture is made here at the given size, and the record returned is the one handed to
        // the store.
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
        // Built from the numbers, not taken from the directory: device 12, channel 3 gives Cam
        // 12-3.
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
        // The id ends the address, so it has to stay below 256.
        d.ip = QStringLiteral("10.0.0.%1").arg(id);
        d.port = 8000;
        d.user = QStringLiteral("admin");
        d.devclass = 1;
        d.devstyle = QStringLiteral("IPC");
        d.videoInNum = channels;
        d.myGroup = devices->newGroupId();
        devices->addDevice(d, true);
    }

    // Built before the constructor body runs and destroyed after the destructor body, so it is
    // still there for StopBackEnd.
    BridgeUnderTest m_bridge;
};
