/*
 * Shows a side tab with two pages, a device tree and a list of views with a search field, and
 * turns clicks there into signals. It plays nothing itself: double clicks and menu choices on a
 * channel leave as filled PLAYDATA, and slotWasWndPlay brings the playing channel back to mark it
 * in the tree. The pages share one layout, and m_page records which of them is in it. The context
 * menu asks its listeners for the channel's current stream through a pointer in a signal, so that
 * signal has to be handled synchronously.
 */
#include "RealVideoWidget.h"

#include "CDevManager.h"
#include "CSearchTree.h"
#include "DeviceDBInfo.h"
#include "LiveBridge.h"
#include "SearchButton.h"
#include "ViewWidget.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// What the tab asks the panel to play: no window yet, no TV-wall screen.
PLAYDATA nodePlayData(const TreeNodeData &node, int stream)
{
    PLAYDATA d;
    d.hwnd = 0;
    d.streamType = stream;
    d.channel = node.channel;
    d.deviceId = node.deviceId;
    d.windowIndex = 0;
    d.tvScreenId = 0;
    d.groupId = node.groupId;
    return d;
}

// Holds one opener for all instances of the widget. The local static is built on first use, so
// setRemoteConfigOpener works even during static initialisation elsewhere. It stays empty until
// set, hence the test before the call in slotTreeContextMenu.
RealVideoWidget::RemoteConfigOpener &remoteOpener()
{
    static RealVideoWidget::RemoteConfigOpener opener;
    return opener;
}
} // namespace

void RealVideoWidget::setRemoteConfigOpener(RemoteConfigOpener opener)
{
    remoteOpener() = std::move(opener);
}

RealVideoWidget::RealVideoWidget(QWidget *parent)
    : QWidget(parent)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 4, 0, 0);
    m_layout->setSpacing(4);
    auto *radios = new QHBoxLayout;
    m_point = new QRadioButton(tr("point"), this);
    m_view = new QRadioButton(tr("view"), this);
    m_point->setChecked(true);
    radios->addWidget(m_point);
    radios->addWidget(m_view);
    m_layout->addLayout(radios);

    m_tree = new CSearchTree(this);
    m_tree->setDragEnabled(true);
    m_layout->addWidget(m_tree, 1);

    // The views and the search field start hidden and outside the layout; showView adds them when
    // the page is switched.
    m_views = new ViewWidget(this);
    m_views->hide();
    m_search = new QLineEdit(this);
    m_search->setFixedHeight(26);
    m_search->setPlaceholderText(tr("search"));
    m_search->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_search->hide();
    m_searchButton = new SearchButton(m_search);
    m_searchButton->hide();

    m_menu = new QMenu(this);
    m_menu->setMinimumWidth(120);
    const QIcon icon(QStringLiteral(":/contextMenu/switch"));
    m_remoteAction = m_menu->addAction(icon, tr("Remote Config"));
    m_streamAction = m_menu->addAction(icon, tr("Play by Sub Stream"));

    // Asks for the manager on each call instead of keeping a pointer, so one created later is
    // still found. With no manager the lookup returns false and the menu leaves Remote Config
    // disabled.
    m_lookup = [](int deviceId, DeviceDBInfo *out) {
        CDevManager *dm = CDevManager::existingInstance();
        return dm && dm->getDevice(deviceId, out);
    };

    connect(m_view, &QRadioButton::clicked, this, &RealVideoWidget::showView);
    connect(m_point, &QRadioButton::clicked, this, &RealVideoWidget::showDeviceTree);
    connect(m_views, &ViewWidget::planviewDoubleClicked, this, &RealVideoWidget::planviewDoubleClicked);
    connect(m_views, &ViewWidget::currentSelectPlanviewId, this, &RealVideoWidget::currentSelectPlanviewId);
    connect(m_searchButton, &SearchButton::searchButtonClicked, this, &RealVideoWidget::viewSearchSlot);
    connect(m_tree, &CSearchTree::signalItemSeleted, this, &RealVideoWidget::slotTreeItemSeleted);
    connect(m_tree, &CSearchTree::signalContextMenuReq, this, &RealVideoWidget::slotTreeContextMenu);
    connect(m_tree, &CSearchTree::signalLeftDoubleClick, this, &RealVideoWidget::slotTreeItemDBClicked);
    connect(m_tree, &CSearchTree::signalGetPlayState, this, &RealVideoWidget::signalGetPlayState);
}

void RealVideoWidget::setMonitorMode(int)
{
    m_tree->setTreeType(3);
}

void RealVideoWidget::showView()
{
    // A radio button emits clicked even when it is already checked. Without this return, a second
    // click would add the same widgets to the layout again.
    if (m_page == 1)
        return;
    m_page = 1;
    // Taking a widget out of a layout neither hides it nor changes its parent, so the tree must be
    // hidden as well or it would stay visible under the views.
    m_layout->removeWidget(m_tree);
    m_tree->hide();
    m_layout->addWidget(m_search);
    m_layout->addWidget(m_views, 1);
    m_search->show();
    m_views->show();
    m_searchButton->show();
}

void RealVideoWidget::showDeviceTree()
{
    if (m_page == 0)
        return;
    m_page = 0;
    m_layout->removeWidget(m_views);
    m_layout->removeWidget(m_search);
    m_layout->addWidget(m_tree, 1);
    m_tree->show();
    m_views->hide();
    m_search->hide();
    m_searchButton->hide();
    // The selection is cleared before 0 is announced, so a listener that reacts to the signal
    // finds no view still selected.
    m_views->clearSelection();
    emit currentSelectPlanviewId(0);
}

void RealVideoWidget::viewSearchSlot(bool on)
{
    if (on) {
        const QString key = m_search->text();
        // A placeholder isn't part of text(), so an untouched field counts as empty here. The two
        // literal words are refused as keys too. The button's state and icon are put back, as no
        // search has begun.
        if (key.isEmpty() || key == QLatin1String("Search") || key == QStringLiteral("搜索")) {
            m_searchButton->setSearchState(false);
            m_searchButton->setSearchIcon();
            LiveBridge::instance()->showMessage(tr("The key can't be NULL!"), LiveBridge::Ok);
            return;
        }
        m_searchButton->setReturnIcon();
        m_views->setSearchKey(true, key);
        m_views->filterViews(true, key);
    } else {
        m_search->clear();
        m_searchButton->setSearchIcon();
        m_views->setSearchKey(false, QString());
        m_views->filterViews(false, QString());
    }
}

void RealVideoWidget::slotTreeItemSeleted(TreeNodeData node)
{
    if (node.nodeType != TreeNodeData::VideoChannel)
        return;
    // Null tells the receiver that no stream answer is wanted, unlike the call in
    // slotTreeContextMenu.
    emit selectChannel(node.groupId, node.deviceId, node.channel, nullptr);
}

void RealVideoWidget::slotTreeItemDBClicked(TreeNodeData node)
{
    if (node.nodeType != TreeNodeData::VideoChannel)
        return;
    emit play(nodePlayData(node, LiveBridge::instance()->playProfile()));
}

void RealVideoWidget::slotTreeContextMenu(TreeNodeData node)
{
    if (node.nodeType != TreeNodeData::VideoChannel)
        return;
    // The menu is built once and reused, so both actions are disabled first; otherwise they would
    // keep the state of the node clicked before.
    m_remoteAction->setEnabled(false);
    m_streamAction->setEnabled(false);
    int stream = -1;
    // The receiver writes the channel's stream into the local before emit returns. If nobody
    // answers, it stays at -1 and the stream action remains disabled.
    emit selectChannel(node.groupId, node.deviceId, node.channel, &stream);
    int newStream = -1;
    if (stream >= 0) {
        m_streamAction->setEnabled(true);
        // The menu offers the opposite stream: a channel on stream 1 gets the main stream and
        // newStream 0, while one on stream 0 gets the sub stream and newStream 1.
        if (stream != 0) {
            m_streamAction->setText(tr("Change to Main Stream"));
            newStream = 0;
        } else {
            m_streamAction->setText(tr("Change to Sub Stream"));
            newStream = 1;
        }
    }
    DeviceDBInfo device;
    const bool found = m_lookup && m_lookup(node.deviceId, &device);
    if (found && device.loginState == 1)
        m_remoteAction->setEnabled(true);

    // Both ways give null when the menu is dismissed. A set m_menuRunner takes the place of the
    // blocking exec and may return any action, which is why isEnabled is checked again below.
    QAction *chosen = m_menuRunner ? m_menuRunner(m_menu, QCursor::pos()) : m_menu->exec(QCursor::pos());
    if (!chosen)
        return;
    if (chosen == m_streamAction && chosen->isEnabled() && newStream >= 0) {
        emit rightKeyPlay(nodePlayData(node, newStream));
    } else if (chosen == m_remoteAction && chosen->isEnabled() && found) {
        if (remoteOpener())
            remoteOpener()(device, this);
    }
}

void RealVideoWidget::slotWasWndPlay(PLAYDATA data)
{
    // Just the group, device and channel matter here; the window and stream in the data are
    // ignored.
    m_tree->setCurrentChannel(data.groupId, data.deviceId, data.channel, TreeNodeData::VideoChannel);
}

void RealVideoWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Fills the whole rectangle, though Qt clips the painting to the region being updated.
    p.fillRect(rect(), Qt::white);
}
