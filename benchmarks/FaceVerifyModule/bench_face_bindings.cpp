// Face-server bindings benchmark, over the recording back end.
//
//     bench_face_bindings [--devices 200] [--channels 4] [--libraries 2]
//
// Start-up as it often happens: every device logs in before its face
// server; each device's stored picture bindings wait, and go out when the
// server's login succeeds. Prints the time the device logins spend on the
// bindings (one store query each), the time to send the waiting ones, and
// the requests sent. Then the compare page receives a server's list of 64
// channels: the time to build, store and ask the libraries of every row,
// with the page shown (only the rows in view get their widgets); beside it
// the former form, where every row had its widgets, in the same run.
#include "FaceTestSupport.h"

#include "CompareManageWidget.h"
#include "DeviceDirectorySource.h"
#include "RightConfigWidget.h"
#include "TreeSources.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kIp = QStringLiteral("10.1.0.5");
const int kHandle = 5;

int option(const QCommandLineParser &p, const QString &name, int fallback)
{
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    return ok && v > 0 ? v : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("devices"), QStringLiteral("devices"), QStringLiteral("n"), QStringLiteral("200")},
                       {QStringLiteral("channels"), QStringLiteral("bound channels per device"), QStringLiteral("n"),
                        QStringLiteral("4")},
                       {QStringLiteral("libraries"), QStringLiteral("libraries per channel"), QStringLiteral("n"),
                        QStringLiteral("2")}});
    parser.process(app);
    const int devices = option(parser, QStringLiteral("devices"), 200);
    const int channels = option(parser, QStringLiteral("channels"), 4);
    const int libraries = option(parser, QStringLiteral("libraries"), 2);

    FaceFixture f;
    f.directory->setLinks(DeviceDirectoryLinks());
    const VerifyServerInfo server = f.storeServer(QStringLiteral("face"), kIp);
    QStringList libraryIds;
    for (int l = 0; l < libraries; ++l)
        libraryIds << QStringLiteral("lib%1").arg(l + 1);
    QList<DeviceDBInfo> all;
    for (int d = 1; d <= devices; ++d) {
        all << f.addDevice(d, QStringLiteral("cam %1").arg(d), 1, channels, 0);
        for (int c = 1; c <= channels; ++c)
            f.storeBinding(server.id, d, c, 1, libraryIds);
    }
    f.fake->clearRequests();

    FaceCompareDataManager manager;
    QElapsedTimer clock;
    clock.start();
    for (const DeviceDBInfo &d : all)
        manager.addDeviceChannelsToServers(d);
    const qint64 loginsUs = clock.nsecsElapsed() / 1000;
    const int waiting = manager.waitingBindingCount();

    manager.loginServer(kIp, 8091, QStringLiteral("admin"), QStringLiteral("face-pw"));
    clock.restart();
    f.loginAnswer(&manager, kIp, 8091, kHandle);
    const qint64 flushUs = clock.nsecsElapsed() / 1000;
    const int sent = f.requests(LogicCode::AddDevToFaceServer).size();
    std::printf("start-up: %d devices x %d channels x %d libraries\n", devices, channels, libraries);
    std::printf("  device logins: %.1f ms in all, %.1f us a device; %d bindings waiting\n", loginsUs / 1000.0,
                double(loginsUs) / devices, waiting);
    std::printf("  server login answered: %d binding requests sent in %.1f ms\n", sent, flushUs / 1000.0);

    // The compare page and a server that reports 64 channels.
    QObject owner;
    TreeSources::installDefaults(&owner);
    FaceFixture::putLibraries(f.requests(LogicCode::SearchFaceServerGroups).last().msg.data, libraries);
    f.answerLast(LogicCode::SearchFaceServerGroups, 0, libraries, kHandle, 3);
    CompareManageWidget page(nullptr, &manager);
    page.resize(1280, 800);
    page.show();
    QCoreApplication::processEvents();
    void *buffer = f.requests(LogicCode::GetDevsFromFaceServer).last().msg.data;
    auto *records = static_cast<FaceServerDevice *>(buffer);
    const int reported = qMin(64, devices * channels);
    for (int i = 0; i < reported; ++i) {
        records[i] = FaceServerDevice::fromDevice(all[i / channels], i % channels);
        qsnprintf(records[i].code, sizeof records[i].code, "CH-%d", i + 1);
    }
    const std::vector<FaceServerDevice> reportedRecords(records, records + reported);
    const int storedRows = page.config()->rowCount();
    clock.restart();
    f.answerLast(LogicCode::GetDevsFromFaceServer, 0, reported, kHandle);
    const qint64 rowsUs = clock.nsecsElapsed() / 1000;
    QCoreApplication::processEvents();
    std::printf("compare page: %d stored rows; %d server channels answered in %.1f ms (%.2f ms a channel), "
                "%d rows with widgets\n",
                storedRows, reported, rowsUs / 1000.0, rowsUs / 1000.0 / qMax(1, reported),
                page.config()->shownRowCount());

    // The former form: every row with its widgets, made as each row came.
    CompareManageWidget every(nullptr, &manager);
    RightConfigWidget *config = every.config();
    clock.restart();
    for (int r = 0; r < config->rowCount(); ++r)
        config->rowItem(r);
    const qint64 widgetsUs = clock.nsecsElapsed() / 1000;
    auto *again = static_cast<FaceServerDevice *>(f.requests(LogicCode::GetDevsFromFaceServer).last().msg.data);
    std::copy(reportedRecords.begin(), reportedRecords.end(), again);
    clock.restart();
    f.answerLast(LogicCode::GetDevsFromFaceServer, 0, reported, kHandle);
    for (int r = 0; r < config->rowCount(); ++r)
        config->rowItem(r);  // the reported rows get theirs, as they once did
    const qint64 everyUs = clock.nsecsElapsed() / 1000;
    std::printf("  former form, every row with widgets: %d rows' widgets made in %.1f ms (%.2f ms a row); "
                "the %d channels answered in %.1f ms (%.2f ms a channel)\n",
                config->rowCount(), widgetsUs / 1000.0, widgetsUs / 1000.0 / qMax(1, config->rowCount()), reported,
                everyUs / 1000.0, everyUs / 1000.0 / qMax(1, reported));
    DeviceDirectorySource::setInstance(nullptr);
    return 0;
}
