// Sub-station benchmark: sub-stations with related channels and users stored
// one by one through the manager into the real store (passwords sealed),
// loaded again, modified, shown in the table and brought online by login
// answers.
//
//     bench_substations [--stations 200] [--channels 32] [--users 10]
//
// Prints the time per stored and per modified sub-station, the load time of
// the whole file, the table's rebuild and the turns of the event loop in
// which the rows in view get their widgets, the turns while the table is
// scrolled to its end a row and a screenful at a time (widgets made for the
// rows coming into view, dropped for those leaving) and the time of one
// state update per sub-station.
#include "FakeSlavePorts.h"
#include "ChannelKey.h"
#include "SlaveManage.h"
#include "SlaveTable.h"
#include "SqlSlaveStore.h"
#include "Utf8Text.h"

#include "DEVICENOTICE.h"
#include "LogicMdlCodes.h"
#include "NoticeView.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void prepare(SlaveManage &m, int n, int channels, int users, int mode, int id)
{
    m.setEditMode(mode);
    if (mode == SlaveManage::ModifyMode) {
        m.loadEdit(id);
    } else {
        m.resetEdit();
        SlaveDBInfo s;
        s.ID = m.maxSlaveId() + 1;
        Utf8Text::copy(s.Name, QStringLiteral("station %1").arg(n));
        Utf8Text::copy(s.IP, QStringLiteral("10.%1.%2.1").arg(n / 250).arg(n % 250));
        s.Port = 37777;
        Utf8Text::copy(s.UserName, QStringLiteral("admin"));
        Utf8Text::copy(s.PassWd, QStringLiteral("station-password"));
        m.setEditSlave(s);
    }
    QList<int> keys;
    for (int c = 1; c <= channels; ++c)
        keys << ChannelKey::MakeChannelKey(1 + c / 16, 1 + c % 16, 1);
    m.setEditChannelKeys(keys);
    if (mode == SlaveManage::ModifyMode)
        return;
    for (int u = 0; u < users; ++u) {
        SlaveUserDBInfo user;
        user.ID = m.maxEditUserId() + 1;
        Utf8Text::copy(user.Name, QStringLiteral("user%1").arg(u));
        Utf8Text::copy(user.PassWd, QStringLiteral("user-password"));
        m.appendEditUser(user);
    }
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// Turns of the event loop until the rows in view have their widgets, each
// timed; the first turn is the step that set them going.
struct Turns
{
    int steps = 0;
    int count = 0;
    qint64 totalNs = 0;
    qint64 longestNs = 0;

    void add(qint64 ns)
    {
        totalNs += ns;
        longestNs = qMax(longestNs, ns);
        ++count;
    }
};

void settle(SlaveTable &table, Turns &turns)
{
    QElapsedTimer t;
    while (!table.shownRowsReady()) {
        t.start();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        turns.add(t.nsecsElapsed());
    }
}

// Down to the end, step rows at a time.
Turns turnThrough(SlaveTable &table, int step)
{
    QScrollBar *bar = table.verticalScrollBar();
    QElapsedTimer t;
    Turns turns;
    while (bar->value() < bar->maximum()) {
        t.start();
        bar->setValue(bar->value() + step);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        turns.add(t.nsecsElapsed());
        settle(table, turns);
        ++turns.steps;
    }
    return turns;
}

void printTurns(const char *what, const Turns &turns)
{
    std::printf("%s %d turns of the event loop, %.2f ms on average, longest %.2f ms\n", what, turns.count,
                ms(turns.totalNs) / qMax(1, turns.count), ms(turns.longestNs));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption stationsOpt(QStringLiteral("stations"), QStringLiteral("sub-stations"), QStringLiteral("n"),
                                   QStringLiteral("200"));
    QCommandLineOption channelsOpt(QStringLiteral("channels"), QStringLiteral("channels each"), QStringLiteral("n"),
                                   QStringLiteral("32"));
    QCommandLineOption usersOpt(QStringLiteral("users"), QStringLiteral("users each"), QStringLiteral("n"),
                                QStringLiteral("10"));
    parser.addOptions({stationsOpt, channelsOpt, usersOpt});
    parser.process(app);
    const int stations = qMax(1, parser.value(stationsOpt).toInt());
    const int channels = qBound(0, parser.value(channelsOpt).toInt(), 32);
    const int users = qMax(0, parser.value(usersOpt).toInt());

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());   // the store and its key
    const QString file = dir.filePath(QStringLiteral("db_substation.db"));
    QElapsedTimer t;
    qint64 storeNs = 0, modifyNs = 0;
    {
        SlaveManage m(new SqlSlaveStore(file), new FakeSlaveBackEnd);
        for (int n = 0; n < stations; ++n) {
            prepare(m, n, channels, users, SlaveManage::AddMode, 0);
            t.start();
            if (!m.saveEdit().stored) {
                std::fprintf(stderr, "store failed at %d\n", n);
                return 1;
            }
            storeNs += t.nsecsElapsed();
        }
        QList<SlaveDBInfo> list;
        m.getSlaveList(list);
        for (int n = 0; n < qMin(50, stations); ++n) {
            prepare(m, n, channels, users, SlaveManage::ModifyMode, list[n].ID);
            t.start();
            m.saveEdit();
            modifyNs += t.nsecsElapsed();
        }
    }
    t.start();
    SlaveManage loaded(new SqlSlaveStore(file), new FakeSlaveBackEnd);
    const qint64 loadNs = t.nsecsElapsed();
    QList<SlaveDBInfo> list;
    loaded.getSlaveList(list);

    SlaveTable table(&loaded);
    table.resize(1200, 600);
    table.show();
    Turns shown;
    settle(table, shown);
    t.start();
    table.refresh();
    const qint64 refreshNs = t.nsecsElapsed();
    Turns rebuilt;
    settle(table, rebuilt);
    QScrollBar *bar = table.verticalScrollBar();
    const Turns rowTurns = turnThrough(table, 1);
    bar->setValue(0);
    settle(table, shown);
    const Turns pageTurns = turnThrough(table, qMax(1, bar->pageStep()));
    t.start();
    for (const SlaveDBInfo &s : list) {
        DEVICENOTICE n;
        n.code = LogicCode::LoginDevice;
        n.deviceId = QString::number(s.ID);
        n.result = 1;
        loaded.onDeviceNotice(NoticeView(n));
    }
    const qint64 answersNs = t.nsecsElapsed();

    std::printf("%d sub-stations, %d channels and %d users each\n", stations, channels, users);
    std::printf("store:   %.2f ms a sub-station (one transaction, passwords sealed)\n", ms(storeNs) / stations);
    std::printf("modify:  %.2f ms a sub-station (old rows replaced in one transaction)\n",
                ms(modifyNs) / qMin(50, stations));
    int links = 0, stationUsers = 0;
    for (const SlaveDBInfo &s : list) {
        links += loaded.linksOf(s.ID).size();
        stationUsers += loaded.usersOf(s.ID).size();
    }
    std::printf("load:    %.1f ms for %d sub-stations, %d links, %d users\n", ms(loadNs), list.size(), links,
                stationUsers);
    std::printf("table:   %.1f ms to rebuild %d rows, the texts; the %d rows in view get their widgets in:\n",
                ms(refreshNs), table.rowCount(), table.lastShownRow() - table.firstShownRow() + 1);
    printTurns("         ", rebuilt);
    std::printf("turns:   %d rows down one by one:", rowTurns.steps);
    printTurns("", rowTurns);
    std::printf("         %d screenfuls down:", pageTurns.steps);
    printTurns("", pageTurns);
    std::printf("answers: %.3f ms a login answer shown in the table\n", ms(answersNs) / qMax(1, list.size()));
    return 0;
}
