/*
 * Builds the home page: a grid of business buttons on the left, alarm statistics above the toolkit
 * on the right. The constructor creates the widgets, fills in their texts, wires the buttons to
 * the page's own signals, then applies the skin and loads the first counts. Later language and
 * skin changes go through translateLanguage() and onSlotInitSkin(), which need the three build
 * steps to have run. The period box and the timer both lead to onSlotTimerEvent(), which turns the
 * chosen index into a date range; the resulting counts land in m_lastCounts and, where Qwt is
 * available, in the chart.
 */
#include "ContentWidget.h"

#include "AlarmStatisticsSource.h"
#include "BarChart.h"
#include "GlobalDataCenter.h"
#include "MainWindow.h"
#include "ShellWindow.h"
#include "SkinButtonWidget.h"
#include "SkinToolButton.h"
#include "StatisticPeriod.h"
#include "Theme.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const int kRefreshMs = 5 * 60 * 1000;
const char kWhite[] = "background:rgb(255,255,255)";
const char kPanel[] = "background:rgb(237,230,218)";
const char kTransparent[] = "background:transparent;";
}

ContentWidget::ContentWidget(QWidget *parent, int sysLayout) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(600, 600);
    m_sysLayout = sysLayout >= 0 ? sysLayout : GlobalDataCenter::instance()->getSysLayout();

    m_topLine = new QWidget(this);
    m_topLine->setFixedHeight(1);
    m_bottomLine = new QWidget(this);
    m_bottomLine->setFixedHeight(1);
    m_outer = new QSplitter(Qt::Horizontal, this);
    // Being created with m_outer as its parent already makes this splitter a pane of m_outer, so
    // there is no addWidget() call for it.
    m_right = new QSplitter(Qt::Vertical, m_outer);
    m_separator = new QWidget(this);
    m_separator->setFixedHeight(1);
    m_separator->setMinimumWidth(1000);
    m_separator->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_separator->setStyleSheet(QStringLiteral("background-color:#dce4eb;"));
    // Stays hidden unless buildBusiness() meets a Separator cell in the chosen grid.
    m_separator->hide();

    // The order of the last two calls matters: both append to m_right, so statistics become pane 0
    // and the toolkit pane 1, which the stretch factors below rely on.
    buildBusiness();
    buildStatistics();
    buildToolkit();

    // Inserting at 0 puts the business panel left of m_right, which is then pane 1; the factors 70
    // and 30 are given by these indexes.
    m_outer->insertWidget(0, m_businessPanel);
    m_outer->setStretchFactor(0, 70);
    m_outer->setStretchFactor(1, 30);
    m_right->setStretchFactor(0, 40);
    m_right->setStretchFactor(1, 60);
    // Disabled handles ignore the mouse, so the user can't drag the panes to other sizes.
    for (QSplitter *s : {m_outer, m_right}) {
        for (int i = 0; i < s->count(); ++i)
            s->handle(i)->setEnabled(false);
    }

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_topLine);
    outer->addWidget(m_outer);
    outer->addWidget(m_bottomLine);

    translateLanguage();

    // The main window is searched for from the parent; if there is none, the page keeps the texts
    // just set until translateLanguage() is called directly.
    if (MainWindow *shell = ShellWindow::find(parent))
        connect(shell, &MainWindow::signalTranslateLanguage, this, &ContentWidget::translateLanguage);
    // textActivated reports choices made by the user, so the setItemText() calls in
    // translateLanguage() don't start a new query.
    connect(m_periodCombo, &QComboBox::textActivated, this,
            &ContentWidget::onSlotShowStatistic);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &ContentWidget::onSlotInitSkin);
    // Pairs a button index with the signal it raises. The loop connects signal to signal, so a
    // click is passed on without a slot in between.
    struct Link
    {
        int button;
        void (ContentWidget::*signal)();
    };
    const Link links[] = {
        {HomeButtonLayout::Monitor, &ContentWidget::showRealMonitorDlg},
        {HomeButtonLayout::EventCenter, &ContentWidget::showEventCenterDlg},
        {HomeButtonLayout::Playback, &ContentWidget::showRecordPlaybackDlg},
        {HomeButtonLayout::EventHandle, &ContentWidget::showEventDealwithDlg},
        {HomeButtonLayout::Plans, &ContentWidget::showPlanningConfigDlg},
        {HomeButtonLayout::Resources, &ContentWidget::showResourseConfigDlg},
        {HomeButtonLayout::Visitors, &ContentWidget::showVistorDlg},
        {HomeButtonLayout::Profiles, &ContentWidget::showProfileDlg},
        {HomeButtonLayout::FaceMatch, &ContentWidget::showRealtimeFaceVerifyDialog},
        {HomeButtonLayout::FaceSearch, &ContentWidget::showSearchFaceVerifyDialog},
    };
    // Buttons that the layout leaves hidden are connected too; this works because buildBusiness()
    // creates all of them.
    for (const Link &l : links)
        connect(m_business[l.button], &SkinButtonWidget::clicked, this, l.signal);
    connect(m_tools[UserTool], &SkinToolButton::clicked, this, &ContentWidget::showUserManageDlg);
    connect(m_tools[BasicTool], &SkinToolButton::clicked, this, &ContentWidget::showBasicSetupDlg);
    connect(m_tools[SlaveTool], &SkinToolButton::clicked, this, &ContentWidget::showSlaveSetup);
    connect(m_tools[VersionTool], &SkinToolButton::clicked, this, &ContentWidget::showVersionSetupDlg);

    // The theme signal reports later changes, so the current skin has to be applied once by hand.
    // It also gives the business buttons their first icons.
    onSlotInitSkin(Theme::instance()->isDefaultSkin());
    // Loads the counts now; otherwise the chart would wait for the first timeout or a choice in
    // the period box.
    onSlotTimerEvent();

    m_timer = new QTimer(this);
    m_timer->setInterval(kRefreshMs);
    connect(m_timer, &QTimer::timeout, this, &ContentWidget::onSlotTimerEvent);
    m_timer->start();
}

ContentWidget::~ContentWidget()
{
    m_timer->stop();
}

// Returns the bar and hands its label back through the parameter, so the caller can set the text
// later. The bar is also kept in m_titleBars, through which onSlotInitSkin() restyles it.
QWidget *ContentWidget::makeTitleBar(QLabel **label)
{
    auto *bar = new QWidget(this);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setAutoFillBackground(true);
    // The strip is as high as its picture, which is measured, not drawn.
    const QPixmap strip(QStringLiteral(":/background/content_title_bg"));
    if (!strip.isNull())
        bar->setFixedHeight(strip.height());
    *label = new QLabel(bar);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(14);
    font.setWeight(50);
    (*label)->setFont(font);
    (*label)->setStyleSheet(QStringLiteral("color:rgb(80,88,93)"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 0, 0);
    row->addWidget(*label);
    row->addStretch();
    m_titleBars << bar;
    return bar;
}

void ContentWidget::buildBusiness()
{
    m_businessPanel = new QWidget(this);
    m_businessPanel->setAttribute(Qt::WA_StyledBackground);
    auto *panel = new QVBoxLayout(m_businessPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(makeTitleBar(&m_businessTitle));

    m_gridWidget = new QWidget(m_businessPanel);
    m_gridWidget->setAttribute(Qt::WA_StyledBackground);
    auto *gridBox = new QVBoxLayout(m_gridWidget);
    gridBox->setSpacing(1);
    gridBox->setContentsMargins(0, 0, 0, 0);
    m_grid = new QGridLayout();
    gridBox->addLayout(m_grid);
    panel->addWidget(m_gridWidget, 1);

    // A button is created for each index and hidden, so m_business has no null entries and other
    // methods can use it without checks. The grid below shows the ones it contains.
    for (int b = 0; b < HomeButtonLayout::ButtonCount; ++b) {
        m_business[b] = new SkinButtonWidget(m_gridWidget);
        m_business[b]->hide();
    }

    const HomeButtonLayout::Grid grid = HomeButtonLayout::forLayout(m_sysLayout);
    for (const HomeButtonLayout::Cell &c : grid.cells) {
        if (c.item == HomeButtonLayout::Separator) {
            // The line keeps its minimum width of 1000 in a holder that asks
            // the grid for none: at the client's 1220 x 768 the business panel
            // is narrower than that, and the line's minimum squeezed the
            // buttons below their captions' width. The holder clips the line,
            // which is stretched across the whole widget on every resize.
            auto *holder = new QWidget(m_gridWidget);
            holder->setFixedHeight(1);
            holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // setParent() hides a widget, hence the show() below. There is one line widget, so if
            // a grid had several Separator cells, the last one would hold it.
            m_separator->setParent(holder);
            auto *line = new QHBoxLayout();
            line->addWidget(holder);
            m_separator->show();
            m_grid->addLayout(line, c.row, c.column, c.rowSpan, c.columnSpan, Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            m_grid->addWidget(m_business[c.item], c.row, c.column, c.rowSpan, c.columnSpan,
                              Qt::AlignLeft | Qt::AlignVCenter);
            m_business[c.item]->show();
        }
    }
    // Rows and columns beyond these lists keep the grid's default stretch of 0.
    for (int r = 0; r < grid.rowStretch.size(); ++r)
        m_grid->setRowStretch(r, grid.rowStretch.at(r));
    for (int col = 0; col < grid.columnStretch.size(); ++col)
        m_grid->setColumnStretch(col, grid.columnStretch.at(col));
}

void ContentWidget::buildStatistics()
{
    m_statPanel = new QWidget(m_right);
    m_statPanel->setAttribute(Qt::WA_StyledBackground);
    // The toolkit panel has the same fixed width, so the right column stays at 248 pixels and
    // extra window width goes to the business panel.
    m_statPanel->setFixedWidth(248);
    auto *panel = new QVBoxLayout(m_statPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(makeTitleBar(&m_statTitle));

    m_statBody = new QWidget(m_statPanel);
    m_statBody->setAttribute(Qt::WA_StyledBackground);
    auto *body = new QVBoxLayout(m_statBody);
    m_periodCombo = new QComboBox(m_statBody);
    m_periodCombo->setFixedSize(90, 24);
    m_periodCombo->setEditable(false);
    // Three empty entries reserve the indexes 0, 1 and 2; translateLanguage() can then fill them
    // with setItemText(), which changes existing items but adds none.
    m_periodCombo->addItems({QString(), QString(), QString()});
    m_periodCombo->installEventFilter(this);
    body->addWidget(m_periodCombo, 0, Qt::AlignRight);
#ifdef VMS_HAVE_QWT
    m_chart = new BarChart(m_statBody);
    // The layout and chartWidget() use this general pointer. Without Qwt, m_chart stays null, so
    // code that uses it must stand under the same #ifdef.
    m_chartWidget = m_chart;
#else
    m_chartWidget = new QWidget(m_statBody);
    m_chartWidget->setMinimumSize(200, 200);
#endif
    body->addWidget(m_chartWidget);
    body->addStretch();
    panel->addWidget(m_statBody, 1);
    m_right->addWidget(m_statPanel);
}

void ContentWidget::buildToolkit()
{
    m_toolPanel = new QWidget(m_right);
    m_toolPanel->setAttribute(Qt::WA_StyledBackground);
    m_toolPanel->setFixedWidth(248);
    // With the toolkit fixed at 300 pixels, extra height in the right column goes to the
    // statistics.
    m_toolPanel->setFixedHeight(300);
    auto *panel = new QVBoxLayout(m_toolPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(makeTitleBar(&m_toolTitle));
    m_toolTitle->setText(tr("Toolkit"));

    m_toolBody = new QWidget(m_toolPanel);
    m_toolBody->setAttribute(Qt::WA_StyledBackground);
    auto *body = new QVBoxLayout(m_toolBody);
    body->setContentsMargins(30, 20, 0, 20);
    body->setSpacing(1);
    // Must follow the order of the Tool enum, since the loop uses one index for both: entry 2, for
    // example, is the picture of SlaveTool.
    const char *icons[ToolCount] = {":/toolWidget/user", ":/toolWidget/set", ":/slave/slave_s",
                                    ":/toolWidget/copyright"};
    for (int t = 0; t < ToolCount; ++t) {
        m_tools[t] = new SkinToolButton(m_toolBody);
        m_tools[t]->setPicName(QLatin1String(icons[t]));
        body->addWidget(m_tools[t], 0, t == 0 ? Qt::AlignLeft : Qt::AlignLeft | Qt::AlignVCenter);
    }
    panel->addWidget(m_toolBody, 1);
    m_right->addWidget(m_toolPanel);
}

// Gives null for an index outside the buttons, ButtonCount included. A button that the current
// layout hides is still returned.
SkinButtonWidget *ContentWidget::businessButton(int button) const
{
    return button >= 0 && button < HomeButtonLayout::ButtonCount ? m_business[button] : nullptr;
}

SkinToolButton *ContentWidget::toolButton(int tool) const
{
    return tool >= 0 && tool < ToolCount ? m_tools[tool] : nullptr;
}

// Runs once from the constructor and again on each language signal. Changing item texts in place
// keeps the current index, so the chosen period survives a change of language.
void ContentWidget::translateLanguage()
{
    m_businessTitle->setText(tr("Business"));
    m_statTitle->setText(tr("Statistics"));
    m_periodCombo->setItemText(0, tr("Today"));
    m_periodCombo->setItemText(1, tr("Week"));
    m_periodCombo->setItemText(2, tr("Month"));

    using L = HomeButtonLayout;
    // Hidden buttons get their texts as well, so the calls need not know which layout is in use.
    m_business[L::Monitor]->setTexts(tr("Realtime Video"), tr("Real-time monitoring"));
    m_business[L::EventCenter]->setTexts(tr("Event Center"), tr("Alarm or Event"));
    m_business[L::Playback]->setTexts(tr("Playback"), tr("Record query and playback"));
    m_business[L::EventHandle]->setTexts(tr("Event Handle"), tr("Event handle,event query"));
    m_business[L::Plans]->setTexts(tr("Plan Config"), tr("Video plan,alarm plan"));
    m_business[L::Resources]->setTexts(tr("Resource Manage"), tr("Device and group"));
    m_business[L::Visitors]->setTexts(tr("Vistors Registration"), tr("Access Management"));
    m_business[L::Profiles]->setTexts(tr("Profile"), tr("Access Management"));
    m_business[L::FaceMatch]->setTexts(tr("Face Match"), tr("Realtime face match"));
    m_business[L::FaceSearch]->setTexts(tr("Face Match Search"), tr("Picture match and history"));

    m_tools[UserTool]->setText(tr("User Config"));
    m_tools[BasicTool]->setText(tr("Basic Config"));
    m_tools[SlaveTool]->setText(tr("Sub-station Config"));
    m_tools[VersionTool]->setText(tr("Version Info"));
}

// The text is ignored because it depends on the language; the period is taken from the box's index
// instead.
void ContentWidget::onSlotShowStatistic(const QString &)
{
    onSlotTimerEvent();
}

void ContentWidget::onSlotTimerEvent()
{
    // After a configuration import the store may be a different file; the chart stays as it was.
    if (AlarmStatisticsSource::isConfigImported())
        return;
    // The date is fetched anew on each run, so a page left open past midnight moves to the new day
    // at the next refresh.
    const StatisticPeriod p = StatisticPeriod::forChoice(m_periodCombo->currentIndex(), AlarmStatisticsSource::today());
    onSlotShowHistogram(p.start(), p.end());
}

// Can be called with any range, but the next timeout or choice replaces the result with the period
// selected in the box.
void ContentWidget::onSlotShowHistogram(const QString &tmStart, const QString &tmEnd)
{
    // Stored even when there is no chart to draw it, so lastCounts() works in both builds.
    m_lastCounts = AlarmStatisticsSource::collect(tmStart, tmEnd);
#ifdef VMS_HAVE_QWT
    m_chart->onSlotUpdateHistogram(m_lastCounts);
#endif
}

// Sets every skin-dependent property for either value of bDefault, so it can be called repeatedly
// and in any order of skins.
void ContentWidget::onSlotInitSkin(bool bDefault)
{
    for (QSplitter *s : {m_outer, m_right}) {
        // The default skin separates the panes by a 5 pixel transparent gap, the other by a 1
        // pixel grey line.
        s->setHandleWidth(bDefault ? 5 : 1);
        s->setStyleSheet(bDefault ? QStringLiteral("QSplitter::handle{ background:transparent; }")
                                  : QStringLiteral("QSplitter::handle{ background-color:#dddddd; }"));
    }
    for (QWidget *bar : qAsConst(m_titleBars)) {
        bar->setStyleSheet(bDefault ? QStringLiteral("background:#ECF5FB;border-bottom:1px solid #DCE4EB;")
                                    : QLatin1String(kTransparent));
    }
    for (QWidget *w : {m_businessPanel, m_gridWidget, m_statBody, m_toolBody})
        w->setStyleSheet(QLatin1String(bDefault ? kWhite : kTransparent));
    for (QWidget *w : {m_statPanel, m_toolPanel})
        w->setStyleSheet(QLatin1String(bDefault ? kPanel : kTransparent));
    for (QWidget *line : {m_topLine, m_bottomLine}) {
        line->setStyleSheet(bDefault ? QString() : QStringLiteral("border:1px solid #dddddd"));
        // The lines above and below the page belong to the non-default skin; hiding them also
        // frees their pixel in the layout.
        line->setVisible(!bDefault);
    }
    for (int b = 0; b < HomeButtonLayout::ButtonCount; ++b)
        m_business[b]->setPicName(HomeButtonLayout::icon(b, bDefault));

    m_periodCombo->setStyleSheet(QStringLiteral(
        "QComboBox{ background:transparent;border:1px solid gray; }QComboBox::down-arrow{ image:url(:/common/down); }"
        "QComboBox::drop-down{ border:none;background:transparent;width:23px; }"
        "QListView{ background-color:rgb(250,250,250); }"));
    update();
}

// Swallows mouse moves meant for the period box by returning true; its other events go on as
// usual.
bool ContentWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_periodCombo && event->type() == QEvent::MouseMove)
        return true;
    return QWidget::eventFilter(watched, event);
}

void ContentWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the line inside its holder, so its width must be set here. The minimum of
    // 1000 still applies: a page 1220 wide gives a line of 1220, one 600 wide gives 1000.
    m_separator->resize(width(), 1);
}
