// The "Device record" tab: the checks before a channel or view search, the
// condition it hands the page, and "Cut" and "Down" behind the download right.
#include "DeviceTree.h"
#include "DeviceVideoWidget.h"
#include "FakeDownloadPort.h"
#include "FakeSources.h"
#include "HCalendarWidget.h"
#include "PushButton.h"
#include "RecordSearchCond.h"
#include "UserDBInfo.h"
#include "VideoDownloadWidget.h"
#include "ViewWidget.h"
#include "ZMessageBox.h"

#include <QCursor>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Runs the device record tab against fake devices, views and downloads, with a fixed clock and an
// answer hook in place of real message boxes. The fakes are installed once for the whole run,
// whereas the messages and the user's right are set anew before each test. A test builds its own
// tab, sets its inputs, clicks the real buttons and then compares the signals and the messages,
// which between them show whether a request was passed on or refused.
const QDateTime kNow(QDate(2026, 1, 1), QTime(9, 30));
const int kDownloadRight = menuRightBit(MenuRightVideoDownload);

QDateTime jan(int day, int h, int m = 0)
{
    return QDateTime(QDate(2026, 1, day), QTime(h, m));
}

} // namespace

class tst_DeviceVideoWidget : public QObject
{
    Q_OBJECT
    FakeDirectory directory;
    FakeViews views;
    QStringList messages;
    // The tab reads this through a lambda each time it asks for the right, so a test can set it
    // before or after makeTab().
    int right = 0;

    std::unique_ptr<DeviceVideoWidget> makeTab()
    {
        auto tab = std::make_unique<DeviceVideoWidget>(nullptr, std::make_shared<FakeDownloadPort>());
        // The clock has to be in place before resetPanel(), which fills in the default time range
        // from it; otherwise the range would follow the real date.
        tab->setClock([] { return kNow; });
        tab->setRightWord([this] { return right; });
        tab->resetPanel();
        return tab;
    }

private slots:
    void initTestCase()
    {
        // The types have to be registered before a signal carrying them is recorded by a spy or
        // wrapped in a variant.
        TreeNodeData::registerMetaTypes();
        RecordSearchCond::registerMetaTypes();
        qRegisterMetaType<TaskDownInfo>("TaskDownInfo");
        directory.addDevice(1, QStringLiteral("NVR"), 40, 0, 0, 1, 1);
        QList<DeviceTreeChannel> all;
        for (int c = 1; c <= 40; ++c)
            all << FakeDirectory::channel(1, c, QStringLiteral("Cam %1").arg(c));
        directory.addGroup(1, QStringLiteral("Site"), all);
        // Cam 1 is put under a second group on purpose, so that ticking it ticks two tree entries
        // for one channel.
        directory.addGroup(2, QStringLiteral("Gate"), {FakeDirectory::channel(1, 1, QStringLiteral("Cam 1"))});
        // The sources hold plain pointers to members of this object, so cleanupTestCase() takes
        // them out again.
        DeviceDirectorySource::setInstance(&directory);
        views.add(5, QStringLiteral("Lobby"));
        ViewSource::setInstance(&views);
    }
    void cleanupTestCase()
    {
        DeviceDirectorySource::setInstance(nullptr);
        ViewSource::setInstance(nullptr);
    }
    void init()
    {
        messages.clear();
        right = kDownloadRight;
        // The hook answers with Ok and keeps the text, so no modal box opens and stops the test
        // waiting for a click.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages << text;
            return int(ZMessageBox::Ok);
        });
    }
    // The hook captures this object, so it is removed after each test.
    void cleanup() { ZMessageBox::setAnswerHook(nullptr); }

    void search_data()
    {
        QTest::addColumn<bool>("viewMode");
        QTest::addColumn<int>("channels");     // ticked 1..n; view mode: 1 selects the view
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("no channel") << false << 0 << jan(1, 0) << jan(1, 23) << "Select channel,please!";
        QTest::newRow("one channel") << false << 1 << jan(1, 0) << jan(1, 23) << "";
        // 36 channels is the last accepted number and 37 the first refused one.
        QTest::newRow("36 channels") << false << 36 << jan(1, 0) << jan(1, 23) << "";
        QTest::newRow("37 channels") << false << 37 << jan(1, 0) << jan(1, 23)
                                     << "Unsupport great than 36 channels!";
        QTest::newRow("start equal to end") << false << 1 << jan(1, 8) << jan(1, 8)
                                            << "End time must be greater than start time!";
        // The channel search takes 30 days without complaint; the limit on days in the rows below
        // applies to the view search.
        QTest::newRow("a whole month") << false << 1 << jan(1, 0) << jan(31, 23) << "";
        QTest::newRow("view: none selected") << true << 0 << jan(1, 0) << jan(1, 23) << "Select view,please!";
        QTest::newRow("view: start equal to end") << true << 1 << jan(1, 8) << jan(1, 8)
                                                  << "End time must be greater than start time!!";
        // From 1 January 00:00 to 11 January 23:59 is almost eleven days but crosses midnight ten
        // times, and that is still accepted.
        QTest::newRow("view: 10 date changes") << true << 1 << jan(1, 0) << jan(11, 23, 59) << "";
        // From 1 January 23:00 to 12 January 00:10 is a little over ten days, less than in the row
        // above, yet it crosses midnight eleven times and is refused. The rule counts dates, not
        // hours.
        QTest::newRow("view: 11 date changes") << true << 1 << jan(1, 23) << jan(12, 0, 10)
                                               << "Time between start and stop must less than 10 days!";
    }
    void search()
    {
        QFETCH(bool, viewMode);
        QFETCH(int, channels);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QString, message);
        auto tab = makeTab();
        // With the clock at 1 January 2026, 09:30, the default range covers that day from 00:00:00
        // to 23:59:59, whatever the time of day.
        QCOMPARE(tab->startEdit()->dateTime(), jan(1, 0));
        QCOMPARE(tab->endEdit()->dateTime(), QDateTime(QDate(2026, 1, 1), QTime(23, 59, 59)));
        QCOMPARE(tab->searchMode(), int(DeviceVideoWidget::ChannelSearch));
        if (viewMode) {
            tab->ExpandViewList();
            QCOMPARE(tab->searchMode(), int(DeviceVideoWidget::ViewSearch));
            // In view mode the number serves as a yes or no: 0 leaves the tree without a
            // selection, which is the case the first view row needs.
            if (channels)
                tab->viewTree()->setCurrentItem(tab->viewTree()->topLevelItem(0));
        } else {
            for (int c = 1; c <= channels; ++c)
                tab->orgTree()->setChannelChecked(1, c, TreeNodeData::VideoChannel, true);
        }
        tab->startEdit()->setDateTime(start);
        tab->endEdit()->setDateTime(end);
        QSignalSpy reset(tab.get(), &DeviceVideoWidget::signalResetTimelineHistory);
        QSignalSpy searched(tab.get(), &DeviceVideoWidget::onSignalSearchRecord);
        QSignalSpy viewSearched(tab.get(), &DeviceVideoWidget::planviewDoubleClicked);
        tab->searchButton()->click();
        // The reset is sent once per click even when the search is then refused, so it comes ahead
        // of the checks or apart from them.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
        // A search signal and a message exclude each other, and the mode decides which of the two
        // search signals may appear.
        QCOMPARE(searched.count(), !viewMode && message.isEmpty() ? 1 : 0);
        QCOMPARE(viewSearched.count(), viewMode && message.isEmpty() ? 1 : 0);
        if (viewMode && message.isEmpty())
            QCOMPARE(viewSearched.first().first().toString(), QStringLiteral("0000053"));
        if (viewMode || !message.isEmpty())
            return;
        const RecordSearchCond c = RecordSearchCond::fromVariant(searched.first().first());
        // Cam 1 is listed under both groups and counts once.
        QCOMPARE(c.channels.size(), channels);
        for (int i = 0; i < channels; ++i) {
            // Besides the count this checks the order: channels arrive ascending from 1, as they
            // stand in the tree.
            QCOMPARE(c.channels.at(i).deviceId, 1);
            QCOMPARE(c.channels.at(i).channel, i + 1);
        }
        QCOMPARE(c.searchKind, int(RecordSearchCond::PerChannel));
        QCOMPARE(qint64(c.beginTime), start.toSecsSinceEpoch());
        QCOMPARE(qint64(c.endTime), end.toSecsSinceEpoch());
        QCOMPARE(c.flagA, 1);
        QCOMPARE(c.flagB, 1);
        QCOMPARE(c.recordType, 0);
        QCOMPARE(c.cardText(), QString());
    }

    // Either calendar button opens the pop-up with its right edge 21 pixels
    // left of the cursor, its top at the cursor's height (it stood 21
    // pixels further left than the other panels' pop-ups).
    void calendarOpensBesideTheCursor()
    {
        auto tab = makeTab();
        tab->resize(230, 560);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        for (PushButton *b : {tab->startCalendarButton(), tab->endCalendarButton()}) {
            // The second pass must not find the pop-up still open from the first, or it would pass
            // without the click having any effect.
            tab->hideCalendar();
            // The button where the pop-up fits beside it on the 800 x 600 screen.
            tab->move(tab->pos() + QPoint(500, 150) - b->mapToGlobal(b->rect().center()));
            const QPoint cursor = b->mapToGlobal(b->rect().center());
            // This guards the set-up: if the window had not followed the move, the pop-up might
            // not fit and the position checks would fail for another reason.
            QVERIFY(QRect(400, 100, 200, 100).contains(cursor));
            // click() does not move the mouse, so the cursor is placed by hand for the pop-up to
            // be positioned by.
            QCursor::setPos(cursor);
            b->click();
            HCalendarWidget *calendar = tab->calendar();
            QVERIFY(calendar->isVisible());
            // QRect::right() is left plus width minus 1. With the cursor at 500 and a width of 200
            // the left edge is 280 and the right edge 479, which is 500 - 21.
            QCOMPARE(calendar->frameGeometry().right(), cursor.x() - 21);
            QCOMPARE(calendar->pos(), QPoint(cursor.x() - calendar->width() - 20, cursor.y()));
        }
    }

    void anAtmSearchNeedsACard()
    {
        auto tab = makeTab();
        tab->orgTree()->setChannelChecked(1, 1, TreeNodeData::VideoChannel, true);
        tab->atmRadio()->setChecked(true);
        QSignalSpy reset(tab.get(), &DeviceVideoWidget::signalResetTimelineHistory);
        QSignalSpy searched(tab.get(), &DeviceVideoWidget::onSignalSearchRecord);
        tab->searchButton()->click();
        // The ticked channel and the default range are fine, so the missing card number is the one
        // reason left for the refusal.
        QCOMPARE(messages, QStringList{"Card can't be empty!"});
        QCOMPARE(reset.count(), 1);
        tab->cardEdit()->setText(QStringLiteral("6222"));
        tab->searchButton()->click();
        // The spy has watched both clicks, so a count of 1 also proves that the first click sent
        // nothing.
        QCOMPARE(searched.count(), 1);
        QCOMPARE(RecordSearchCond::fromVariant(searched.first().first()).cardText(), QStringLiteral("6222"));
    }

    void cutAndDownNeedTheDownloadRight_data()
    {
        QTest::addColumn<int>("rightWord");
        QTest::newRow("with the right") << kDownloadRight;
        // The other bits of the mask stay set, so the refusal must hang on the download bit itself
        // and not on an empty right word.
        QTest::newRow("without it") << (0x3FFF & ~kDownloadRight);
    }
    void cutAndDownNeedTheDownloadRight()
    {
        QFETCH(int, rightWord);
        right = rightWord;
        const bool allowed = rightWord & kDownloadRight;
        QWidget main;
        // On the 800 x 600 screen: over a window past its edge the download
        // window would move in.
        main.setGeometry(20, 20, 760, 560);
        // The tab is declared after the main window and so destroyed before it, which takes it out
        // of the parent's children. The early return below can therefore leave it attached without
        // a double delete.
        auto tab = makeTab();
        tab->setParent(&main);
        main.show();
        QSignalSpy cut(tab.get(), &DeviceVideoWidget::onSignalCutRecord);
        QSignalSpy down(tab.get(), &DeviceVideoWidget::onSignalDownRecord);
        tab->cutButton()->click();
        QCOMPARE(tab->isCutting(), allowed);
        QCOMPARE(tab->cutButton()->text(), allowed ? QStringLiteral("CutOk") : QStringLiteral("Cut"));
        // The same button starts and ends a cut. With the right the second click ends it; without
        // it both clicks are refused and the text stays "Cut".
        tab->cutButton()->click();
        QVERIFY(!tab->isCutting());
        QCOMPARE(tab->cutButton()->text(), QStringLiteral("Cut"));
        // One signal comes for the start and one for the end of the cut, and the last carries
        // false.
        QCOMPARE(cut.count(), allowed ? 2 : 0);
        if (allowed)
            QCOMPARE(cut.last().first().toBool(), false);
        tab->downButton()->click();
        VideoDownloadWidget *window = tab->downloadWindow();
        QCOMPARE(window->isVisible(), allowed);
        QCOMPARE(down.count(), allowed ? 1 : 0);
        // Without the right the two clicks on "Cut" and the one on "Down" bring a message each,
        // three in total.
        QCOMPARE(messages.size(), allowed ? 0 : 3);
        if (!allowed) {
            QCOMPARE(messages.first(), QStringLiteral("you have not the download right!"));
            return;
        }
        QCOMPARE(window->currentIndex(), int(VideoDownloadWidget::DownloadingTab));
        // The download window opens centred over the main window, not over the tab, whose centre
        // may lie elsewhere.
        QCOMPARE(window->geometry().center(), main.geometry().center());
        // "Down" is a switch: the second click hides the window that the first one opened.
        tab->downButton()->click();
        QVERIFY(!window->isVisible());
        tab->setParent(nullptr);
    }

    void tasksGoToTheDownloadWindow()
    {
        auto tab = makeTab();
        TaskDownInfo t;
        t.taskId = 1;
        t.devId = 1;
        t.channel = 2;
        t.start = jan(1, 9);
        t.stop = jan(1, 10);
        tab->newDownloadTask(t);
        // The same task is handed over by both calls, and the list must still hold it once.
        tab->queueDownload(t);
        QList<TaskDownInfo> tasks;
        // The list is filled through the reference, so it is passed in empty and then holds just
        // the tab's own tasks.
        tab->getDownloadTasks(tasks);
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks.first().channel, 2);
    }
};

QTEST_MAIN(tst_DeviceVideoWidget)
#include "tst_DeviceVideoWidget.moc"
