/*
 * Builds the live page, with the video panel on the left and a fixed tool column of two tabs on
 * the right, and connects them. Commands from the Video tab go straight to the panel, and the
 * panel reports playing windows back to that tab. Requests to run a view are passed out as
 * signals, and the owner starts the view by calling back in. Most other methods simply hand their
 * call to the panel, some also to the tabs.
 */
#include "MonitorWidget.h"

#include "LiveSidePanel.h"
#include "RealTimeMonitor.h"
#include "RealVideoWidget.h"
#include "RightToolWidget.h"
#include "StoreCustomSplitStorage.h"
#include "TabWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QSplitterHandle>
#include <QVBoxLayout>

MonitorWidget::MonitorWidget(QWidget *parent, const PtzTabFactory &ptzTab)
    : QWidget(parent)
{
    setAcceptDrops(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setContentsMargins(0, 0, 0, 0);
    m_splitter->setHandleWidth(5);
    m_splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout->addWidget(m_splitter);

    m_panel = new RealTimeMonitor(m_splitter);
    m_tools = new RightToolWidget(m_splitter);
    m_tools->setFixedWidth(210);
    m_splitter->addWidget(m_panel);
    m_splitter->addWidget(m_tools);
    // Only the panel gets a stretch factor, as the tool column's width is fixed.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setCollapsible(0, false);
    m_splitter->setCollapsible(1, false);
    // Disabled handles keep the operator from dragging the border between the two sides.
    for (int i = 0; i < m_splitter->count(); ++i)
        m_splitter->handle(i)->setEnabled(false);

    auto *toolLayout = new QHBoxLayout(m_tools);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new TabWidget(m_tools);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    m_tabs->setFont(f);
    toolLayout->addWidget(m_tabs);

    m_video = new RealVideoWidget(m_tabs);
    // m_ptz is whatever widget fills the second tab, while m_ptzPanel is set only when the factory
    // delivered a real panel. Code that needs the panel's own functions must therefore test
    // m_ptzPanel.
    if (ptzTab)
        m_ptz = m_ptzPanel = ptzTab(m_tabs);
    // Reached both without a factory and when the factory returned null.
    if (!m_ptz) {
        // Stands in until the PTZ panel is installed.
        auto *placeholder = new QLabel(tr("PTZ control is not available."), m_tabs);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setWordWrap(true);
        m_ptz = placeholder;
    }
    m_tabs->addTab(m_video, tr("Video"), QSize(104, 30));
    m_tabs->addTab(m_ptz, tr("Haeundae"), QSize(104, 30));

    connect(m_panel, &RealTimeMonitor::isPlayingMsg, m_video, &RealVideoWidget::slotWasWndPlay);
    // The PTZ tab follows a clicked window's channel and may ask for the PTZ overlay.
    if (m_ptzPanel) {
        connect(m_panel, &RealTimeMonitor::presetPointMsg, m_ptzPanel, &LiveSidePanel::presetPointMsgSlot);
        connect(m_ptzPanel, &LiveSidePanel::showPTZ, m_panel, &RealTimeMonitor::showPTZ);
    }
    // Selecting a view only records its id in the panel; nothing starts to play yet.
    connect(m_video, &RealVideoWidget::currentSelectPlanviewId, this,
            &MonitorWidget::setCurrentSelectPlanviewIdSlot);
    // Passed on, not handled here: the view runs once onSlotDoubleClickedRunPlanviewFunc() is
    // called with its id.
    connect(m_video, &RealVideoWidget::planviewDoubleClicked, this, &MonitorWidget::planviewDoubleClicked);
    // A view dropped on a window plays on this page like a double-clicked one.
    connect(m_panel, &RealTimeMonitor::viewDropped, this, &MonitorWidget::planviewDoubleClicked);
    connect(m_panel, &RealTimeMonitor::pollingSignal, this, &MonitorWidget::pollingSignal);
    connect(m_video, &RealVideoWidget::play, m_panel, &RealTimeMonitor::play);
    connect(m_video, &RealVideoWidget::signalGetPlayState, m_panel, &RealTimeMonitor::signalGetPlayState);
    connect(m_video, &RealVideoWidget::selectChannel, m_panel, &RealTimeMonitor::selectChannel);
    connect(m_video, &RealVideoWidget::rightKeyPlay, m_panel, &RealTimeMonitor::rightKeyPlay);
}

int MonitorWidget::windowCount() const { return m_panel->windowCount(); }

// Loads the split afresh from the store on each call, so a split saved a moment ago is the one
// applied. An id the store does not know hands the panel a default-constructed WndSplit.
void MonitorWidget::applyCustomSplit(int splitId)
{
    StoreCustomSplitStorage store;
    const std::optional<WndSplit> split = store.loadSplit(splitId);
    m_panel->onSlotApplyCustomWndSplitFunc(split ? *split : WndSplit());
}

void MonitorWidget::dropTextAt(const QString &text, const QPoint &globalPos)
{
    m_panel->dropTextAt(text, globalPos);
}

void MonitorWidget::setMonitorNumber(int n)
{
    m_monitor = n;
    m_panel->setMonitorNumber(n);
    m_video->setMonitorIndex(n);
}

// The mode must reach all parts that depend on it; the PTZ tab takes part only when it holds a
// real panel.
void MonitorWidget::setMonitorMode(int mode)
{
    m_panel->setMonitorMode(mode);
    m_video->setMonitorMode(mode);
    if (m_ptzPanel)
        m_ptzPanel->setMonitorMode(mode);
}

void MonitorWidget::closeAllVideo() { m_panel->closeAllVideo(); }
void MonitorWidget::applyImageRatio() { m_panel->applyImageRatio(); }
void MonitorWidget::setPollingStatus(bool on) { m_panel->setPollingStatus(on); }
int MonitorWidget::currentViewId() const { return m_panel->currentViewId(); }
void MonitorWidget::setCurrentViewId(int id) { m_panel->setCurrentViewId(id); }
int MonitorWidget::selectedPlanViewId() const { return m_panel->selectedPlanViewId(); }
bool MonitorWidget::isViewRunning() const { return m_panel->isViewRunning(); }

void MonitorWidget::setCurrentSelectPlanviewIdSlot(int id)
{
    m_panel->setCurrentSelectPlanviewId(id);
}

// The id is set first because the call that starts the rotation carries no id of its own.
void MonitorWidget::onSlotDoubleClickedRunPlanviewFunc(int id)
{
    m_panel->setCurrentSelectPlanviewId(id);
    m_panel->onSlotDealwithPollingSignalFunc(true);
}

// Gives the panel what the handle and the tool column leave over: a splitter 1000 wide, with a
// handle of 5 and a column of 210, leaves 785.
void MonitorWidget::keepToolColumnWidth()
{
    // The splitter shares a change of width between both sides, and the
    // fixed tool column cannot take its share: the video panel takes it all.
    const int panel = m_splitter->width() - m_splitter->handleWidth() - m_tools->width();
    // Skips a splitter too narrow to leave the panel any room, and sizes that are already right.
    if (panel > 0 && m_splitter->sizes().value(0) != panel)
        m_splitter->setSizes({panel, m_tools->width()});
}

void MonitorWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Runs after the base class has handled the event, and again on show, so the widths are also
    // corrected when a show brings no resize.
    keepToolColumnWidth();
}

void MonitorWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    keepToolColumnWidth();
}
