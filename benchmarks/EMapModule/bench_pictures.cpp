// Pictures from outside at and just inside their bounds: what a decode
// costs on each road (face detail, alarm card, map) in time and peak memory,
// and what the GUI thread spends while a large map is shown or chosen in the
// editor, while a face detail panel or an alarm card shows a large picture,
// while a hot zone opens with its parent's thumbnail, and how soon a face
// detail panel asked for 200 records in a row shows the last. Each case runs
// in a process of its own, so its peak memory is its own; the pictures are
// made once in a scratch folder.
//
//   bench_pictures [--keep FOLDER]   all cases
//   bench_pictures --case NAME FOLDER   one case (what the first form runs)
//
// Exits non-zero when a case fails: the face detail panel asked 200 times
// must end showing the newest capture.
#include "EMapFixture.h"
#include "HostilePictures.h"

#include "EMapEditWidget.h"
#include "MapPicture.h"
#include "MapPictureItem.h"
#include "MapPictureReadAhead.h"
#include "EventDBInfo.h"
#include "LayoutLabel.h"
#include "NewVerifyDetailWidget.h"
#include "PictureFile.h"
#include "PictureLoader.h"
#include "PreviewEventWidget.h"
#include "ShownPicture.h"
#include "VerifyAlarmInfo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

// A picture that compresses well, as a drawn plan or a flat capture does.
QByteArray planPicture(const QSize &size, QImage::Format format, const char *fileFormat, bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xf0, 0xf0, 0xe8));
    for (int y = 0; y < size.height(); y += 64)
        std::fill_n(reinterpret_cast<QRgb *>(image.scanLine(y)), size.width(), qRgb(40, 40, 120));
    return HostilePictures::encoded(image.convertToFormat(format), fileFormat, progressive);
}

struct Picture
{
    const char *file;
    QSize size;
    QImage::Format format;
    const char *fileFormat;
    int scans;  // progressive JPEG: scans, the last one repeated
};

const Picture kPictures[] = {
    {"deep.png", {10000, 5000}, QImage::Format_RGBA64, "PNG", 0},
    {"photo.png", {10000, 5000}, QImage::Format_RGB32, "PNG", 0},
    {"scans.jpg", {6000, 4000}, QImage::Format_RGB32, "JPG", 300},
    {"scans-ok.jpg", {6000, 4000}, QImage::Format_RGB32, "JPG", 0},
    {"plan.png", {8192, 8192}, QImage::Format_RGB32, "PNG", 0},
    {"deepplan.png", {8192, 8192}, QImage::Format_RGBA64, "PNG", 0},
};

void makePictures(const QString &folder)
{
    for (const Picture &p : kPictures) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(p.file);
        if (QFileInfo::exists(path))
            continue;
        QByteArray bytes = planPicture(p.size, p.format, p.fileFormat, p.scans > 0);
        if (p.scans > 0)
            bytes = HostilePictures::withScans(bytes, p.scans);
        HostilePictures::writeFile(path, bytes);
        std::printf("made %-13s %5d x %-5d %7lld kB\n", p.file, p.size.width(), p.size.height(),
                    static_cast<long long>(bytes.size() / 1024));
    }
}

// One decode on this thread: clock, processor time, peak memory, result.
void report(const char *name, const std::function<QSize()> &decode)
{
    const double cpu = threadCpuMs();
    QElapsedTimer t;
    t.start();
    const QSize got = decode();
    std::printf("%-34s %8.0f ms clock %8.0f ms processor  peak %5ld MiB  %s  (load %.1f)\n", name,
                t.nsecsElapsed() / 1e6, threadCpuMs() - cpu, peakKb() / 1024,
                !got.isEmpty() ? qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())) : "refused",
                loadAverage());
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A widget asked to show a large picture: the GUI thread's processor time
// until the ask returns, then until the picture shows, with the turns of a
// 10 ms timer it served meanwhile.
void reportShown(QWidget &widget, const char *name, const std::function<void()> &ask,
                 const std::function<bool()> &shown, const std::function<QSize()> &kept)
{
    // Shown and painted once before: the first paint's fonts and style are
    // not the picture's cost.
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        qWarning("%s: the window was not shown", name);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    int turns = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
    ticker.start();
    const double cpu = threadCpuMs();
    QElapsedTimer t;
    t.start();
    ask();
    const double askMs = t.nsecsElapsed() / 1e6;
    const double askCpu = threadCpuMs() - cpu;
    // An event loop that sleeps while nothing comes (a loop of
    // processEvents would keep this thread busy).
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (shown() || t.elapsed() > 120000)
            loop.quit();
    });
    poll.start();
    if (!shown())
        loop.exec();
    const QSize size = kept();
    std::printf("%-34s %8.0f ms clock %8.0f ms GUI processor to ask; shown after %.0f ms clock, %.0f ms GUI "
                "processor, %d turns of 10 ms served; keeps %d x %d  peak %5ld MiB  (load %.1f)\n",
                name, askMs, askCpu, t.nsecsElapsed() / 1e6, threadCpuMs() - cpu, turns, size.width(),
                size.height(), peakKb() / 1024, loadAverage());
}

// Records a face detail panel is asked for in a row.
const int FloodAsks = 200;

int runCase(const QString &name, const QString &given)
{
    // Captures link to the made pictures by this name: relative, it would
    // be taken from the links' folder.
    const QString folder = QDir(given).absolutePath();
    if (!QFileInfo::exists(folder + QStringLiteral("/photo.png"))) {
        std::printf("%s FAILED: no pictures in %s (run bench_pictures [--keep FOLDER] to make them)\n",
                    qPrintable(name), qPrintable(folder));
        return 2;
    }
    const auto path = [&folder](const char *file) { return folder + QLatin1Char('/') + QLatin1String(file); };
    const QSize panel(158, 182);
    if (name == QLatin1String("face-deep"))
        report("face detail, 16-bit PNG 10000x5000",
               [&] { return PictureFile::read(path("deep.png"), PictureFile::photos(), panel).size(); });
    else if (name == QLatin1String("alarm-deep")) {
        const QByteArray bytes = fileBytes(path("deep.png"));
        report("alarm card, 16-bit PNG 10000x5000",
               [&] { return PictureFile::decode(bytes, PictureFile::photos()).size(); });
    } else if (name == QLatin1String("face-photo"))
        report("face detail, 8-bit PNG 10000x5000",
               [&] { return PictureFile::read(path("photo.png"), PictureFile::photos(), panel).size(); });
    else if (name == QLatin1String("face-scans"))
        report("face detail, JPEG 6000x4000, 300 scans",
               [&] { return PictureFile::read(path("scans.jpg"), PictureFile::photos(), panel).size(); });
    else if (name == QLatin1String("alarm-photo")) {
        // What an alarm card did on the GUI thread before: the whole picture.
        const QByteArray bytes = fileBytes(path("photo.png"));
        report("alarm card, 8-bit PNG, whole", [&] {
            return QPixmap::fromImage(PictureFile::decode(bytes, PictureFile::photos())).size();
        });
    } else if (name == QLatin1String("face-panel")) {
        NewVerifyDetailWidget panel;
        panel.resize(700, 172);
        panel.show();
        VerifyAlarmInfo record;
        record.type = 153;
        record.picturePath = path("photo.png");
        VerifyAlarmInfo::VerifyPersonInfo hit;
        hit.rate = 96;
        hit.picturePath = path("scans-ok.jpg");
        record.hits << hit;
        reportShown(
            panel, "face detail panel, 8-bit PNG", [&] { panel.setData(record); },
            [&] { return !panel.capturedLoad()->isLoading() && !panel.libraryLoad()->isLoading(); },
            [&] { return panel.capturedLoad()->pixmap().size(); });
    } else if (name == QLatin1String("face-flood")) {
        // The panel asked for record after record faster than their
        // captures decode: when the newest shows, and how many decodes ran.
        std::atomic<int> decodes{0}, stopped{0};
        PictureLoader *loader = PictureLoader::shared();
        loader->setReader([&decodes, &stopped, read = loader->reader()](const QString &p, const QSize &shown,
                                                                        Qt::AspectRatioMode mode,
                                                                        const PictureFile::Stop &stop) {
            ++decodes;
            const QImage picture = read(p, shown, mode, stop);
            if (stop())
                ++stopped;
            return picture;
        });
        // Names of their own: a picture decoded once would come from the cache.
        QStringList captures;
        for (int i = 0; i < FloodAsks; ++i) {
            captures << path("flood-") + QString::number(i) + QStringLiteral(".png");
            QFile::link(path("photo.png"), captures.last());
        }
        NewVerifyDetailWidget panel;
        panel.resize(700, 172);
        VerifyAlarmInfo record;
        record.type = 153;
        reportShown(
            panel, "face detail panel asked 200 times",
            [&] {
                for (const QString &capture : qAsConst(captures)) {
                    record.picturePath = capture;
                    panel.setData(record);
                }
            },
            [&] { return !panel.capturedLoad()->isLoading(); },
            [&] { return panel.capturedLoad()->pixmap().size(); });
        std::printf("%-34s %d decodes (%d stopped part way) for %d records asked\n", "", decodes.load(),
                    stopped.load(), FloodAsks);
        // What the panel shows: the newest record's capture, decoded.
        const ShownPicture *newest = panel.capturedLoad();
        const QPixmap painted = panel.capturedPicture()->pixmap(Qt::ReturnByValue);
        if (newest->state() != ShownPicture::State::Shown || newest->path() != captures.last()
            || painted.isNull() || painted.size() != newest->pixmap().size()) {
            std::printf("face-flood FAILED: the newest capture is not shown (%s)\n",
                        newest->isLoading()                                  ? "still decoding after 120 s"
                        : newest->state() == ShownPicture::State::Failed ? "its decode failed"
                        : newest->path() != captures.last()              ? "another record's picture"
                                                                             : "the panel paints no picture");
            return 1;
        }
    } else if (name == QLatin1String("alarm-card")) {
        PreviewEventWidget card;
        card.resize(300, 255);
        card.resizeParts(300, 255);
        card.show();
        const QByteArray bytes = fileBytes(path("photo.png"));
        EventDBInfo event;
        event.id = 1;
        event.setPictureData(bytes.constData(), bytes.size());
        reportShown(
            card, "alarm card, 8-bit PNG",
            [&] {
                card.setEventInfo(event);
                card.repaint();
            },
            [&] {
                return card.picture()->hasPicture()
                       || card.picture()->pictureLoad()->state() == ShownPicture::State::Failed;
            },
            [&] { return card.picture()->pictureLoad()->pixmap().size(); });
    } else if (name == QLatin1String("map-plan"))
        report("map, 8-bit PNG 8192x8192 + copies",
               [&] { return MapPicture::levelsOf(PictureFile::read(path("plan.png"), PictureFile::maps())).value(0).size(); });
    else if (name == QLatin1String("map-deep"))
        report("map, 16-bit PNG 8192x8192 + copies", [&] {
            return MapPicture::levelsOf(PictureFile::read(path("deepplan.png"), PictureFile::maps())).value(0).size();
        });
    else if (name == QLatin1String("hotzone-parent")) {
        // A hot zone opened from another map: its parent's thumbnail.
        EMapFixture fx;
        fx.addMap(QStringLiteral("Gate"), 0, QSize(400, 300));
        MapDBInfo plant;
        Utf8Text::copy(plant.name, QStringLiteral("Plant"));
        Utf8Text::copy(plant.url, path("plan.png"));
        plant.parent = 0;
        fx.store->addMap(plant);
        const int hall = fx.addMap(QStringLiteral("Hall"), plant.id, QSize(400, 300), 500, 500).id;
        EMapGraphicsView view;
        view.resize(800, 600);
        view.show();
        reportShown(
            view, "hot zone opened, parent 8192x8192", [&] { view.onSlotShowMapDetail(hall); },
            [&] {
                const QPixmap p = view.thumbnail()->pixmap(Qt::ReturnByValue);
                return !p.isNull() && p.toImage().pixel(100, 75) != ShownPicture::placeholder(QSize(1, 1)).toImage().pixel(0, 0);
            },
            [&] { return view.thumbnail()->pixmap(Qt::ReturnByValue).size(); });
    } else if (name == QLatin1String("view-plan") || name == QLatin1String("editor-plan")) {
        // The GUI thread's share: a timer of 10 ms counts the turns it served.
        EMapFixture fx;
        int turns = 0;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
        QElapsedTimer t;
        if (name == QLatin1String("view-plan")) {
            MapDBInfo top;
            Utf8Text::copy(top.name, QStringLiteral("Plant"));
            Utf8Text::copy(top.url, path("plan.png"));
            top.parent = 0;
            fx.store->addMap(top);
            const double start = threadCpuMs();
            t.start();
            EMapGraphicsView view;
            const double builtMs = t.nsecsElapsed() / 1e6;
            const double builtCpu = threadCpuMs() - start;
            ticker.start();
            const bool standIn = view.pictureItem() && view.pictureItem()->picture().isStandIn();
            view.readAhead()->waitForDone();
            QCoreApplication::processEvents();
            std::printf("%-34s %8.0f ms clock %8.0f ms GUI processor, %s; full picture after %.0f ms  peak %5ld MiB "
                        "(load %.1f)\n",
                        "map view shown, 8192x8192 PNG", builtMs, builtCpu,
                        standIn ? "a stand-in shows meanwhile" : "shown whole", t.nsecsElapsed() / 1e6,
                        peakKb() / 1024, loadAverage());
        } else {
            EMapEditWidget editor;
            editor.nameEdit()->setText(QStringLiteral("Plant"));
            editor.pictureEdit()->setText(path("plan.png"));
            ticker.start();
            const double start = threadCpuMs();
            t.start();
            editor.onSlotClickedSave();
            const double ms = t.nsecsElapsed() / 1e6;
            std::printf("%-34s %8.0f ms clock %8.0f ms GUI processor, %d turns of 10 ms served  %s  peak %5ld MiB "
                        "(load %.1f)\n",
                        "editor Save, 8192x8192 PNG", ms, threadCpuMs() - start, turns,
                        editor.result() == QDialog::Accepted ? "accepted" : "refused", peakKb() / 1024,
                        loadAverage());
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--case"));
    if (at > 0 && at + 2 < args.size())
        return runCase(args.at(at + 1), args.at(at + 2));

    QTemporaryDir scratch;
    const int keep = args.indexOf(QStringLiteral("--keep"));
    const QString folder =
        QDir(keep > 0 && keep + 1 < args.size() ? args.at(keep + 1) : scratch.path()).absolutePath();
    QDir().mkpath(folder);
    makePictures(folder);
    int failed = 0;
    for (const char *name : {"face-deep", "alarm-deep", "face-photo", "face-scans", "alarm-photo", "face-panel",
                             "face-flood", "alarm-card", "map-plan", "map-deep", "view-plan", "editor-plan",
                             "hotzone-parent"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), {QStringLiteral("--case"), QLatin1String(name), folder});
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::printf("%s FAILED (exit %d)\n", name, child.exitCode());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
