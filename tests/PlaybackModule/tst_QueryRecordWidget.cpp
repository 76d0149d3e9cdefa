// The playback window: title band and alarm bar while detached, the
// maximise button, and the page's reset.
#include "DeviceVideoWidget.h"
#include "FakeLiveBridge.h"
#include "FakePlaybackBackEnd.h"
#include "MarkingTranslator.h"
#include "PageRegistry.h"
#include "PushButton.h"
#include "QueryRecordWidget.h"
#include "RealMonitorPages.h"
#include "RealTimeMonitor.h"
#include "VideoDownloadWidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Each test builds its own instance, so bindings, splits and window state never carry over from
// one test to the next. The raw backEnd pointer stays here after the back end is passed in through
// PlaybackParts, so a test can mark windows as playing and read the recorded calls.
struct Window
{
    FakeLiveBridge bridge;
    FakePlaybackBackEnd *backEnd = new FakePlaybackBackEnd;
    // Declared last, so it is built after the bridge and destroyed before it.
    std::unique_ptr<QueryRecordWidget> window;

    Window()
    {
        PlaybackParts parts;
        parts.backEnd = backEnd;
        // The factory stands in for the real alarm bar with a plain label, parented to whatever
        // widget the window passes in.
        window.reset(new QueryRecordWidget(nullptr, parts, [](QWidget *parent) -> QWidget * {
            return new QLabel(QStringLiteral("alarms"), parent);
        }));
        window->resize(1024, 768);
        // Qt reports isVisible() as false for children of a window that was never shown, so the
        // positive visibility checks need this.
        window->show();
    }
    // Returns a count rather than a flag, so a bar inserted twice would show up as 2. A null
    // alarmBar() would match layout items that hold no widget, and a layout that is not a
    // QVBoxLayout gives 0.
    int barsInLayout() const
    {
        int n = 0;
        auto *layout = qobject_cast<QVBoxLayout *>(window->layout());
        for (int i = 0; layout && i < layout->count(); ++i)
            n += layout->itemAt(i)->widget() == window->alarmBar() ? 1 : 0;
        return n;
    }
};

// Channels 1 and 2 of device 7 over one day: 86399 is 24 * 3600 - 1, so a start at 00:00:00 local
// time ends at 23:59:59 the same day.
RecordSearchCond twoChannels()
{
    RecordSearchCond c;
    for (int i = 1; i <= 2; ++i) {
        TreeNodeData n;
        n.deviceId = 7;
        n.channel = i;
        c.channels << n;
    }
    c.beginTime = quint32(QDateTime(QDate(2026, 3, 10), QTime(0, 0)).toSecsSinceEpoch());
    c.endTime = c.beginTime + 86399;
    return c;
}

} // namespace

class tst_QueryRecordWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void attachedHasNoTitleBand();
    void detachAndAttachTwice();
    void buttonsFollowTheRightEdge();
    void closingAMaximisedWindow();
    void resetWithoutStop();
    void resetWithStop();
    void aLanguageChangeReachesTheTabsAndTheDownloadWindow();

private:
    // A member, so the directory outlives every test and is removed with the test object.
    QTemporaryDir m_dir;
};

void tst_QueryRecordWidget::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Relative paths used from here on resolve inside the temporary directory instead of wherever
    // the test was started.
    QDir::setCurrent(m_dir.path());
    RealMonitorPages::registerWith(PageRegistry::instance());
}

void tst_QueryRecordWidget::attachedHasNoTitleBand()
{
    Window w;
    QVERIFY(!w.window->isDetached());
    QVERIFY(!w.window->closeButton()->isVisible());
    QVERIFY(w.window->alarmBar());
    QVERIFY(!w.window->alarmBar()->isVisible());
    // The bar already exists while attached; it is just hidden and kept out of the layout.
    QCOMPARE(w.barsInLayout(), 0);
    QCOMPARE(w.window->layout()->contentsMargins().top(), 0);
    QCOMPARE(w.window->minimumSize(), QSize(352, 288));
}

void tst_QueryRecordWidget::detachAndAttachTwice()
{
    Window w;
    w.window->detachFromMainWindow();
    // The repeated call must change nothing: still one bar in the layout and a top margin of 40,
    // not 80.
    w.window->detachFromMainWindow();
    QVERIFY(w.window->isDetached());
    QVERIFY(w.window->page()->isSeparateWindow());
    QCOMPARE(w.barsInLayout(), 1);
    QVERIFY(w.window->alarmBar()->isVisible());
    QVERIFY(w.window->closeButton()->isVisible());
    QCOMPARE(w.window->layout()->contentsMargins().top(), 40);
    w.window->attachToMainWindow();
    w.window->attachToMainWindow();
    QCOMPARE(w.barsInLayout(), 0);
    QVERIFY(!w.window->alarmBar()->isVisible());
    QVERIFY(!w.window->page()->isSeparateWindow());
    QVERIFY(!w.window->returnButton()->isVisible());
}

void tst_QueryRecordWidget::buttonsFollowTheRightEdge()
{
    Window w;
    w.window->onSlotChangedSkin(true);
    w.window->detachFromMainWindow();
    // The second width proves the buttons move with the edge: at 700 the close button must end at
    // x = 700, with maximise and return packed to its left without gaps.
    for (int width : {1024, 700}) {
        w.window->resize(width, 600);
        QCoreApplication::processEvents();
        PushButton *close = w.window->closeButton();
        PushButton *max = w.window->maxButton();
        PushButton *ret = w.window->returnButton();
        QCOMPARE(close->y(), 0);
        QCOMPARE(close->x() + close->width(), w.window->width());
        QCOMPARE(max->x() + max->width(), close->x());
        QCOMPARE(ret->x() + ret->width(), max->x());
    }
}

void tst_QueryRecordWidget::closingAMaximisedWindow()
{
    Window w;
    w.window->detachFromMainWindow();
    // The spies attach after detaching, so they count only what the button handlers emit.
    QSignalSpy closed(w.window.get(), &QueryRecordWidget::closeWindow);
    QSignalSpy returned(w.window.get(), &QueryRecordWidget::returnToWidget);
    w.window->minAndMaxClicked();
    QVERIFY(w.window->isMaximised());
    QCOMPARE(w.window->maxButton()->toolTip(), QStringLiteral("Restore"));
    w.window->closeClicked();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!w.window->isMaximised());
    QCOMPARE(w.window->maxButton()->picName(), QStringLiteral(":/sysButton/max"));
    QCOMPARE(w.window->maxButton()->toolTip(), QStringLiteral("Max"));
    // Maximises again, so the return path starts from the same state as the close path did.
    w.window->minAndMaxClicked();
    w.window->returnToParentSlot();
    QCOMPARE(returned.count(), 1);
    QVERIFY(!w.window->isMaximised());
}

void tst_QueryRecordWidget::resetWithoutStop()
{
    Window w;
    PlaybackWidget *page = w.window->page();
    page->onSlotSearchRecord(twoChannels().toVariant());
    page->panel()->splitScreen(9);
    // Nine windows and selection 3 both differ from the expected result. Window 3 also exists in a
    // four-way split, so ending on 1 shows a real reset rather than an index forced into range.
    page->panel()->setSelectedWnd(3);
    // With window 1 marked as playing, an unwanted stop would have something to act on and would
    // appear in the recorded calls.
    w.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, page->panel()->windowHandle(1));
    w.window->stopAndResetPlayback(false);
    QCOMPARE(page->panel()->windowCount(), 4);
    QCOMPARE(page->panel()->selectedWindowIndex(), 1);
    QVERIFY(page->session().hasBinding(2));
    QVERIFY(w.backEnd->callsNamed("stop").isEmpty());
    QVERIFY(!page->isBusy());
}

void tst_QueryRecordWidget::resetWithStop()
{
    Window w;
    PlaybackWidget *page = w.window->page();
    page->onSlotSearchRecord(twoChannels().toVariant());
    w.backEnd->setPlaying(IPlaybackBackEnd::DevicePlayback, page->panel()->windowHandle(1));
    w.window->stopAndResetPlayback(true);
    // Two channels were searched but only window 1 is playing, so exactly one stop is expected.
    QCOMPARE(w.backEnd->callsNamed("stop").size(), 1);
    QVERIFY(!page->session().hasBinding(1));
    QCOMPARE(page->session().pendingSearches(), 0);
    QCOMPARE(page->panel()->windowCount(), 4);
}

// The shell's language change runs the window's translateLanguage: the
// page's search tabs and the download window it owns follow at once.
void tst_QueryRecordWidget::aLanguageChangeReachesTheTabsAndTheDownloadWindow()
{
    Window w;
    auto *tab = dynamic_cast<DeviceVideoWidget *>(w.window->page()->deviceTab());
    QVERIFY(tab);
    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    w.window->translateLanguage();
    // Removed before the comparisons, so the marked texts must already have been stored in the
    // widgets by translateLanguage.
    QCoreApplication::removeTranslator(&marking);
    auto *tabs = w.window->page()->findChild<QTabWidget *>();
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(PlaybackWidget::DeviceTab), MarkingTranslator::marked("Device record"));
    QCOMPARE(tabs->tabText(PlaybackWidget::LocalTab), MarkingTranslator::marked("Local record"));
    QCOMPARE(tab->downButton()->text(), MarkingTranslator::marked("Down"));
    VideoDownloadWidget *downloads = tab->downloadWindow();
    QCOMPARE(downloads->tabText(VideoDownloadWidget::DownloadingTab), MarkingTranslator::marked("downloading"));
    QCOMPARE(downloads->tabText(VideoDownloadWidget::DownloadedTab), MarkingTranslator::marked("downloaded"));
}

// Runs the private slots in declaration order, with initTestCase first. The moc include below is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_QueryRecordWidget)
#include "tst_QueryRecordWidget.moc"
