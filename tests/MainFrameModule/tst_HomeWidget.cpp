/*
 * Checks the home page from the outside with Qt Test: which buttons a layout shows, that clicks
 * come out as HomeWidget signals, and how alarm counts travel from AlarmStatisticsSource through
 * ContentWidget to the bar chart. init() puts a recorder in place of the count query and pins
 * today's date, so a test knows the counts in advance and can read in m_queries what was asked.
 * ContentWidget counts as soon as it is constructed, so whatever its first counts depend on must
 * be in place before. The hooks, the skin and the singletons outlive a test, which is why
 * cleanup() resets them.
 */
#include "AlarmStatisticsSource.h"
#include "BarChart.h"
#include "BottomWidget.h"
#include "ContentWidget.h"
#include "EventDBInfo.h"
#include "GlobalDataCenter.h"
#include "HomeWidget.h"
#include "MessageCenter.h"
#include "PushButton.h"
#include "SkinButtonWidget.h"
#include "SkinToolButton.h"
#include "SqlEventDatabase.h"
#include "StatisticPeriod.h"
#include "Theme.h"
#include "VmsResources.h"

#ifdef VMS_HAVE_QWT
#include "DistroChartItem.h"
#include "HistDistroPicker.h"
#include <qwt_scale_div.h>
#endif

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>

namespace {
// The day the home page counts from, whatever the wall clock says.
const QDate kToday(2026, 3, 4);
} // namespace

class tst_HomeWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void businessButtonsFollowLayout_data();
    void businessButtonsFollowLayout();
    void layoutReadFromSettings();
    void businessButtonClicks();
    void toolkitButtonClicks();
    void everySignalReachesTheHomePage();
    void statisticsPeriodsAndRefresh();
    void configImportFreezesTheChart();
    void countsComeFromTheAlarmStore();
    void skinSwitchSwapsIconsAndLines();
    void chartBarsAxisAndTracker();

private:
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
    // One entry per count asked for, in call order: category key, start and end of the period.
    QList<QStringList> m_queries;
};

void tst_HomeWidget::initTestCase()
{
    initResources();
    m_oldCwd = QDir::currentPath();
}

void tst_HomeWidget::init()
{
    m_dir = new QTemporaryDir;
    QDir::setCurrent(m_dir->path());
    m_queries.clear();
    // Stands in for the store: key 2 counts 10, key 300 counts 3 and every other key 0. The
    // function holds this object, so cleanup() takes it out again.
    AlarmStatisticsSource::setCountQuery([this](int key, const QString &b, const QString &e) {
        m_queries << QStringList{QString::number(key), b, e};
        return key == 2 ? 10 : key == 300 ? 3 : 0;
    });
    AlarmStatisticsSource::setToday([] { return kToday; });
    Theme::instance()->setSkin(QString());
}

void tst_HomeWidget::cleanup()
{
    // An empty function takes the recorder out; countsComeFromTheAlarmStore() relies on the same
    // call to make the counts come from the database.
    AlarmStatisticsSource::setCountQuery({});
    AlarmStatisticsSource::setImportFlag({});
    AlarmStatisticsSource::setToday({});
    MessageCenter::deleteInstance();
    GlobalDataCenter::deleteInstance();
    SqlEventDatabase::release();
    Theme::instance()->setSkin(QString());
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
}

void tst_HomeWidget::businessButtonsFollowLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("separator");
    const QStringList common{"Realtime Video", "Event Center", "Playback", "Event Handle", "Plan Config",
                             "Resource Manage"};
    QTest::newRow("standard") << 0 << common << false;
    QTest::newRow("visitor desk") << 1 << (common + QStringList{"Vistors Registration", "Profile"}) << true;
    QTest::newRow("face verification") << 2 << (common + QStringList{"Face Match", "Face Match Search"}) << true;
    QTest::newRow("other") << 3 << QStringList{} << false;
}

// Collects the captions of the visible buttons and compares them with the row's list after sorting
// both, so a change of position in the grid does not fail the test.
void tst_HomeWidget::businessButtonsFollowLayout()
{
    QFETCH(int, layout);
    QFETCH(QStringList, captions);
    HomeWidget home(nullptr, layout);
    // Children report isVisible() as false until their window is shown.
    home.show();
    ContentWidget *content = home.contentWidget();
    QStringList shown;
    for (int b = 0; b < HomeButtonLayout::ButtonCount; ++b) {
        SkinButtonWidget *button = content->businessButton(b);
        if (button->isVisible())
            shown << button->caption();
    }
    std::sort(shown.begin(), shown.end());
    std::sort(captions.begin(), captions.end());
    QCOMPARE(shown, captions);
    QTEST(content->separatorLine()->isVisible(), "separator");
    // The grid may hold only what is shown: 8 captions and the line make 9 items for layout 1, 6
    // for layout 0 and none for layout 3.
    QCOMPARE(content->businessGrid()->count(), captions.size() + (content->separatorLine()->isVisible() ? 1 : 0));
}

void tst_HomeWidget::layoutReadFromSettings()
{
    {
        // The inner block destroys the settings object, which writes config.ini to disk before
        // ContentWidget reads it.
        QSettings config(m_dir->filePath("config.ini"), QSettings::IniFormat);
        config.setValue("system/syslayout", 2);
    }
    ContentWidget content;
    QCOMPARE(content.sysLayout(), 2);
}

void tst_HomeWidget::businessButtonClicks()
{
    HomeWidget home(nullptr, 0);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    SkinButtonWidget *monitor = home.contentWidget()->businessButton(HomeButtonLayout::Monitor);
    QSignalSpy spy(&home, &HomeWidget::showRealMonitorDlg);

    monitor->pictureButton()->click();
    QCOMPARE(spy.count(), 1);

    QLabel *caption = monitor->captionLabel();
    const QPoint at = caption->geometry().center();
    // The mouse events go to the whole button, not to the label, at the middle of its caption;
    // press and release on the same point count as one click.
    QTest::mousePress(monitor, Qt::LeftButton, {}, at);
    QTest::mouseRelease(monitor, Qt::LeftButton, {}, at);
    QCOMPARE(spy.count(), 2);

    // A release one pixel away from the press is no click, so the count stays at 2.
    QTest::mousePress(monitor, Qt::LeftButton, {}, at);
    QTest::mouseRelease(monitor, Qt::LeftButton, {}, at + QPoint(1, 0));
    QCOMPARE(spy.count(), 2);
}

// Unlike a business button, a tool button signals on the press over its text; its picture button
// signals through the event queue.
void tst_HomeWidget::toolkitButtonClicks()
{
    HomeWidget home(nullptr, 0);
    SkinToolButton *user = home.contentWidget()->toolButton(ContentWidget::UserTool);
    QSignalSpy spy(&home, &HomeWidget::showUserManageDlg);
    QTest::mousePress(user, Qt::LeftButton, {}, user->textLabel()->geometry().center());
    QCOMPARE(spy.count(), 1);
    QTest::mouseRelease(user, Qt::LeftButton, {}, user->textLabel()->geometry().center());

    user->pictureButton()->click();
    QCOMPARE(spy.count(), 1); // queued: after the click has finished
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 10000);
}

void tst_HomeWidget::everySignalReachesTheHomePage()
{
    // Layout 2 does not show the visitor and profile buttons, yet click() works on hidden buttons
    // too, so one page serves for the whole table.
    HomeWidget home(nullptr, 2);
    ContentWidget *c = home.contentWidget();
    using Signal = void (HomeWidget::*)();
    const struct
    {
        int button;
        Signal signal;
    } business[] = {{HomeButtonLayout::EventCenter, &HomeWidget::showEventCenterDlg},
                    {HomeButtonLayout::Playback, &HomeWidget::showRecordPlaybackDlg},
                    {HomeButtonLayout::EventHandle, &HomeWidget::showEventDealwithDlg},
                    {HomeButtonLayout::Plans, &HomeWidget::showPlanningConfigDlg},
                    {HomeButtonLayout::Resources, &HomeWidget::showResourseConfigDlg},
                    {HomeButtonLayout::Visitors, &HomeWidget::showVistorDlg},
                    {HomeButtonLayout::Profiles, &HomeWidget::showProfileDlg},
                    {HomeButtonLayout::FaceMatch, &HomeWidget::showRealtimeFaceVerifyDialog},
                    {HomeButtonLayout::FaceSearch, &HomeWidget::showSearchFaceVerifyDialog}};
    for (const auto &b : business) {
        QSignalSpy spy(&home, b.signal);
        c->businessButton(b.button)->pictureButton()->click();
        QCOMPARE(spy.count(), 1);
    }
    // Entry t must be the signal of tool t, as the loop pairs them by index; the same holds for
    // the counters below.
    const Signal tools[] = {&HomeWidget::showUserManageDlg, &HomeWidget::showBasicSetupDlg,
                            &HomeWidget::showSlaveSetup, &HomeWidget::showVersionSetupDlg};
    for (int t = 0; t < ContentWidget::ToolCount; ++t) {
        QSignalSpy spy(&home, tools[t]);
        QTest::mousePress(c->toolButton(t), Qt::LeftButton, {}, c->toolButton(t)->textLabel()->geometry().center());
        QCOMPARE(spy.count(), 1);
    }
    const Signal counters[] = {&HomeWidget::onClickedTotal, &HomeWidget::onClickedAlarm, &HomeWidget::onClickedImportant,
                               &HomeWidget::onClickedNormal, &HomeWidget::onClickedNotice};
    for (int i = 0; i < BottomWidget::CounterCount; ++i) {
        QSignalSpy spy(&home, counters[i]);
        home.bottomWidget()->counterButton(i)->click();
        QCOMPARE(spy.count(), 1);
    }
}

// Follows the recorded queries through construction and a change of period. The timer's connection
// is proved by disconnect(), which returns true only when there was one to remove, so the test
// need not wait five minutes.
void tst_HomeWidget::statisticsPeriodsAndRefresh()
{
    ContentWidget content(nullptr, 0);
    QCOMPARE(content.refreshTimer()->interval(), 300000);
    QVERIFY(content.refreshTimer()->isActive());
    QCOMPARE(content.periodCombo()->count(), 3);
    QCOMPARE(content.periodCombo()->itemText(1), QString("Week"));

    // one count per category at construction, for today
    QCOMPARE(m_queries.size(), 5);
    QStringList keys;
    for (const QStringList &q : qAsConst(m_queries))
        keys << q.at(0);
    // The order the categories are asked in, which is not the order of the bars: the chart puts
    // key 2 first and key 3 third.
    QCOMPARE(keys, (QStringList{"3", "2", "4", "5", "300"}));
    const StatisticPeriod today = StatisticPeriod::forChoice(0, kToday);
    QCOMPARE(m_queries.first().at(1), today.start());
    QCOMPARE(content.lastCounts().value(2), 10.0);

    // choosing the week, and choosing it again, recounts each time
    m_queries.clear();
    // Setting the index from code does not emit textActivated, so the test emits it itself. Two
    // emissions of five queries make 10; a recount on the index change would make 15.
    content.periodCombo()->setCurrentIndex(1);
    emit content.periodCombo()->textActivated("Week");
    emit content.periodCombo()->textActivated("Week");
    QCOMPARE(m_queries.size(), 10);
    const StatisticPeriod week = StatisticPeriod::forChoice(1, kToday);
    QCOMPARE(m_queries.last().at(1), week.start());
    QCOMPARE(m_queries.last().at(2), week.end());

    // the five-minute timer recounts
    QVERIFY(QObject::disconnect(content.refreshTimer(), &QTimer::timeout, &content, &ContentWidget::onSlotTimerEvent));
}

void tst_HomeWidget::configImportFreezesTheChart()
{
    ContentWidget content(nullptr, 0);
    // Set after construction, so the first counts are already in and can be seen to survive.
    AlarmStatisticsSource::setImportFlag([] { return true; });
    m_queries.clear();
    // Neither the choice of a period nor the timer slot may ask for counts while the flag is true.
    emit content.periodCombo()->textActivated("Today");
    content.onSlotTimerEvent();
    QVERIFY(m_queries.isEmpty());
    QCOMPARE(content.lastCounts().value(2), 10.0);
}

void tst_HomeWidget::countsComeFromTheAlarmStore()
{
    // Without the recorder the counts come from SqlEventDatabase, while today is still kToday.
    AlarmStatisticsSource::setCountQuery({});
    SqlEventDatabase *store = SqlEventDatabase::instance();
    const QString now = QDateTime(kToday, QTime(10, 0)).toString("yyyy-MM-dd hh:mm:ss");
    // Types 50 and 200 are both counted under key 300, giving 2. The alarm of 2001 has type 3 but
    // lies outside today, so key 3 gives 1 and not 2.
    const struct
    {
        int type;
        QString time;
    } alarms[] = {{3, now}, {50, now}, {200, now}, {3, "2001-01-01 10:00:00"}};
    int dev = 1;
    for (const auto &a : alarms) {
        EventDBInfo info;
        info.alarmType = a.type;
        info.alarmLevel = 4;
        info.dev = dev++;
        info.chan = 1;
        qstrncpy(info.alarmTime, a.time.toLatin1().constData(), sizeof info.alarmTime);
        QVERIFY(store->addAlarm(info));
    }
    ContentWidget content(nullptr, 0);
    QCOMPARE(content.lastCounts().value(3), 1.0);
    QCOMPARE(content.lastCounts().value(300), 2.0);
    QCOMPARE(content.lastCounts().value(2), 0.0);
}

void tst_HomeWidget::skinSwitchSwapsIconsAndLines()
{
    ContentWidget content(nullptr, 0);
    content.show();
    SkinButtonWidget *centre = content.businessButton(HomeButtonLayout::EventCenter);
    QCOMPARE(centre->picName(), QString(":/toolWidget/center"));
    QVERIFY(!content.topLine()->isVisible());
    const QString toolIcon = content.toolButton(ContentWidget::BasicTool)->picName();

    Theme::instance()->setSkin(":/skin/skin_3");
    QVERIFY(!Theme::instance()->isDefaultSkin());
    QCOMPARE(centre->picName(), QString(":/skin_toolWidget/evtcenter"));
    QVERIFY(content.topLine()->isVisible());
    QVERIFY(content.bottomLine()->isVisible());
    QCOMPARE(content.toolButton(ContentWidget::BasicTool)->picName(), toolIcon);

    Theme::instance()->setSkin(":/skin/skin_1");
    QCOMPARE(centre->picName(), QString(":/toolWidget/center"));
    QVERIFY(!content.topLine()->isVisible());
}

void tst_HomeWidget::chartBarsAxisAndTracker()
{
#ifndef VMS_HAVE_QWT
    QSKIP("built without the plotting library");
#else
    ContentWidget content(nullptr, 0);
    auto *chart = dynamic_cast<BarChart *>(content.chartWidget());
    QVERIFY(chart);
    DistroChartItem *item = chart->chartItem();
    QCOMPARE(item->titles(), (QStringList{"Lost", "Block", "Motion", "Alarm", "Intell"}));
    // loss 10, intelligent 3 from the injected counts
    QCOMPARE(item->values().at(0), 10.0);
    QCOMPARE(item->values().at(4), 3.0);
    QCOMPARE(item->colours().at(0), QColor("DodgerBlue"));
    QCOMPARE(item->sample(0).y(), 10.0);

    // the tallest bar (10) fits under the axis top
    const QwtScaleDiv div = chart->axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(div.lowerBound(), 0.0);
    // The axis ends on the 9 of the ten that holds the tallest bar: 10 gives 19 here and 37 gives
    // 39 further down.
    QCOMPARE(div.upperBound(), 19.0);
    QVERIFY(div.upperBound() >= 10.0);

    // Pairs of category key and count. With all counts at 0 the axis runs to 99 instead of
    // collapsing.
    chart->onSlotUpdateHistogram({{3, 0}, {2, 0}, {4, 0}, {5, 0}, {300, 0}});
    QCOMPARE(chart->axisScaleDiv(QwtPlot::yLeft).upperBound(), 99.0);
    chart->onSlotUpdateHistogram({{3, 37}, {2, 1}, {4, 0}, {5, 0}, {300, 0}});
    QCOMPARE(chart->axisScaleDiv(QwtPlot::yLeft).upperBound(), 39.0);

    chart->resize(260, 200);
    content.show();
    chart->replot();
    // Read back after showing, because the axis and the layout decide how wide the canvas is.
    const int w = chart->canvas()->width();
    // Five bars with six gaps of 10 pixels. A canvas 260 wide would give bars of 40: the first
    // covers 10 to 49, x = 55 falls in the gap after it, and 3 * 50 - 1 = 149 is the last pixel of
    // the third.
    const int barWidth = (w - 60) / 5;
    QCOMPARE(chart->picker()->trackerText(QPoint(10, 5)).text(), QString("Lost 1"));
    QCOMPARE(chart->picker()->trackerText(QPoint(10 + barWidth + 5, 5)).text(), QString());
    QCOMPARE(chart->picker()->trackerText(QPoint(3 * (10 + barWidth) - 1, 5)).text(), QString("Motion 37"));

    // painting a picture skin behind the canvas, then white again
    Theme::instance()->setSkin(":/skin/skin_2");
    chart->grab();
    Theme::instance()->setSkin(QString());
    chart->grab();
    QCOMPARE(chart->canvas()->palette().brush(QPalette::Window).color(), QColor(Qt::white));
#endif
}

QTEST_MAIN(tst_HomeWidget)
#include "tst_HomeWidget.moc"
