/*
 * Gives a test an empty working directory and the wall store singleton, plus builders for decoder
 * and binding records. The directory and the store are shared by the whole process, so two of
 * these must not overlap.
 */
#pragma once

#include "DeviceDBInfo.h"
#include "TvWallManage.h"
#include "TvWallRecords.h"
#include "Utf8Text.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// A TV-wall store of its own in a temporary folder, for one test function.
class WallEditFixture
{
public:
    WallEditFixture()
        : m_dir(new QTemporaryDir)
        , m_oldDir(QDir::currentPath())
    {
        QDir::setCurrent(m_dir->path());
    }
    ~WallEditFixture()
    {
        // The store goes while its folder is still the current one; the folder is removed later,
        // when m_dir is destroyed after this body.
        TvWallManage::destroyInstance();
        QDir::setCurrent(m_oldDir);
    }

    TvWallManage *store() const { return TvWallManage::instance(); }

    static DeviceDBInfo decoder(int id, const QString &model, int outputs = 4)
    {
        DeviceDBInfo d;
        d.deviceId = id;
        d.name = QStringLiteral("decoder %1").arg(id);
        d.devclass = 2;
        d.devstyle = model;
        d.videoOutNum = outputs;
        return d;
    }

    static DecodingRecord binding(int wall, int device, const QByteArray &output, int screen, int row, int col)
    {
        DecodingRecord d;
        d.tvSN = wall;
        d.deviceid = device;
        Utf8Text::copy(d.decodeid, output);
        d.screen = screen;
        d.row = row;
        d.col = col;
        return d;
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;
};
