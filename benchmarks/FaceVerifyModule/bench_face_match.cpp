// Real-time face match benchmark: face reports at 100 a second (half of them
// comparisons with three hits) taken by the face-match view as the alarm
// road hands them over, a batch a second, on a manual clock; then the
// rebuild of one slot's lists holding 60,000 records, and target lookups in
// a comparison-target store of 1,000,000 rows. Reports carry real JPEG
// pictures: 400 x 480 captures and 316 x 364 library faces.
//
//     bench_face_match [--minutes 10] [--rate 100] [--records 60000] [--rows 1000000]
//
// Prints how late the GUI thread's frames come while each second's batch is
// taken (beyond a 16 ms frame), the time to read a capture as the capture
// list shows it beside reading it whole and scaling it, the time to rebuild
// the slot's lists, and the time of one target lookup.
#include "../PlaybackModule/BenchProcess.h"
#include "FacePictures.h"
#include "FaceTargetCompletion.h"
#include "LogicMdlCodes.h"
#include "NewRealtimeVerifyWidgetEx.h"
#include "SqlCompareDatabase.h"
#include "SqlTransaction.h"
#include "VerifyRealtimeDataCenter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QListWidget>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const qint64 kFrameNs = 16 * 1000 * 1000;
const int kCapturePictures = 300;
const int kLibraryPictures = 50;

QString capturePicture(int n)
{
    return QStringLiteral("capture_%1.jpg").arg(n % kCapturePictures);
}

QString libraryPicture(int person)
{
    return QStringLiteral("library_%1.jpg").arg(person % kLibraryPictures);
}

// A face-like picture with enough detail that it does not compress to nothing.
void writePicture(const QString &path, const QSize &size, int seed)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 3 + seed * 7) & 0xff, (y * 5 + x * seed) & 0xff, ((x ^ y) + seed) & 0xff);
    }
    QPainter p(&picture);
    p.setBrush(QColor(230, 190, 160));
    p.drawEllipse(QRect(size.width() / 5, size.height() / 6, size.width() * 3 / 5, size.height() * 2 / 3));
    p.end();
    picture.save(path, "JPG", 85);
}

VerifyAlarmInfo report(int n, int persons)
{
    VerifyAlarmInfo r;
    r.type = n % 2 == 0 ? AlarmType::FaceCapture : AlarmType::FaceCompare;
    r.deviceId = 1 + n % 8;
    r.channel = 1 + n % 4;
    r.time = QDateTime::currentDateTime();
    r.picturePath = capturePicture(n);
    if (r.type == AlarmType::FaceCompare) {
        for (int i = 0; i < 3; ++i) {
            VerifyAlarmInfo::VerifyPersonInfo h;
            h.rate = 95 - 10 * i;
            h.targetId = QStringLiteral("person%1").arg((n + i * 7) % persons);
            h.name = QStringLiteral("Person %1").arg(h.targetId);
            h.picturePath = libraryPicture((n + i * 7) % persons);
            r.hits << h;
        }
    }
    return r;
}

void printLateness(QVector<qint64> late)
{
    std::sort(late.begin(), late.end());
    qint64 sum = 0;
    for (qint64 v : late)
        sum += v;
    const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
    std::printf("frame lateness per batch: mean %.2f ms, p99 %.2f ms, max %.2f ms over %d batches\n",
                late.isEmpty() ? 0.0 : ms(sum / late.size()), late.isEmpty() ? 0.0 : ms(late[int(late.size() * 0.99)]),
                late.isEmpty() ? 0.0 : ms(late.last()), int(late.size()));
}

} // namespace

int main(int argc, char **argv)
{
    BenchProcess::choosePlatform();
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({"minutes", "Minutes of reports.", "n", "10"});
    options.addOption({"rate", "Reports a second.", "n", "100"});
    options.addOption({"records", "Records in the rebuilt slot.", "n", "60000"});
    options.addOption({"rows", "Rows of the comparison-target store.", "n", "1000000"});
    options.process(app);
    const double minutes = options.value("minutes").toDouble();
    const int rate = options.value("rate").toInt();
    const int records = options.value("records").toInt();
    const int rows = options.value("rows").toInt();
    const int persons = 10000;

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    for (int i = 0; i < kCapturePictures; ++i)
        writePicture(capturePicture(i), QSize(400, 480), i);
    for (int i = 0; i < kLibraryPictures; ++i)
        writePicture(libraryPicture(i), QSize(316, 364), 1000 + i);
    VerifyRealtimeDataCenter *cache = VerifyRealtimeDataCenter::instance();
    QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(12, 0, 1));
    cache->setClock([&now] { return now; });

    // 1. Reports as the alarm road hands them over: one batch a second.
    {
        NewRealtimeVerifyWidgetEx view;
        view.resize(1200, 700);
        view.show();
        QCoreApplication::processEvents();  // the page open before the stream
        QVector<qint64> late;
        QElapsedTimer batch;
        int n = 0;
        for (int second = 0; second < int(minutes * 60); ++second) {
            now = now.addSecs(1);
            batch.start();
            for (int i = 0; i < rate; ++i)
                view.takeRecord(report(n++, persons));
            // What the round left for the event loop: the list updates and
            // the store's commit (timers due at once need a second pass).
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            late << std::max<qint64>(0, batch.nsecsElapsed() - kFrameNs);
        }
        std::printf("%d reports in %.2f minutes; lists hold %d captures and %d hits\n", n, minutes,
                    view.captureList()->count(), view.hitList()->count());
        printLateness(late);
    }
    VerifyRealtimeDataCenter::destroyInstance();
    SqlCompareDatabase::release();

    // 1b. A capture read as the capture list shows it, beside reading it whole and scaling it.
    {
        const QSize icon(80, 92);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kCapturePictures; ++i)
            QPixmap(capturePicture(i)).scaled(icon, Qt::IgnoreAspectRatio);
        const double whole = double(t.nsecsElapsed()) / 1e6 / kCapturePictures;
        t.start();
        for (int i = 0; i < kCapturePictures; ++i)
            QPixmap::fromImage(FacePictures::read(capturePicture(i), icon, Qt::IgnoreAspectRatio));
        const double shown = double(t.nsecsElapsed()) / 1e6 / kCapturePictures;
        std::printf("a 400 x 480 capture read for the capture list: %.2f ms at the size shown, %.2f ms whole and scaled\n",
                    shown, whole);
    }

    // 2. One slot holding 'records' records, its lists rebuilt.
    {
        cache = VerifyRealtimeDataCenter::instance();
        now = QDateTime(QDate(2026, 12, 14), QTime(13, 0, 1));
        cache->setClock([&now] { return now; });
        for (int i = 0; i < records; ++i)
            cache->addRecord(report(i, persons));
        NewRealtimeVerifyWidgetEx view;
        view.resize(1200, 700);
        view.show();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        view.onSlotClickedExpendAlarmListFunc(1, QDateTime(QDate(2026, 12, 14), QTime(13, 10)),
                                              AlarmType::FaceCapture | AlarmType::FaceCompare, true);
        const qint64 rebuildMs = t.elapsed();
        std::printf("rebuilding a slot of %d records: %lld ms (%d captures, %d hits listed), memory %lld kB\n",
                    records, rebuildMs, view.captureList()->count(), view.hitList()->count(),
                    BenchProcess::residentKb());
    }
    VerifyRealtimeDataCenter::destroyInstance();

    // 3. Target lookups in a store of 'rows' rows, one row per hit.
    {
        QDir::setCurrent(dir.path());
        QFile::remove(QStringLiteral("db_incompare.db"));
        SqlCompareDatabase *store = SqlCompareDatabase::instance();
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sqlite_compare"));
            SqlTransaction fill(db);
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into table_compare_target (szTargetId, nRate, szName, szTargetPath) values (?, ?, ?, ?)"));
            for (int i = 0; i < rows; ++i) {
                const QString id = QStringLiteral("person%1").arg(i % persons);
                q.addBindValue(id);
                q.addBindValue(90);
                q.addBindValue(QStringLiteral("Person %1").arg(id));
                q.addBindValue(QStringLiteral("/faces/%1.jpg").arg(id));
                q.exec();
            }
            fill.commit();
        }
        const FaceTargetCompletion completion(store, [] { return QString(); });
        const int lookups = 1000;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < lookups; ++i) {
            VerifyAlarmInfo::VerifyPersonInfo hit;
            hit.targetId = QStringLiteral("person%1").arg((i * 37) % persons);
            completion.complete(hit);
        }
        std::printf("target lookup with %d rows (%d per target): %.3f ms each\n", rows, rows / persons,
                    double(t.nsecsElapsed()) / 1e6 / lookups);
        SqlCompareDatabase::release();
    }
    return 0;
}
