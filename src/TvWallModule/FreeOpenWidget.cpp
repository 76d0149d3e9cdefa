/*
 * Draws one movable decoder window and turns mouse actions and drops into signals for its virtual
 * screen. m_info holds the bound video sources, from which both the caption and the list sent to
 * the decoder are made. clearSources and loadFromScene refresh the caption themselves, while
 * addSource leaves updateText to its caller. A drop adds to m_info and then sends the whole list;
 * the answer returns through the bridge, where its block is freed. setScreen and setWindowId must
 * have supplied their ids before a drop is taken.
 */
#include "FreeOpenWidget.h"

#include "CDevManager.h"
#include "DecoderNoticeView.h"
#include "DeviceGroupRecord.h"
#include "DragText.h"
#include "LogicBlock.h"
#include "TvWallBridge.h"
#include "TvWallWindowRules.h"
#include "VirtualScreen.h"
#include "ZMessageBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

FreeOpenWidget::FreeOpenWidget(QWidget *screen) : QWidget(screen)
{
    std::memset(&m_info, 0, sizeof m_info);
    // Lets mouseMoveEvent run with no button held, which the hover display of the two small
    // buttons depends on.
    setMouseTracking(true);
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(3, 3, 3, 3);
    top->addStretch();
    m_full = new QPushButton(this);
    m_full->setFixedSize(14, 14);
    m_full->setToolTip(tr("Full Screen"));
    m_full->setStyleSheet(QStringLiteral("QPushButton{ background-image:url(:/poorbar/fullscreen);border:none; }"
                                         "QPushButton::hover{ background-image:url(:/poorbar/fullscreen_hover); }"));
    m_close = new QPushButton(this);
    m_close->setFixedSize(14, 14);
    m_close->setToolTip(tr("Close"));
    m_close->setStyleSheet(QStringLiteral("QPushButton{ background-image:url(:/poorbar/close);border:none; }"
                                          "QPushButton::hover{ background-image:url(:/poorbar/close_hover); }"));
    top->addWidget(m_full);
    top->addWidget(m_close);
    layout->addLayout(top);
    layout->addStretch();
    m_full->hide();
    m_close->hide();
    connect(m_full, &QPushButton::clicked, this, &FreeOpenWidget::onSlotFullScreenFunc);
    connect(m_close, &QPushButton::clicked, this, &FreeOpenWidget::onSlotCloseFunc);
    connect(TvWallBridge::instance(), &TvWallBridge::decoderAnswered, this, &FreeOpenWidget::onSlotReceiveNoticeFunc);
}

void FreeOpenWidget::setScreen(int master, int wallId, const QString &screenId)
{
    m_master = master;
    m_wallId = wallId;
    m_screenId = screenId;
}

bool FreeOpenWidget::addSource(const TvWallWindowInfo &one)
{
    return TvWallWindowRules::addSourceToFreeWindow(m_info, one, m_windowId);
}

void FreeOpenWidget::clearSources()
{
    std::memset(&m_info, 0, sizeof m_info);
    updateText();
}

// Without a window id m_info stays as it is; with an id the scene does not list, the window ends
// up without sources.
void FreeOpenWidget::loadFromScene(const TvWallScene &scene)
{
    if (m_windowId <= 0)
        return;
    std::memset(&m_info, 0, sizeof m_info);
    const int n = scene.usedWindows();
    for (int i = 0; i < n; ++i) {
        if (scene.windows[i].id == m_windowId) {
            TvWallWindowRules::fromSceneWindow(scene.windows[i], m_info);
            break;
        }
    }
    updateText();
}

void FreeOpenWidget::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void FreeOpenWidget::updateText()
{
    const int n = m_info.usedSources();
    m_text = n > 0 ? tr("binded %n video sources", nullptr, n) : QString();
    update();
}

void FreeOpenWidget::onSlotFullScreenFunc()
{
    // Flipped before the signal goes out, so a receiver calling isFullScreen sees the new state.
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen)
        emit signalFullScreen();
    else
        emit signalNormalScreen();
}

void FreeOpenWidget::onSlotCloseFunc()
{
    emit signalDeleteWind();
}

// Answers to playOnWallWindow matter here only for their payload: it is taken out of the view and
// freed, whatever the result was.
void FreeOpenWidget::onSlotReceiveNoticeFunc(const DecoderNoticeView &view)
{
    if (view.code() != LogicCode::PlayOnWallWindow || !view.isFor(this))
        return;
    LogicBlock::FreeBlock(view.takePayload());
}

// A full-screen window cannot be dragged. The geometry stored at the press lets normalGeometry
// tell where the window stood before the move.
void FreeOpenWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_fullScreen || event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_offset = event->pos();
    m_normal = geometry();
    raise();
    show();
    emit signalSelected();
}

void FreeOpenWidget::mouseMoveEvent(QMouseEvent *event)
{
    const bool near = event->pos().y() <= ButtonZone;
    m_full->setVisible(near);
    m_close->setVisible(near);
    if (!m_dragging || !parentWidget())
        return;
    // The pointer stays 20 pixels inside the virtual screen.
    const QRect area = parentWidget()->rect().adjusted(EdgeMargin, EdgeMargin, -EdgeMargin, -EdgeMargin);
    // In a parent 800 pixels wide the area runs from 20 to 779: a pointer at 900 is held at 779,
    // and with m_offset.x() at 30 the window's left edge goes to 749.
    QPoint at = mapToParent(event->pos());
    // The qMax keeps the bounds in order for a tiny parent: at 30 pixels wide, right would be 9
    // against left 20, and qBound needs a minimum that is not above its maximum.
    at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right())));
    at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom())));
    move(at - m_offset);
}

void FreeOpenWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasDragging = m_dragging;
    m_dragging = false;
    if (wasDragging && event->button() == Qt::LeftButton)
        emit signalMoveWindow();
}

void FreeOpenWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(DragText::mimeType())))
        event->acceptProposedAction();
}

void FreeOpenWidget::dropEvent(QDropEvent *event)
{
    emit signalSelected();
    if (m_master < 1 || m_screenId.isEmpty() || m_windowId < 1) {
        ZMessageBox::showMessage(tr("Invalid tvwall data,checking please!"), ZMessageBox::Ok);
        return;
    }
    TreeNodeData node;
    if (!DragText::fromMimeData(event->mimeData(), &node))
        return;
    DeviceDBInfo master;
    CDevManager::instance()->getDevice(m_master, master);
    if (VirtualScreen::familyOf(master) != VirtualScreen::Dcm2207)
        return;
    event->acceptProposedAction();
    TvWallWindowInfo one;
    auto add = [&](int deviceId, int channel, TvWallWindowRules::SourceRoad road) {
        DeviceDBInfo device;
        CDevManager::instance()->getDevice(deviceId, device);
        std::memset(&one, 0, sizeof one);
        // Records number a window one above its decoder id, so id 1024 is written as 1025;
        // addSource takes no other number.
        one.window = m_windowId + 1;
        one.sourceCount = 1;
        if (!TvWallWindowRules::fillSource(device, channel, TvWallWindowRules::DroppedDwellSeconds, road,
                                           one.sources[0]))
            return false;
        addSource(one);
        return true;
    };
    if (node.nodeType == TreeNodeData::Group) {
        DeviceGroupRecord record;
        QList<GroupChannelRecord> entries;
        if (CDevManager::instance()->getGroup(node.groupId, record))
            record.appendChannels(0, 1, entries);
        // Group channels that fillSource refuses are skipped without a message, while a single
        // dropped channel that fails ends the drop below.
        for (const GroupChannelRecord &e : qAsConst(entries))
            add(e.myDevice, e.waynum, TvWallWindowRules::Dropped);
    } else if (!add(node.deviceId, node.channel, TvWallWindowRules::Played)) {
        ZMessageBox::showMessage(tr("Unknow device!"), ZMessageBox::Ok);
        return;
    }
    updateText();
    sendSources();
    emit signalUpdateScene();
}

// The block comes from LogicBlock because onSlotReceiveNoticeFunc releases it with FreeBlock. The
// address of this widget goes along as the tag by which isFor recognises the answer.
void FreeOpenWidget::sendSources()
{
    auto *list = static_cast<TvWallSourceList *>(LogicBlock::AllocBlock(sizeof(TvWallSourceList)));
    if (!list)
        return;
    TvWallWindowRules::toSourceList(m_info, *list);
    TvWallBridge::instance()->playOnWallWindow(1, m_windowId + 1, list, m_screenId, QString::number(m_master),
                                               reinterpret_cast<intptr_t>(this), 0);
}

void FreeOpenWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(QStringLiteral("#616161")));
    p.setPen(m_selected ? QColor(38, 196, 234) : QColor(QStringLiteral("#999da8")));
    // drawRect paints one pixel past the rectangle's width and height, so without the -1 the right
    // and bottom lines would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, m_text);
}
