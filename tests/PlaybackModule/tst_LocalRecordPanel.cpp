// The playback page's local side: the tab's search condition, the search
// of the client's own folders, the rows of the list and saving from it.
#include "DeviceTree.h"
#include "DownloadProgressDialog.h"
#include "FakeSources.h"
#include "LocalFileSaver.h"
#include "LocalFileSearch.h"
#include "LocalInfoWidget.h"
#include "LocalRecordPanel.h"
#include "LocalSearchFeed.h"
#include "LocalTableWidget.h"
#include "LocalVideoWidget.h"
#include "PushButton.h"
#include "RecordSearchCond.h"
#include "WorkThread.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>

namespace {

// Stands in for the current time wherever a test needs one. at() takes its date from here and the
// tab's clock returns it, so results don't depend on the day the tests run.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 30));

// Creates the file and its parent folders, filled with the given number of bytes, and returns the
// path so that a call can stand inside another expression. Without a valid time the file keeps the
// moment it was written.
QString touch(const QString &path, const QDateTime &modified = QDateTime(), int bytes = 1)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QByteArray(bytes, 'x'));
    // QFile buffers writes. Left to the close, the data would reach the disk after setFileTime and
    // move the modification time to now again.
    f.flush();
    if (modified.isValid())
        f.setFileTime(modified, QFileDevice::FileModificationTime);
    return path;
}

// Builds the condition a search gets. The media choice goes into flagB, and the times become whole
// seconds, so a fraction of a second in a bound is lost. The channel is one above the number in
// file names: channel 2 finds files that start with "12_1_".
RecordSearchCond cond(int device, int channel, int media, const QDateTime &begin, const QDateTime &end)
{
    RecordSearchCond c;
    c.deviceId = device;
    c.channel = channel;
    c.flagB = media;
    c.beginTime = quint32(begin.toSecsSinceEpoch());
    c.endTime = quint32(end.toSecsSinceEpoch());
    return c;
}

// A time on the day of kNow; rows for other days add or subtract days from it.
QDateTime at(int h, int m = 0, int s = 0)
{
    return QDateTime(kNow.date(), QTime(h, m, s));
}

// When each file was written, by "<folder>/<name>"; the time in a name is
// when its recording began, which the search does not go by.
LocalFileSearch::FileTime writtenAt(const QHash<QString, QDateTime> &times)
{
    // The map is copied into the lambda, so the function stays usable after the caller's map is
    // gone. Only the last folder's name goes into the key, which leaves out the random temporary
    // root. A file missing from the map gets an invalid time.
    return [times](const QFileInfo &f) { return times.value(f.dir().dirName() + QLatin1Char('/') + f.fileName()); };
}

} // namespace

// Drives the real widgets against a fake device directory and temporary folders. Message boxes
// don't open here: init() installs a hook that records each text in messages and answers Ok, so a
// test checks what the operator would be told by comparing that list. Searches and copies finish
// after the call that starts them, which is why tests wait on isFilling() or isCopying() before
// reading results.
class tst_LocalRecordPanel : public QObject
{
    Q_OBJECT
    FakeDirectory directory;
    QTemporaryDir dir;
    // Texts of the boxes shown since init(), oldest first. Qt Test calls init() before each data
    // row too, so rows don't see each other's messages.
    QStringList messages;
    LocalFileSearch::Folders folders;

private slots:
    void initTestCase()
    {
        // The metatypes must be known before a condition or tree node travels in a QVariant or
        // through a signal spy.
        TreeNodeData::registerMetaTypes();
        RecordSearchCond::registerMetaTypes();
        directory.addDevice(12, QStringLiteral("Gate"), 4, 0, 0, 1, 1);
        // Only channels 1 and 2 of device 12 have names. A file of another channel therefore has
        // no channel name to show, which rowsOfTheList() relies on.
        directory.addGroup(1, QStringLiteral("Site"),
                           {FakeDirectory::channel(12, 1, QStringLiteral("Gate 1")),
                            FakeDirectory::channel(12, 2, QStringLiteral("Gate 2"))});
        DeviceDirectorySource::setInstance(&directory);
        folders.capture = dir.filePath(QStringLiteral("capture"));
        folders.video = dir.filePath(QStringLiteral("video"));
        folders.download = dir.filePath(QStringLiteral("download"));
    }
    // The directory is a member of this object, so the global pointer has to be dropped before the
    // object goes.
    void cleanupTestCase() { DeviceDirectorySource::setInstance(nullptr); }
    void init()
    {
        messages.clear();
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return int(ZMessageBox::Ok);
        });
    }
    // Runs after a failed test as well, where a check has returned early. The hooks hold
    // references to this object or to a test's locals and must not outlive them.
    void cleanup()
    {
        ZMessageBox::setAnswerHook(nullptr);
        LocalFileSaver::setAskHook(nullptr);
    }

    // An empty message means the search is expected to go out with the given media; otherwise the
    // text is the refusal and the media column isn't looked at. The last row spans from October to
    // March, to show that a long range is accepted.
    void tabCondition_data()
    {
        QTest::addColumn<int>("node");   // -1 none, else the node type chosen
        QTest::addColumn<QDateTime>("begin");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("media");
        QTest::newRow("no channel") << -1 << at(0) << at(23) << false << "Select channel,please!" << 0;
        QTest::newRow("a group") << int(TreeNodeData::Group) << at(0) << at(23) << false
                                 << "Select channel,please!" << 0;
        QTest::newRow("start equal to end") << int(TreeNodeData::VideoChannel) << at(8) << at(8) << false
                                            << "End time must be greater than start time!" << 0;
        QTest::newRow("end before start") << int(TreeNodeData::VideoChannel) << at(9) << at(8) << false
                                          << "End time must be greater than start time!" << 0;
        QTest::newRow("videos") << int(TreeNodeData::VideoChannel) << at(0) << at(23) << false << "" << 1;
        QTest::newRow("picture mode") << int(TreeNodeData::VideoChannel) << at(0) << at(23) << true << "" << 2;
        QTest::newRow("months long") << int(TreeNodeData::VideoChannel) << at(0).addMonths(-5) << at(23) << false
                                     << "" << 1;
    }
    // Each row sets up the tab, presses search and expects exactly one of two outcomes: one
    // message and no signal, or one signal and no message.
    void tabCondition()
    {
        QFETCH(int, node);
        QFETCH(QDateTime, begin);
        QFETCH(QDateTime, end);
        QFETCH(bool, pictures);
        QFETCH(QString, message);
        QFETCH(int, media);
        LocalVideoWidget tab;
        tab.setClock([] { return kNow; });
        // Every check starts from the panel's start state.
        QSignalSpy videoMode(&tab, &LocalVideoWidget::signalShowVideoModel);
        // Has to come before the row's own values are set, since it puts the time fields back to
        // the whole day of the clock and the choice back to video.
        tab.resetPanel();
        QCOMPARE(videoMode.count(), 1);
        QVERIFY(tab.videoRadio()->isChecked());
        QCOMPARE(tab.beginEdit()->dateTime(), at(0));
        QCOMPARE(tab.endEdit()->dateTime(), at(23, 59, 59));
        QVERIFY(!tab.downButton()->isEnabled());
        // For -1 neither branch runs and the tree is left without a chosen node. A group can be
        // chosen but has no channel, so it must be refused in the same way.
        if (node == TreeNodeData::VideoChannel)
            tab.orgTree()->setCurrentChannel(1, 12, 2, TreeNodeData::VideoChannel);
        else if (node == TreeNodeData::Group)
            tab.orgTree()->setCurrentItem(tab.orgTree()->topLevelItem(0));
        tab.beginEdit()->setDateTime(begin);
        tab.endEdit()->setDateTime(end);
        if (pictures)
            tab.pictureRadio()->click();
        QCOMPARE(tab.pictureModeValue(), pictures ? 1000 : 0);
        QSignalSpy searched(&tab, &LocalVideoWidget::onSignalSearchRecord);
        tab.searchButton()->click();
        QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(searched.count(), message.isEmpty() ? 1 : 0);
        if (!message.isEmpty())
            return;
        // The signal carries the condition as a variant, the same form
        // LocalInfoWidget::searchLocalFiles() takes.
        const RecordSearchCond c = RecordSearchCond::fromVariant(searched.at(0).at(0));
        QCOMPARE(c.deviceId, 12);
        QCOMPARE(c.channel, 2);
        QCOMPARE(c.flagB, media);
        QCOMPARE(c.flagA, 1);
        QCOMPARE(c.searchKind, int(RecordSearchCond::PerChannel));
        QCOMPARE(qint64(c.beginTime), begin.toSecsSinceEpoch());
        QCOMPARE(qint64(c.endTime), end.toSecsSinceEpoch());
    }

    // The expected lists are in order, not just sets: the video folder comes before the download
    // folder, and within a folder the names decide. "12_1_clip.dav", written at 8:15, thus follows
    // the file written at 23:59:59.
    void localSearch_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("media");
        QTest::addColumn<QDateTime>("begin");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QStringList>("found");
        const QStringList dayVideos{"video/12_1_20260310080000.dav", "video/12_1_20260310235959.DAV",
                                    "video/12_1_clip.dav", "download/12_1_20260301090000_20260301091000.dav"};
        // The underscore after the number matters: "12_1_" must not match "12_10_" or "12_11_",
        // which are channels 11 and 12, nor "121_", which is another device.
        QTest::newRow("channel 2, not 11 to 19") << 2 << 1 << at(0) << at(23, 59, 59) << dayVideos;
        // The first file was written at 8:10:00, exactly the begin bound, and the clip at 8:15.
        QTest::newRow("begin bound included") << 2 << 1 << at(8, 10) << at(8, 30)
                                              << QStringList{"video/12_1_20260310080000.dav", "video/12_1_clip.dav"};
        // The file was written at 23:59:59.500 while the end bound holds 23:59:59. Comparing
        // milliseconds would lose it, so the half second has to be ignored.
        QTest::newRow("end bound included to the second") << 2 << 1 << at(23) << at(23, 59, 59)
                                                          << QStringList{"video/12_1_20260310235959.DAV"};
        // The suffix is matched in either case, and the .dav file in the capture folder stays out
        // although its time fits.
        QTest::newRow("pictures") << 2 << 2 << at(0) << at(23, 59, 59)
                                  << QStringList{"capture/12_1_20260310100000.JPG", "capture/12_1_20260310110000.png"};
        QTest::newRow("other media") << 2 << 3 << at(0) << at(23, 59, 59) << QStringList();
        // The name says 23:30 on 10 March, but the file was finished at 00:00:30 on the 11th, so
        // it belongs to a search of the 11th.
        QTest::newRow("recorded before midnight, written after") << 2 << 1 << at(0).addDays(1) << at(23).addDays(1)
                                                                 << QStringList{"video/12_1_20260310233000.dav"};
        // Nine days back is 1 March, the date in the clip's name. It was written on 10 March at
        // 9:30, so it turns up in the search of that day instead.
        QTest::newRow("the day a downloaded clip was recorded") << 2 << 1 << at(0).addDays(-9)
                                                                << at(23, 59, 59).addDays(-9) << QStringList();
        QTest::newRow("nothing that day") << 2 << 1 << at(0).addDays(2) << at(23).addDays(2) << QStringList();
        QTest::newRow("channel 11") << 11 << 1 << at(0) << at(23, 59, 59)
                                    << QStringList{"video/12_10_20260310080000.dav"};
    }
    // Runs the same condition through find(), which returns the whole result, and through scan(),
    // which hands it out in slices, and expects the same files in the same order from both.
    void localSearch()
    {
        QFETCH(int, channel);
        QFETCH(int, media);
        QFETCH(QDateTime, begin);
        QFETCH(QDateTime, end);
        QFETCH(QStringList, found);
        QTemporaryDir root;
        LocalFileSearch::Folders f{root.filePath(QStringLiteral("capture")), root.filePath(QStringLiteral("video")),
                                   root.filePath(QStringLiteral("download"))};
        // Holds the files to create and their times together. Most of the entries are near misses:
        // a neighbouring channel, another device, a picture among the videos or a video among the
        // pictures.
        const QHash<QString, QDateTime> written{
            {"video/12_1_20260310080000.dav", at(8, 10)},
            {"video/12_1_20260310235959.DAV", at(23, 59, 59).addMSecs(500)},
            {"video/12_1_20260310233000.dav", at(0, 0, 30).addDays(1)},
            {"video/12_10_20260310080000.dav", at(8, 10)},
            {"video/12_11_20260310080000.dav", at(8, 10)},
            {"video/12_1_20260310080000.jpg", at(8, 10)},
            {"video/121_20260310080000.dav", at(8, 10)},
            // A saved copy without a time in its name.
            {"video/12_1_clip.dav", at(8, 15)},
            // A clip of 1 March downloaded today.
            {"download/12_1_20260301090000_20260301091000.dav", at(9, 30)},
            {"capture/12_1_20260310100000.JPG", at(10)},
            {"capture/12_1_20260310110000.png", at(11)},
            {"capture/12_1_20260310120000.dav", at(12)},
            {"elsewhere/12_1_20260310070000.dav", at(7)},
            {"video/12_1_20260310070000.dav", at(7)}};
        // QHash has no fixed iteration order, so the files are created in an arbitrary one and the
        // order of the result has to come from the search. The skipped name is made as a link
        // below; its time of 7:00 lies within the day, so only its being a link can keep it out.
        for (auto it = written.begin(); it != written.end(); ++it)
            if (it.key() != QLatin1String("video/12_1_20260310070000.dav"))
                touch(root.filePath(it.key()));
        // A link into another folder is not listed.
        QFile::link(root.filePath(QStringLiteral("elsewhere/12_1_20260310070000.dav")),
                    root.filePath(QStringLiteral("video/12_1_20260310070000.dav")));
        QStringList relative;
        for (const QString &path : LocalFileSearch::find(cond(12, channel, media, begin, end), f, writtenAt(written))) {
            // Paths are handed out with forward slashes on every platform.
            QVERIFY(!path.contains(QLatin1Char('\\')));
            relative << QDir(root.path()).relativeFilePath(path);
        }
        QCOMPARE(relative, found);
        // Handed on a row at a time, across both video folders: the same
        // rows in the same order.
        QStringList sliced;
        QList<int> sizes;
        LocalFileSearch::Scan how;
        how.fileTime = writtenAt(written);
        how.sliceRows = 1;
        // Runs once per slice. Only the first path is taken, so a slice with more rows would show
        // up in sizes as well as in the missing names.
        how.deliver = [&](const LocalFileList &slice) {
            sizes << slice.size();
            sliced << QDir(root.path()).relativeFilePath(slice.path(0));
        };
        LocalFileSearch::scan(cond(12, channel, media, begin, end), f, how);
        QCOMPARE(sliced, found);
        // One entry of 1 per file found. Where nothing is found the list is empty, which means
        // deliver must not be called with an empty slice.
        QCOMPARE(sizes, QVector<int>(found.size(), 1).toList());
    }

    // Folders that don't exist are no error: the search just finds nothing, and the list tells the
    // operator so once the search has ended.
    void missingFoldersFindNothing()
    {
        LocalFileSearch::Folders f{dir.filePath(QStringLiteral("none1")), dir.filePath(QStringLiteral("none2")),
                                   QString()};
        QVERIFY(LocalFileSearch::find(cond(12, 2, 1, at(0), at(23)), f).isEmpty());
        LocalInfoWidget list;
        list.setFolders(f);
        list.searchLocalFiles(cond(12, 2, 1, at(0), at(23)).toVariant());
        // Checked right after the call: the outcome arrives later through the event loop, even
        // when there is nothing to find.
        QVERIFY(list.isFilling());
        QTRY_VERIFY(!list.isFilling());
        QCOMPARE(messages, QStringList{"No find any local file!!!"});
        QCOMPARE(list.table()->rowCount(), 0);
    }

    // Follows three files into their rows: a known channel's video, a picture of a channel the
    // directory doesn't name, and a file whose name gives neither time nor channel.
    void rowsOfTheList()
    {
        QTemporaryDir root;
        const QString video = touch(root.filePath(QStringLiteral("12_1_20260310080000.DAV")), QDateTime(), 4096);
        const QString picture = touch(root.filePath(QStringLiteral("12_2_20260310090000.jpg")), QDateTime(), 100);
        const QString bare = touch(root.filePath(QStringLiteral("clip.dav")));
        LocalInfoWidget list;
        QSignalSpy filled(&list, &LocalInfoWidget::listFilled);
        // Three rows fit into the first batch, so listFilled comes before the call returns and no
        // waiting is needed.
        list.setFileList({video, picture, bare});
        QCOMPARE(filled.count(), 1);
        LocalTableWidget *t = list.table();
        QCOMPARE(t->rowCount(), 3);
        auto cell = [t](int row, int column) { return t->text(row, column); };
        QCOMPARE(cell(0, 0), QStringLiteral("1"));
        // Taken from the name; the file itself was written just now.
        QCOMPARE(cell(0, 1), QStringLiteral("2026-03-10 08:00:00"));
        QCOMPARE(cell(0, 2), QStringLiteral("Video"));
        // The number in the name counts from 0, so "12_1_" is channel 2 of device 12.
        QCOMPARE(cell(0, 3), QStringLiteral("Gate 2"));
        QCOMPARE(cell(0, 4), QStringLiteral("12_1_20260310080000"));
        // The size in whole kilobytes: 4096 bytes give 4, and the picture's 100 bytes give 0
        // rather than being rounded up.
        QCOMPARE(cell(0, 5), QStringLiteral("4"));
        QCOMPARE(cell(1, 2), QStringLiteral("Picture"));
        // "12_2_" is channel 3, which the directory doesn't have. The row is still listed, with an
        // empty name.
        QCOMPARE(cell(1, 3), QString());
        QCOMPARE(cell(1, 5), QStringLiteral("0"));
        QCOMPARE(cell(2, 1), QString());
        // Filling the list chooses no row, so there is no path until a cell becomes current. Any
        // column of the row will do.
        QCOMPARE(list.selectedFilePath(), QString());
        t->setCurrentCell(1, 3);
        QCOMPARE(list.selectedFilePath(), picture);
        QSignalSpy show(&list, &LocalInfoWidget::signalShowSelectFileInfo);
        emit t->cellDoubleClicked(1, 3);
        QCOMPARE(show.count(), 1);
        QCOMPARE(show.at(0).at(0).toString(), picture);
        list.clearList();
        QCOMPARE(t->rowCount(), 0);
    }

    // Rows are added a batch at a time so that the window stays usable. The first batch is in
    // place when setFileList() returns, the others follow from the event loop, and listFilled
    // comes after the last.
    void longListsFillInTurns()
    {
        QStringList paths;
        // Two full batches and seven rows more, so the last turn is a partial one. The files don't
        // exist: a row is made from the path alone.
        for (int i = 0; i < LocalInfoWidget::RowBatch * 2 + 7; ++i)
            paths << QStringLiteral("/nowhere/12_1_20260310%1.jpg").arg(i % 10000, 6, 10, QLatin1Char('0'));
        LocalInfoWidget list;
        QSignalSpy filled(&list, &LocalInfoWidget::listFilled);
        list.setFileList(paths);
        QCOMPARE(list.table()->rowCount(), int(LocalInfoWidget::RowBatch));
        QVERIFY(list.isFilling());
        QVERIFY(filled.wait(30000));
        QCOMPARE(list.table()->rowCount(), paths.size());
        QCOMPARE(list.table()->text(paths.size() - 1, 0), QString::number(paths.size()));
        // A new list replaces one still filling.
        list.setFileList(paths);
        // Called while the first list still has batches to come; those must not be added to the
        // new three rows.
        list.setFileList(paths.mid(0, 3));
        QCOMPARE(list.table()->rowCount(), 3);
        QVERIFY(!list.isFilling());
        // The rows of the long list are gone, not reused.
        QCOMPARE(list.table()->text(2, LocalTableWidget::IndexColumn), QStringLiteral("3"));
        QCOMPARE(list.table()->text(2, LocalTableWidget::NameColumn), QFileInfo(paths.at(2)).completeBaseName());
        // Row 3 is just past the end. A null text, not merely an empty one, shows that nothing of
        // the long list is kept behind the row count.
        QVERIFY(list.table()->text(3, LocalTableWidget::IndexColumn).isNull());
        list.clearList();
        QCOMPARE(list.table()->rowCount(), 0);
        QVERIFY(list.table()->text(0, LocalTableWidget::IndexColumn).isNull());
    }

    // Starts searches that are replaced, cleared or destroyed before they finish, and checks that
    // only those left to finish fill the list or emit listFilled.
    void onlyTheLastSearchFills()
    {
        QTemporaryDir root;
        LocalFileSearch::Folders f{root.filePath(QStringLiteral("capture")), root.filePath(QStringLiteral("video")),
                                   root.filePath(QStringLiteral("download"))};
        touch(root.filePath(QStringLiteral("video/12_1_20260310080000.dav")));
        touch(root.filePath(QStringLiteral("capture/12_1_20260310080000.jpg")));
        touch(root.filePath(QStringLiteral("capture/12_1_20260310090000.jpg")));
        LocalInfoWidget list;
        list.setFolders(f);
        // Puts the files inside the searched day; their real time is that of the test run.
        list.setFileTime([](const QFileInfo &) { return at(8, 10); });
        QSignalSpy filled(&list, &LocalInfoWidget::listFilled);
        list.searchLocalFiles(cond(12, 2, 1, at(0), at(23)).toVariant());
        // The first search would find one recording, this one finds two pictures. One listFilled
        // and two rows show that the results weren't mixed.
        list.searchLocalFiles(cond(12, 2, 2, at(0), at(23)).toVariant());
        QTRY_VERIFY(!list.isFilling());
        QCOMPARE(filled.count(), 1);
        QCOMPARE(list.table()->rowCount(), 2);
        // Cleared while it runs: the search no longer counts.
        list.searchLocalFiles(cond(12, 2, 1, at(0), at(23)).toVariant());
        // Ends the filling state at once, without waiting for the search to notice.
        list.clearList();
        QVERIFY(!list.isFilling());
        QCOMPARE(list.table()->rowCount(), 0);
        list.searchLocalFiles(cond(12, 2, 2, at(0), at(23)).toVariant());
        QTRY_VERIFY(!list.isFilling());
        // Two for the searches that ran to their end; the cleared one in between added none.
        QCOMPARE(filled.count(), 2);
        QCOMPARE(list.table()->rowCount(), 2);
        // Destroyed while one runs: nothing is left behind.
        auto *gone = new LocalInfoWidget;
        gone->setFolders(f);
        gone->searchLocalFiles(cond(12, 2, 2, at(0), at(23)).toVariant());
        delete gone;
        QVERIFY(messages.isEmpty());
    }

    // Holds the worker at chosen files with two semaphores, so that a slice is known to be waiting
    // when the second search starts, rather than depending on timing.
    void aReplacedSearchShowsNothingMore()
    {
        // The first search lists recordings two a slice and is held on its
        // third file, then on its fifth, when its second slice is found but
        // not yet shown: the second search begins there.
        QTemporaryDir root;
        LocalFileSearch::Folders f{root.filePath(QStringLiteral("capture")), root.filePath(QStringLiteral("video")),
                                   root.filePath(QStringLiteral("download"))};
        for (int i = 0; i < 6; ++i)
            touch(root.filePath(QStringLiteral("video/12_1_2026031008000%1.dav").arg(i)));
        touch(root.filePath(QStringLiteral("capture/12_1_20260310080000.jpg")));
        touch(root.filePath(QStringLiteral("capture/12_1_20260310090000.jpg")));
        // held tells the test that the search has reached a stop, release lets it go on. The time
        // function refers to both and to the counter, so they are declared before the list and
        // outlive it.
        QSemaphore held, release;
        std::atomic<int> videosAsked{0};
        LocalInfoWidget list;
        list.setFolders(f);
        list.feed()->setSliceRows(2);
        list.setFileTime([&](const QFileInfo &file) {
            // Only recordings are counted. The second search asks for pictures, gets 0 here and is
            // never held.
            const int asked = file.suffix() == QLatin1String("dav") ? ++videosAsked : 0;
            if (asked == 3 || asked == 5) {
                held.release();
                release.acquire();
            }
            return at(8, 10);
        });
        QSignalSpy filled(&list, &LocalInfoWidget::listFilled);
        list.searchLocalFiles(cond(12, 2, 1, at(0), at(23)).toVariant());
        QVERIFY(held.tryAcquire(1, 30000));
        // With the search held on file 3, files 1 and 2 make the first full slice. It is shown
        // while the search is still running.
        QTRY_COMPARE(list.table()->rowCount(), 2);
        QVERIFY(list.isFilling());
        release.release();
        // Waiting on a semaphore doesn't run the event loop, so the slice with files 3 and 4 has
        // been found but can't have reached the table yet.
        QVERIFY(held.tryAcquire(1, 30000));
        list.searchLocalFiles(cond(12, 2, 2, at(0), at(23)).toVariant());
        // Only after the second search has begun. Without this the first one would stay blocked on
        // its fifth file.
        release.release();
        QTRY_VERIFY(!list.isFilling());
        // Whatever the first search still finds goes nowhere.
        QTest::qWait(100);
        QCOMPARE(list.table()->rowCount(), 2);
        for (int row = 0; row < 2; ++row)
            QCOMPARE(list.table()->text(row, LocalTableWidget::TypeColumn), QStringLiteral("Picture"));
        QCOMPARE(list.table()->text(1, LocalTableWidget::IndexColumn), QStringLiteral("2"));
        QCOMPARE(filled.count(), 1);
        // The signal carries the number of rows, here the two pictures without the recordings
        // shown earlier.
        QCOMPARE(filled.at(0).at(0).toInt(), 2);
        QVERIFY(messages.isEmpty());
    }

    // The outer columns get a tenth of the width and the four inner ones a fifth, each rounded
    // down. At 999 they add up to 994, so a few pixels stay unused.
    void columnWidths()
    {
        QCOMPARE(LocalTableWidget::columnWidths(1000), (QList<int>{100, 200, 200, 200, 200, 100}));
        QCOMPARE(LocalTableWidget::columnWidths(999), (QList<int>{99, 199, 199, 199, 199, 99}));
    }

    // Goes through the answers to a save in turn: no row chosen, a file that is gone, and a copy
    // that succeeds.
    void savingFromTheList()
    {
        QTemporaryDir root;
        const QString video = touch(root.filePath(QStringLiteral("video/12_1_20260310080000.DAV")), QDateTime(), 64);
        LocalInfoWidget list;
        list.saveDialog()->thread()->setBlockPause(0);
        list.onSlotSaveRecord();
        QCOMPARE(messages, QStringList{"Select a record,please!"});
        // The second file was never created. It is listed all the same, and its absence is noticed
        // only when it is to be saved.
        list.setFileList({video, root.filePath(QStringLiteral("video/12_1_gone.dav"))});
        list.table()->setCurrentCell(1, 0);
        list.onSlotSaveRecord();
        QCOMPARE(messages.last(), QStringLiteral("File is not exists!"));
        QString caption;
        // Answers in place of the file dialog with the path the operator would pick. It keeps
        // references to this test's locals until cleanup() removes it.
        LocalFileSaver::setAskHook([&](QWidget *, const QString &c, const QString &, const QString &) {
            caption = c;
            return root.filePath(QStringLiteral("out/clip.dav"));
        });
        QDir(root.path()).mkpath(QStringLiteral("out"));
        list.table()->setCurrentCell(0, 0);
        list.onSlotSaveRecord();
        QCOMPARE(caption, QStringLiteral("Save video"));
        // The copy goes on after onSlotSaveRecord() has returned.
        QTRY_VERIFY(!list.saveDialog()->isCopying());
        // "clip.dav" was asked for and "12_1_clip.dav" is written. A missing file would report
        // size 0, so the size check covers existence too.
        QCOMPARE(QFileInfo(root.filePath(QStringLiteral("out/12_1_clip.dav"))).size(), qint64(64));
        // Still the two refusals from above: a successful save shows no message.
        QCOMPARE(messages.size(), 2);
    }

    void theSaveDialogSaysWhatTheCopyIsCalled()
    {
        // The operator's name gets the channel's prefix, so that a search of
        // the channel finds the copy: the dialog says so where the name goes.
        QTemporaryDir root;
        const QString video = touch(root.filePath(QStringLiteral("video/12_1_20260310080000.dav")), QDateTime(), 64);
        QDir(root.path()).mkpath(QStringLiteral("out"));
        LocalInfoWidget list;
        list.saveDialog()->thread()->setBlockPause(0);
        list.setFileList({video});
        list.table()->setCurrentCell(0, 0);
        QString label;
        QTimer answer;
        answer.setInterval(10);
        // onSlotSaveRecord() doesn't return while its dialog is open, so the answer must come from
        // inside the dialog's event loop. The timer is started beforehand and tries again every 10
        // ms until the dialog is there.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped first, so that a further tick can't answer the dialog a second time.
            answer.stop();
            label = dialog->labelText(QFileDialog::FileName);
            dialog->selectFile(root.filePath(QStringLiteral("out/gate-cam1-0933.dav")));
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();   // the dialog's own "Save"
        });
        answer.start();
        list.onSlotSaveRecord();
        QCOMPARE(label, QStringLiteral("File name (saved with \"12_1_\" in front):"));
        QTRY_VERIFY(!list.saveDialog()->isCopying());
        QCOMPARE(QFileInfo(root.filePath(QStringLiteral("out/12_1_gate-cam1-0933.dav"))).size(), qint64(64));
        QVERIFY(messages.isEmpty());
    }

    // Checks the panel's connections from the outside: its mode follows the tab, its selected file
    // follows the list, and the tab's save button reaches the list.
    void panelTiesTabAndList()
    {
        QWidget host;
        // Owned by the host widget and deleted with it.
        auto *panel = new LocalRecordPanel(&host);
        QCOMPARE(panel->mode(), 0);
        panel->tab()->pictureRadio()->click();
        QCOMPARE(panel->mode(), 1000);
        panel->resetSearchFields();
        QCOMPARE(panel->mode(), 0);
        panel->list()->setFileList({touch(dir.filePath(QStringLiteral("12_1_20260310080000.dav")))});
        panel->list()->table()->setCurrentCell(0, 0);
        QCOMPARE(panel->selectedFile(), dir.filePath(QStringLiteral("12_1_20260310080000.dav")));
        panel->clearList();
        QCOMPARE(panel->selectedFile(), QString());
        QSignalSpy save(panel->tab(), &LocalVideoWidget::onSignalSaveRecord);
        panel->tab()->saveButton()->click();
        QCOMPARE(save.count(), 1);
        // The text comes from the list's save with no row chosen, which shows that the tab's
        // signal arrived there.
        QCOMPARE(messages, QStringList{"Select a record,please!"});
    }
};

QTEST_MAIN(tst_LocalRecordPanel)
#include "tst_LocalRecordPanel.moc"
