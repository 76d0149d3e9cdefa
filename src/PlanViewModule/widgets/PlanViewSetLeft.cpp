/*
 * Joins the name bar, the monitor and the binding table of the view editor and keeps their windows
 * and bindings in step. A drag or a cancel on the monitor is written to PlanEditPort's editing
 * bindings first and then shown in the table. Selection runs both ways between monitor and table.
 * When a stored view is loaded, the owner sets the split first and the bindings after it.
 * showScreen depends on the edited view id, so that id has to be set before the screen list is
 * filled.
 */
#include "PlanViewSetLeft.h"

#include "PageRegistry.h"
#include "PlanEditPort.h"
#include "PlanViewBar.h"
#include "PlanViewPort.h"
#include "PlanViewSaveRules.h"
#include "PlanViewTable.h"
#include "VideoPanel.h"
#include "WndSplit.h"

#include <QVBoxLayout>

PlanViewSetLeft::PlanViewSetLeft(PlanViewPort *port, QWidget *parent)
    : QWidget(parent), m_port(port)
{
    setWindowFlags(Qt::SubWindow);
    m_bar = new PlanViewBar(this);
    m_bar->setFixedHeight(30);
    // The registry supplies a factory for the panel. It must be registered before an editor is
    // built, because the constructor goes on to use the result.
    m_monitor = PageRegistry::instance().videoPanel()(this);
    m_table = new PlanViewTable(this);
    m_table->setFixedHeight(150);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_bar);
    layout->addWidget(m_monitor, 1);
    layout->addWidget(m_table);
    // These calls come before the connections below, so signals they may cause do not reach the
    // table.
    m_monitor->setPlanEditMode();
    m_monitor->splitScreen(4);
    m_monitor->setSelectedWnd(1);

    connect(m_table, &PlanViewTable::selectCurIndex, m_monitor, &VideoPanel::setSelectedWnd);
    connect(m_table, &PlanViewTable::intervalChanged, this,
            [](int window, int seconds) { PlanEditPort::instance()->setEditPlayTime(window, seconds); });
    connect(m_monitor, &VideoPanel::signalScreenNumChanged, m_table, &PlanViewTable::setWindowCount);
    connect(m_monitor, &VideoPanel::dragPlaySignal, this, &PlanViewSetLeft::tableDragData);
    connect(m_monitor, &VideoPanel::cancelBindSignal, this, &PlanViewSetLeft::cancelBindSlot);
    connect(m_monitor, &VideoPanel::wasSelected, m_table, &PlanViewTable::selectWindowRow);
    connect(m_monitor, &VideoPanel::signalGetPlayState, this, &PlanViewSetLeft::signalGetPlayState);
    connect(m_bar, &PlanViewBar::closePlanviewVideo, this, [] { PlanEditPort::instance()->stopPreview(); });
    connect(m_bar, &PlanViewBar::startPlanviewPreView, this, [] { PlanEditPort::instance()->startPreview(); });
    connect(m_bar, &PlanViewBar::signalCurrentVScreenID, this, &PlanViewSetLeft::showScreen);
}

void PlanViewSetLeft::translateLanguage()
{
    m_bar->translateLanguage();
    m_table->translateLanguage();
}

QString PlanViewSetLeft::planName() const
{
    return m_bar->planName();
}

void PlanViewSetLeft::setNameAndViewId(const QString &name, int viewId)
{
    m_bar->setPlanName(name);
    PlanViewDBInfo view;
    QList<QPair<int, QString>> screens;
    // An id of 0 or less, or a view that cannot be read, gives an empty list, and the bar then
    // offers no screens.
    if (viewId > 0 && m_port->readView(viewId, &view, nullptr)) {
        for (const PlanViewPort::Screen &s : m_port->virtualScreens(view.tvSN))
            screens.append({s.id, s.name});
    }
    m_bar->setScreens(screens);
}

void PlanViewSetLeft::clearPlanName()
{
    m_bar->setPlanName(QString());
}

PlanViewSetLeft::PlayMap PlanViewSetLeft::getBindingMap() const
{
    PlayMap map;
    m_monitor->collectBindings(map);
    return map;
}

QList<int> PlanViewSetLeft::getIntervals() const
{
    return m_table->getIntervals();
}

int PlanViewSetLeft::windowCount() const
{
    return m_monitor->windowCount();
}

int PlanViewSetLeft::customSplitId() const
{
    return m_monitor->customSplitId();
}

int PlanViewSetLeft::selectedWindowIndex() const
{
    return m_monitor->selectedWindowIndex();
}

int PlanViewSetLeft::currentScreenId() const
{
    return m_bar->currentScreenId();
}

void PlanViewSetLeft::initViewMonitorData(const PlayMap &bindings)
{
    m_monitor->setWindowBindings(bindings);
}

void PlanViewSetLeft::initTable(const BindingMap &bindings)
{
    m_table->initTable(bindings);
}

void PlanViewSetLeft::playVideo(const PLAYDATA &data)
{
    m_monitor->playVedio(data);
}

void PlanViewSetLeft::selectTableRow(int window)
{
    m_table->selectWindowRow(window);
}

void PlanViewSetLeft::setWindowCount(int n)
{
    m_monitor->splitScreen(n);
    m_table->setWindowCount(n);
}

void PlanViewSetLeft::applyCustomSplit(int customSplitId)
{
    m_monitor->applyCustomSplit(customSplitId);
    // Only the split id is known here, so the table takes the resulting window count from the
    // monitor.
    m_table->setWindowCount(m_monitor->windowCount());
}

void PlanViewSetLeft::setPreviewChecked(bool checked)
{
    m_bar->setPreviewChecked(checked);
}

void PlanViewSetLeft::stopPreview()
{
    PlanEditPort::instance()->stopPreview();
    m_monitor->closeAllVideo();
}

void PlanViewSetLeft::clearWindowBindings()
{
    m_monitor->clearBindLists();
    m_monitor->setWindowBindings(PlayMap());
}

void PlanViewSetLeft::clearTable()
{
    m_table->clearAll();
}

void PlanViewSetLeft::setMonitorMode(int mode)
{
    m_monitor->setMonitorMode(mode);
}

// The device's bindings sit in three holders. The bridge and the table remove them by device id;
// the monitor's lists are read out, filtered and set back whole.
void PlanViewSetLeft::removeDevice(int deviceId)
{
    PlanEditPort::instance()->removeDeviceFromEditBindings(deviceId);
    m_table->removeDeviceBindings(deviceId);
    PlayMap kept;
    m_monitor->collectBindings(kept);
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        QList<PLAYDATA> &list = it.value();
        // remove_if keeps the order of the remaining entries. A window that loses all its bindings
        // keeps its key with an empty list.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [deviceId](const PLAYDATA &p) { return p.deviceId == deviceId; }),
                   list.end());
    }
    m_monitor->setWindowBindings(kept);
    BindingMap names;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        // names[] makes an entry even for an emptied window, so the table hears of that window
        // too. The records carry just device and channel, for display and not for storing.
        QList<ChannelBindDBInfo> &list = names[it.key()];
        for (const PLAYDATA &p : it.value()) {
            ChannelBindDBInfo b;
            b.deviceId = p.deviceId;
            b.waynum = p.channel;
            // Prepending turns the order round: a window list of A, B, C is handed over as C, B,
            // A.
            list.prepend(b);
        }
    }
    // The rows list the names as the window's list holds them, newest last.
    m_table->showBindingNames(names);
}

void PlanViewSetLeft::tableDragData(PLAYDATA data)
{
    const int window = data.windowIndex;
    // A window lists a channel once, as the stored view does.
    const QList<ChannelBindDBInfo> bound = PlanEditPort::instance()->editBindings().value(window);
    // Device and channel alone decide: channel 2 of device 7 dropped on window 3 a second time is
    // ignored, even with another stream type.
    for (const ChannelBindDBInfo &b : bound)
        if (b.deviceId == data.deviceId && b.waynum == data.channel)
            return;
    ChannelBindDBInfo b;
    b.wndIndex = window;
    b.deviceId = data.deviceId;
    b.planViewId = m_editedViewId;
    b.groupid = data.groupId;
    b.waynum = data.channel;
    b.frameType = data.streamType;
    b.playTime = PlanViewSaveRules::intervalOf(getIntervals(), window);
    PlanEditPort::instance()->addEditBinding(window, b);
    m_table->addBindingText(window, data.deviceId, data.channel);
}

void PlanViewSetLeft::cancelBindSlot(int window)
{
    PlanEditPort::instance()->removeEditBindingsOfWindow(window);
    // The table gets 0 for a window number of 0 or less, while the bridge gets the number as it
    // came.
    m_table->clearBindingText(window <= 0 ? 0 : window);
}

void PlanViewSetLeft::showScreen(int vscreenId)
{
    // After a reset the edited id is -1, so filling the screen list then leaves the split alone.
    if (m_editedViewId <= 0 || vscreenId <= 0)
        return;
    PlanViewDBInfo view;
    if (!m_port->readView(m_editedViewId, &view, nullptr) || view.tvSN <= 0)
        return;
    PlanViewScreenDBInfo layout;
    // Nothing on the page changes unless a stored layout is found. Then monitor and table each get
    // their window count before the bindings of that screen.
    if (!m_port->screenLayout(m_editedViewId, view.tvSN, vscreenId, &layout) || layout.planViewId <= 0)
        return;
    m_monitor->splitScreen(layout.wndNum);
    m_monitor->showScreenBindings(vscreenId);
    m_table->setWindowCount(layout.wndNum);
    m_table->showScreenBindings(vscreenId);
}
