// Measures finishing the wall wizard on a full 8 x 8 wall bound to one
// master decoder: joining it into four 4 x 4 virtual screens, the commit of
// the screen matrix (64 grid cells), building the 544,772-byte virtual
// matrix, and the save of the wall with its bindings, virtual screens and
// grid cells in one transaction (with the port doing nothing).
//
//   bench_wall_wizard [--runs N]
//
// The store lives in a temporary folder. Times in microseconds, the shortest
// of the runs.

#include "TvWallManage.h"
#include "Utf8Text.h"
#include "VirtualMatrixRecord.h"
#include "WallFinish.h"
#include "WallFinishPort.h"
#include "WallMatrixModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

const int Master = 7;

class QuietPort : public WallFinishPort
{
public:
    void sendMatrix(int, std::unique_ptr<VirtualMatrixRecord>) override {}
    void reloadViews() override {}
    void clearPushTasks() override {}
    void wallsChanged() override {}
};

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

struct Times
{
    qint64 join = 0, commit = 0, matrix = 0, finish = 0;
};

Times oneRun(TvWallManage *store, int run)
{
    Times t;
    store->setEditMode(TvWallManage::EditNewWall);
    store->setEditMaster(Master);
    WallMatrixModel model(store);
    TvWallRecord wall;
    wall.id = store->maxTvWallId() + 1;
    wall.master = Master;
    model.setWall(wall);
    model.split(8, 8);
    for (int n = 1; n <= 64; ++n) {
        DecodingRecord d;
        d.tvSN = wall.id;
        d.deviceid = Master;
        Utf8Text::copy(d.decodeid, "run" + QByteArray::number(run) + "-" + QByteArray::number(n));
        d.screen = n;
        d.row = (n - 1) / 8;
        d.col = (n - 1) % 8;
        model.setBinding(n, d, QStringLiteral("DCM2207-master"));
        store->updateEditDecoding(d);
    }
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < 8; r += 4) {
        for (int c = 0; c < 8; c += 4)
            model.join(QRect(c, r, 4, 4));
    }
    t.join = timer.nsecsElapsed() / 1000;
    timer.restart();
    WallFinish::Input in;
    in.cells = model.commit();
    t.commit = timer.nsecsElapsed() / 1000;
    QList<VirtualScreenRecord> screens;
    QList<DecodingRecord> decodings;
    store->getEditVirtualScreens(screens);
    store->getEditDecodings(decodings);
    wall.row = wall.col = 8;
    timer.restart();
    WallFinish::buildMatrix(wall, screens, decodings);
    t.matrix = timer.nsecsElapsed() / 1000;
    in.name = QStringLiteral("wall %1").arg(run);
    in.rows = in.cols = 8;
    QuietPort port;
    timer.restart();
    const WallFinish::Outcome o = WallFinish::finish(store, port, in);
    t.finish = timer.nsecsElapsed() / 1000;
    if (o != WallFinish::Finished)
        out() << "run " << run << ": finish refused (" << int(o) << ")" << Qt::endl;
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int i = args.indexOf(QStringLiteral("--runs"));
    const int runs = qBound(1, i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : 5, 1000);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    TvWallManage *store = TvWallManage::instance();
    Times best{LLONG_MAX, LLONG_MAX, LLONG_MAX, LLONG_MAX};
    for (int run = 0; run < runs; ++run) {
        const Times t = oneRun(store, run);
        best.join = std::min(best.join, t.join);
        best.commit = std::min(best.commit, t.commit);
        best.matrix = std::min(best.matrix, t.matrix);
        best.finish = std::min(best.finish, t.finish);
    }
    out() << "join four 4 x 4 blocks of an 8 x 8 wall      " << best.join << " us" << Qt::endl;
    out() << "commit of the screen matrix (64 cells)       " << best.commit << " us" << Qt::endl;
    out() << "virtual matrix of four screens, 64 outputs   " << best.matrix << " us" << Qt::endl;
    out() << "finish: checks and the save in one transaction " << best.finish << " us" << Qt::endl;
    TvWallManage::destroyInstance();
    return 0;
}
