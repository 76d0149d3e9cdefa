// The two pages of the download window over the queue and a plain port:
// the downloading rows and their total, the finished rows with play, open
// and clear.
#include "DesktopOpener.h"
#include "DownOperatorWidget.h"
#include "DownloadDetailWidget.h"
#include "DownloadFinishedWidget.h"
#include "DownloadListTable.h"
#include "DownloadQueue.h"
#include "DownloadRecords.h"
#include "FakeDownloadPort.h"
#include "FinishedOperatorWidget.h"
#include "MarkingTranslator.h"
#include "PlayFileVideoWidget.h"
#include "PushButton.h"
#include "Utf8Text.h"
#include "VideoDisplayWidget.h"
#include "VideoDownloadWidget.h"
#include "WindowDrag.h"
#include "ZMessageBox.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a ten-minute recording of device 1 that begins on the hour. Calling it again with the
// same arguments gives the same device, channel and range, which is how the tests address a task
// that is already queued.
TaskDownInfo task(int id, int channel, int hour)
{
    TaskDownInfo t;
    t.taskId = id;
    t.devId = 1;
    t.channel = channel;
    t.start = QDateTime(QDate(2026, 3, 10), QTime(hour, 0));
    t.stop = t.start.addSecs(600);
    return t;
}

// Answers for the range of t. The notice carries no task id, so the queue has to find its row by
// device, channel and range; a task(1, 1, 9) built anew therefore still hits the first row.
DownloadNotice progress(const TaskDownInfo &t, int percent)
{
    DownloadNotice n;
    n.code = DownloadNotice::Progress;
    n.deviceId = t.devId;
    n.channel = t.channel;
    n.start = t.start;
    n.stop = t.stop;
    n.percent = percent;
    return n;
}

// A stored row as the finished page reads it from the port. The id is left unset, and pos doubles
// as the start second, so rows with different percentages also differ in their start.
DownloadDBInfo row(const QString &name, int pos, int device = 1)
{
    DownloadDBInfo r;
    Utf8Text::copy(r.name, name);
    Utf8Text::copy(r.time, QStringLiteral("2026-03-10 10:00:00"));
    r.pos = pos;
    r.devid = device;
    r.chanid = 2;
    r.start = pos;
    return r;
}

QString cellText(QTableWidget *table, int r, int c)
{
    // The cast gives null when the cell holds no label, so such a cell reads as an empty text and
    // the comparison fails without a crash.
    auto *label = qobject_cast<QLabel *>(table->cellWidget(r, c));
    return label ? label->text() : QString();
}

} // namespace

// A test function, and each data row of one, begins with a new port and empty lists. The hooks for
// message boxes and the desktop are static, not part of this object, so init() sets them and
// cleanup() takes them back.
class tst_DownloadLists : public QObject
{
    Q_OBJECT
    std::shared_ptr<FakeDownloadPort> port;
    // Serves as the port's download folder for the whole run, so files made by one test can still
    // be there in the next.
    QTemporaryDir dir;
    QStringList messages;
    QList<QUrl> opened;

    // Creates the file a stored row of this name stands for: the folder, the name and ".dav". The
    // data is written out when f closes at the end of the scope, so the file is complete once the
    // caller has the path.
    QString touch(const QString &name)
    {
        QFile f(QDir(dir.path()).filePath(name + ".dav"));
        f.open(QIODevice::WriteOnly);
        f.write("SIMREC1");
        return f.fileName();
    }

private slots:
    // Runs once before the tests. Qt needs the registered type to carry TaskDownInfo as an
    // argument through a queued signal.
    void initTestCase() { qRegisterMetaType<TaskDownInfo>("TaskDownInfo"); }
    void init()
    {
        port = std::make_shared<FakeDownloadPort>();
        port->folder = dir.path();
        messages.clear();
        opened.clear();
        // Answers a message box with Ok in place of a user and notes its text, so that a test can
        // check the complaint.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return int(ZMessageBox::Ok);
        });
        DesktopOpener::setHook([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void cleanup()
    {
        // Both hooks capture this, so they must be gone before the test object is.
        ZMessageBox::setAnswerHook(nullptr);
        DesktopOpener::setHook(nullptr);
    }

    // ---- downloading -----------------------------------------------------------

    void totalPercent_data()
    {
        QTest::addColumn<QList<int>>("percents");
        QTest::addColumn<int>("total");
        // An empty list has no average; the total is then defined as 0.
        QTest::newRow("none") << QList<int>() << 0;
        QTest::newRow("100, 50, 0") << QList<int>{100, 50, 0} << 50;
        // (1 + 0) / 2 is 0.5 and rounds up to 1; whole-number division would give 0.
        QTest::newRow("rounds") << QList<int>{1, 0} << 1;
        QTest::newRow("one running") << QList<int>{33} << 33;
    }
    void totalPercent()
    {
        QFETCH(QList<int>, percents);
        QFETCH(int, total);
        QCOMPARE(DownloadDetailWidget::totalPercent(percents), total);
    }

    // The three tasks are on three different channels because a channel runs one download at a
    // time; on a shared channel the start-all button would leave rows waiting.
    void rowsFollowTheQueue()
    {
        DownloadQueue queue(port);
        DownloadDetailWidget page(&queue);
        for (int i = 1; i <= 3; ++i)
            queue.add(task(i, i, 9));
        QCOMPARE(page.table()->rowCount(), 3);
        // The name counts channels from 0, so channel 1 reads "_0_", and its end is the start plus
        // 600 seconds, 09:10.
        QCOMPARE(cellText(page.table(), 0, 1), QStringLiteral("1_0_20260310090000_20260310091000"));
        page.startAllButton()->click();
        for (int r = 0; r < 3; ++r)
            QVERIFY(page.strip(r)->showsPause());
        queue.handleNotice(progress(task(1, 1, 9), 50));
        QCOMPARE(page.bar(0)->value(), 50);
        // (50 + 0 + 0) / 3 is 16.67, shown as 17.
        QCOMPARE(page.totalBar()->value(), 17);
        // A stop answer for one row changes only that row.
        page.strip(1)->pauseButton()->click();
        DownloadNotice stopped = progress(task(2, 2, 9), 0);
        stopped.code = DownloadNotice::Stopped;
        queue.handleNotice(stopped);
        QVERIFY(page.strip(0)->showsPause());
        QVERIFY(!page.strip(1)->showsPause());
        QVERIFY(page.strip(2)->showsPause());
        // Completion removes the row.
        queue.handleNotice(progress(task(1, 1, 9), 100));
        QCOMPARE(page.table()->rowCount(), 2);
        // The finished task takes its share of the total with it: the two rows left stand at 0, so
        // the bar falls back from 17 to 0.
        QCOMPARE(page.totalBar()->value(), 0);
    }

    void cancelAndOpenFromARow()
    {
        DownloadQueue queue(port);
        DownloadDetailWidget page(&queue);
        queue.add(task(1, 1, 9));
        queue.add(task(2, 1, 10));
        page.strip(1)->openButton()->click();
        // The row opens the download folder, not a file; task 2 has not been started yet.
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
        page.strip(0)->cancelButton()->click();
        QTRY_COMPARE(page.table()->rowCount(), 1);
        // The strips follow the rows: after the removal, row 0 belongs to task 2.
        QCOMPARE(page.strip(0)->task().taskId, 2);
        // The cancelled task's end lets the next one start, cancel all none.
        QCOMPARE(port->count("start"), 1);
        page.cancelAllButton()->click();
        QCOMPARE(page.table()->rowCount(), 0);
        QCOMPARE(port->count("start"), 1);
    }

    // ---- finished ---------------------------------------------------------------

    void finishedLabels_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Break off";
        QTest::newRow("57") << 57 << "Break off";
        QTest::newRow("100") << 100 << "Downloaded";
        // Just the exact value 100 counts as downloaded; 101 is treated as broken off like a value
        // below 100.
        QTest::newRow("101") << 101 << "Break off";
    }
    void finishedLabels()
    {
        QFETCH(int, pos);
        QFETCH(QString, text);
        port->stored << row(QStringLiteral("a"), pos);
        // The page shows the stored rows as soon as it is built, so they have to be in the port
        // before. The port is lent as a plain pointer and must outlive the page.
        DownloadFinishedWidget page(port.get());
        QCOMPARE(page.table()->rowCount(), 1);
        QCOMPARE(cellText(page.table(), 0, 3), text);
        QCOMPARE(cellText(page.table(), 0, 1), QStringLiteral("Cam 2"));
        QCOMPARE(page.countLabel()->text(), QStringLiteral("downloaded 1"));
    }

    void aMissingChannelIsNamed()
    {
        // The channel is 2 as in the test above; device 9 alone turns "Cam 2" into the message.
        port->stored << row(QStringLiteral("a"), 100, 9);
        DownloadFinishedWidget page(port.get());
        QCOMPARE(cellText(page.table(), 0, 1), QStringLiteral("channel not exists!"));
    }

    void clearRemovesRowAndFile()
    {
        const QString file = touch(QStringLiteral("1_1_a_b"));
        port->stored << row(QStringLiteral("1_1_a_b"), 100) << row(QStringLiteral("1_1_c_d"), 40);
        // row() sets no id, so the two rows get different ones here to be told apart when one is
        // cleared.
        port->stored[0].id = 1;
        port->stored[1].id = 2;
        DownloadFinishedWidget page(port.get());
        page.strip(0)->clearButton()->click();
        QTRY_COMPARE(page.table()->rowCount(), 1);
        // Checked before the clean-all click, so the list shows the effect of clearing one row:
        // the full path of its file and nothing of the other row.
        QCOMPARE(port->removed, QStringList{file});
        QCOMPARE(page.countLabel()->text(), QStringLiteral("downloaded 1"));
        page.cleanAllButton()->click();
        QCOMPARE(page.table()->rowCount(), 0);
        QVERIFY(port->stored.isEmpty());
        QCOMPARE(page.countLabel()->text(), QStringLiteral("downloaded 0"));
    }

    void openShowsTheFolderThroughTheOpener()
    {
        touch(QStringLiteral("1_1_a_b"));
        port->stored << row(QStringLiteral("1_1_a_b"), 100) << row(QString(), 40);
        DownloadFinishedWidget page(port.get());
        page.strip(0)->openButton()->click();
        QTRY_COMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
        // No name was ever reported: the file is not there.
        page.strip(1)->openButton()->click();
        QTRY_COMPARE(messages, QStringList{"File is not exists!"});
        // Still the one folder from the first click: a row whose file is missing complains and
        // opens nothing.
        QCOMPARE(opened.size(), 1);
    }

    void playAlwaysShowsTheChosenFile()
    {
        const QString first = touch(QStringLiteral("1_1_a_b"));
        const QString second = touch(QStringLiteral("1_1_c_d"));
        port->stored << row(QStringLiteral("1_1_a_b"), 100) << row(QStringLiteral("1_1_c_d"), 100);
        DownloadFinishedWidget page(port.get());
        // The same file twice in a row, then another one. From the second round on the player is
        // already visible, so visibility alone would prove nothing and the shown file is compared
        // too.
        for (const QString &file : {first, first, second}) {
            page.strip(file == first ? 0 : 1)->playButton()->click();
            QTRY_VERIFY(page.player()->isVisible());
            QCOMPARE(page.player()->displayType(), int(VideoDisplayWidget::LocalFilePage));
            QTRY_COMPARE(page.player()->localFilePage()->file(), file);
        }
        // Without a back end the player says it cannot play; the page had no complaint.
        QVERIFY(!messages.contains(QStringLiteral("File is not exists!")));
        page.player()->hide();
    }

    // ---- the window -------------------------------------------------------------------

    void aCompletedDownloadReachesTheFinishedPage()
    {
        VideoDownloadWidget window(nullptr, port);
        window.addDownloadTask(task(1, 1, 9));
        window.startAllTasks();
        // The notice goes in at the queue, and the test does not reload the finished page: the row
        // has to reach it through the window's own connections.
        window.queue()->handleNotice(progress(task(1, 1, 9), 100));
        QCOMPARE(window.detailPage()->table()->rowCount(), 0);
        QCOMPARE(window.finishedPage()->table()->rowCount(), 1);
        QList<TaskDownInfo> tasks;
        window.getDownloadTasks(tasks);
        QVERIFY(tasks.isEmpty());
    }

    // The window is dragged by its title band beside the tabs; a drag that
    // starts on a tab or a page leaves it where it is.
    void theWindowMovesByItsTitleBand_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<bool>("moves");
        QTest::newRow("title band beside the tabs") << QPoint(450, 15) << true;
        QTest::newRow("on a tab") << QPoint(60, 15) << false;
        QTest::newRow("on the downloading page") << QPoint(320, 300) << false;
    }

    void theWindowMovesByItsTitleBand()
    {
        QFETCH(QPoint, from);
        QFETCH(bool, moves);
        VideoDownloadWidget window(nullptr, port);
        window.move(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Read after the window is shown, because the window system may place it elsewhere than
        // asked; the checks are relative to this point.
        const QPoint start = window.frameGeometry().topLeft();
        // Guards the data against a changed layout: the point that should move the window must lie
        // on no child widget, the other two must lie on one.
        QCOMPARE(window.childAt(from) == nullptr, moves);
        dragWindow(&window, from, QPoint(-30, 12));
        if (moves)
            QTRY_COMPARE(window.frameGeometry().topLeft(), start + QPoint(-30, 12));
        // A move may arrive late. The moving case waits for it; in the other case pending events
        // are handled first, so that a late move would show.
        QCoreApplication::processEvents();
        if (!moves)
            QCOMPARE(window.frameGeometry().topLeft(), start);
    }

    // A language change reaches the tabs and every text of the pages, the
    // stored rows' channel and state included.
    void textsFollowTheLanguage()
    {
        // Hides the helper row() inside this function. Device 9 gives the text for a missing
        // channel and 100 the "Downloaded" state, so both cells hold a translatable text.
        DownloadDBInfo row;
        row.devid = 9;
        row.chanid = 1;
        row.pos = 100;
        port->stored << row;
        // Built before the translator is installed, so its texts begin unmarked and have to be set
        // again by translateLanguage().
        VideoDownloadWidget window(nullptr, port);
        MarkingTranslator marking;
        QCoreApplication::installTranslator(&marking);
        window.translateLanguage();
        QCoreApplication::removeTranslator(&marking);
        QCOMPARE(window.tabText(VideoDownloadWidget::DownloadingTab), MarkingTranslator::marked("downloading"));
        QCOMPARE(window.tabText(VideoDownloadWidget::DownloadedTab), MarkingTranslator::marked("downloaded"));
        DownloadFinishedWidget *finished = window.finishedPage();
        // The count goes in after the translation, so the translated text has to keep its %1.
        QCOMPARE(finished->countLabel()->text(), MarkingTranslator::marked("downloaded %1").arg(1));
        auto cell = [finished](int column) { return qobject_cast<QLabel *>(finished->table()->cellWidget(0, column))->text(); };
        QCOMPARE(cell(1), MarkingTranslator::marked("channel not exists!"));
        QCOMPARE(cell(3), MarkingTranslator::marked("Downloaded"));
    }
};

// The Q_OBJECT class stands in a .cpp, so its moc code has to be included below for the test slots
// to be found.
QTEST_MAIN(tst_DownloadLists)
#include "tst_DownloadLists.moc"
