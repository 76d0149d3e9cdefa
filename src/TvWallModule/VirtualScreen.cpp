#include "VirtualScreen.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "DecoderNoticeView.h"
#include "DeviceGroupRecord.h"
#include "DragText.h"
#include "TvWallPageLayout.h"
#include "TvWallWindowRules.h"
#include "ZMessageBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cstring>

namespace {

enum { SceneSplitAnswer = 3, SceneWindowAnswer = 4, SplitByCount = 1, FreeWindowIds = 1024 };

const char *const kDcm2207 = "DCM2207";
const char *const kKq5514 = "KQ_DCM_5514";

TvWallScene *newScene()
{
    return static_cast<TvWallScene *>(CCommon::AllocBlock(sizeof(TvWallScene)));
}

} // namespace

void VirtualScreen::BlockDeleter::operator()(void *p) const
{
    CCommon::FreeBlock(p);
}

VirtualScreen::VirtualScreen(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_label = new QLabel(this);
    m_label->setStyleSheet(QStringLiteral("color:rgb(180,178,179);"));
    m_label->setAlignment(Qt::AlignCenter);
    m_grid = new QWidget(this);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(1);
    layout->addWidget(m_label);
    layout->addWidget(m_grid);
    m_grid->hide();
    m_busyTimer.setSingleShot(true);
    m_busyTimer.setInterval(BusyTimeoutMs);
    connect(&m_busyTimer, &QTimer::timeout, this, &VirtualScreen::onBusyExpired);
    m_fetchTimer.setSingleShot(true);
    m_fetchTimer.setInterval(FetchTimeoutMs);
    connect(&m_fetchTimer, &QTimer::timeout, this, [this] {
        m_fetching = false;
        setSplitting(false);
        setNoticeText(tr("timeout"));
    });
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this, &VirtualScreen::onSlotReceiveNoticeFunc);
    recoverNotice();
}

VirtualScreen::~VirtualScreen() = default;

VirtualScreen::Family VirtualScreen::familyOf(const DeviceDBInfo &decoder)
{
    if (decoder.devstyle.startsWith(QLatin1String(kDcm2207)))
        return Dcm2207;
    if (decoder.devstyle.startsWith(QLatin1String(kKq5514)))
        return Kq5514;
    return NoFamily;
}

void VirtualScreen::setScreen(int wallId, const QString &screenId, const TvWallSceneRules::Screen &rect)
{
    m_wallId = wallId;
    m_screenId = screenId;
    m_rect = rect;
}

void VirtualScreen::setDecodingRecord(const DecodingRecord &decoding)
{
    m_fetchTimer.stop();
    m_fetching = false;
    m_decoding = decoding;
    m_decoder = DeviceDBInfo();
    if (decoding.deviceid <= 0) {
        recoverNotice();
        return;
    }
    CDevManager::instance()->getDevice(decoding.deviceid, m_decoder);
    setNoticeText(tr("Geting information"));
    if (family() == Kq5514)
        CCommon::instance()->SyncDecodeScene(1, 0, decoding.deviceid);
    else if (m_screenId.isEmpty())
        return recoverNotice();
    m_fetching = true;
    m_fetchTimer.start();
}

void VirtualScreen::onSlotSyncDecodeSceneFunc()
{
    setDecodingRecord(m_decoding);
}

void VirtualScreen::resetBinding()
{
    m_decoding = DecodingRecord();
    m_decoder = DeviceDBInfo();
    m_master = 0;
    m_wallId = 0;
    m_screenId.clear();
    m_rect = TvWallSceneRules::Screen();
    m_fetchTimer.stop();
    m_fetching = false;
    setNoticeText(tr("Unbound Decoder"));
}

void VirtualScreen::clearAll()
{
    m_windows.clear();
    setWindowCount(0);
    m_fetching = false;
    setSplitting(false);
    m_scene.reset();
    recoverNotice();
}

void VirtualScreen::setSplitting(bool busy)
{
    m_busy = busy;
    if (busy)
        m_busyTimer.start();
    else
        m_busyTimer.stop();
}

void VirtualScreen::onBusyExpired()
{
    if (!m_busy)
        return;
    m_busy = false;
    ZMessageBox::showMessage(tr("The decoder did not answer; the window split was not confirmed."),
                             ZMessageBox::Ok, QString(), 3000);
}

void VirtualScreen::recoverNotice()
{
    if (!m_screenId.isEmpty() || isBound())
        setNoticeText(m_windows.isEmpty() ? tr("No window in this scene!") : QString());
    else
        setNoticeText(tr("Unbound Decoder"));
}

QString VirtualScreen::noticeText() const
{
    return m_label->isVisible() || m_grid->isHidden() ? m_label->text() : QString();
}

void VirtualScreen::setNoticeText(const QString &text)
{
    m_label->setText(text);
    const bool showGrid = text.isEmpty() && !m_windows.isEmpty();
    m_label->setVisible(!showGrid);
    m_grid->setVisible(showGrid);
}

void VirtualScreen::setWindowCount(int windows)
{
    const TvWallPageLayout::Layout layout = TvWallPageLayout::forCount(windows);
    for (QLabel *cell : qAsConst(m_cells))
        delete cell;
    m_cells.clear();
    QVector<TvWallWindowInfo> kept = m_windows;
    m_windows.resize(layout.count);
    for (int i = 0; i < m_windows.size(); ++i) {
        std::memset(&m_windows[i], 0, sizeof(TvWallWindowInfo));
        if (i < kept.size())
            m_windows[i] = kept[i];
        m_windows[i].window = i + 1;
    }
    for (const TvWallPageLayout::Cell &c : layout.cells) {
        auto *cell = new QLabel(m_grid);
        cell->setAlignment(Qt::AlignCenter);
        cell->setStyleSheet(QStringLiteral("background:rgb(88,88,88);color:white;"));
        m_gridLayout->addWidget(cell, c.row, c.column, c.rowSpan, c.columnSpan);
        m_cells.append(cell);
    }
    if (m_selected > m_windows.size())
        m_selected = 1;
    refreshCellTexts();
    setNoticeText(m_windows.isEmpty() ? m_label->text() : QString());
}

void VirtualScreen::setWindowGrid(int rows, int columns)
{
    setWindowCount(rows > 0 && columns > 0 ? rows * columns : 0);
}

void VirtualScreen::refreshCellTexts()
{
    for (int i = 0; i < m_cells.size(); ++i) {
        const int n = m_windows.value(i).usedSources();
        m_cells[i]->setText(n > 0 ? tr("binded %1 video sources").arg(n) : QString());
        m_cells[i]->setStyleSheet(i + 1 == m_selected && m_selectionVisible
                                      ? QStringLiteral("background:rgb(88,88,88);color:white;border:1px solid rgb(38,196,234);")
                                      : QStringLiteral("background:rgb(88,88,88);color:white;"));
    }
}

void VirtualScreen::addWindowSource(const TvWallWindowInfo &one)
{
    const int k = one.window - 1;
    if (k < 0 || k >= m_windows.size())
        return;
    TvWallWindowRules::addSource(m_windows[k], one);
    refreshCellTexts();
}

const TvWallWindowInfo *VirtualScreen::windowRecord(int window) const
{
    return window >= 1 && window <= m_windows.size() ? &m_windows[window - 1] : nullptr;
}

void VirtualScreen::selectWindow(int window)
{
    if (window >= 1 && window <= m_windows.size())
        m_selected = window;
    refreshCellTexts();
}

bool VirtualScreen::getSelectedWindowInfo(TvWallWindowInfo *out) const
{
    const TvWallWindowInfo *w = windowRecord(m_selected);
    if (!out || !w)
        return false;
    *out = *w;
    return true;
}

void VirtualScreen::loadScene(const TvWallScene &scene)
{
    m_fetchTimer.stop();
    m_fetching = false;
    if (!m_scene)
        m_scene.reset(newScene());
    if (!m_scene)
        return;
    std::memcpy(m_scene.get(), &scene, sizeof scene);
    int split = 0;
    const int n = scene.usedWindows();
    for (int i = 0; i < n; ++i) {
        if (scene.windows[i].id < FreeWindowIds)
            ++split;
    }
    m_windows.clear();
    setWindowCount(split);
    for (int i = 0; i < n; ++i) {
        const TvWallSceneWindow &w = scene.windows[i];
        if (w.id < 0 || w.id >= m_windows.size())
            continue;
        TvWallWindowRules::fromSceneWindow(w, m_windows[w.id]);
    }
    refreshCellTexts();
    setNoticeText(split > 0 ? QString() : tr("No window in this scene!"));
}

void VirtualScreen::saveSceneSnapshot(bool keep)
{
    if (!keep) {
        m_saved.reset();
        return;
    }
    if (!m_saved)
        m_saved.reset(newScene());
    if (!m_saved)
        return;
    if (family() == Dcm2207 && m_scene) {
        std::memcpy(m_saved.get(), m_scene.get(), sizeof(TvWallScene));
        return;
    }
    std::memset(m_saved.get(), 0, sizeof(TvWallScene));
    const int n = qMin(m_windows.size(), int(TvWallScene::MaxWindows));
    for (int i = 0; i < n; ++i)
        TvWallWindowRules::toSceneWindow(m_windows[i], m_saved->windows[i]);
    m_saved->windowCount = n;
}

void VirtualScreen::setPollingState(bool polling)
{
    m_polling = polling;
    emit signalPollingState(polling);
}

void VirtualScreen::setSelectionVisible(bool on)
{
    m_selectionVisible = on;
    refreshCellTexts();
}

void VirtualScreen::playVideo(int deviceId, int channel)
{
    if (!isBound()) {
        ZMessageBox::showMessage(tr("Please bind a decoder first!"), ZMessageBox::Ok);
        return;
    }
    playChannels(m_selected, {{deviceId, channel}}, false);
}

bool VirtualScreen::playChannels(int window, const QList<QPair<int, int>> &deviceChannels, bool replace)
{
    const int k = window - 1;
    if (k < 0 || k >= m_windows.size()) {
        ZMessageBox::showMessage(tr("Unable operate this window!"), ZMessageBox::Ok);
        return false;
    }
    TvWallWindowInfo &target = m_windows[k];
    if (replace) {
        std::memset(&target, 0, sizeof target);
        target.window = window;
    }
    TvWallWindowInfo one;
    for (const auto &dc : deviceChannels.mid(0, MaxGroupSources)) {
        DeviceDBInfo device;
        if (!CDevManager::instance()->getDevice(dc.first, device))
            continue;
        std::memset(&one, 0, sizeof one);
        one.window = window;
        one.sourceCount = 1;
        if (TvWallWindowRules::fillSource(device, dc.second, TvWallWindowRules::DroppedDwellSeconds,
                                          TvWallWindowRules::Dropped, one.sources[0]))
            TvWallWindowRules::addSource(target, one);
    }
    m_selected = window;
    refreshCellTexts();
    sendWindow(window);
    emit signalUpdateBindTable();
    return true;
}

void VirtualScreen::sendWindow(int window)
{
    const TvWallWindowInfo *w = windowRecord(window);
    if (!w)
        return;
    CCommon *common = CCommon::instance();
    if (family() == Dcm2207) {
        if (m_scene && window - 1 < m_scene->usedWindows())
            TvWallWindowRules::toSceneWindow(*w, m_scene->windows[window - 1]);
        auto *list = static_cast<TvWallSourceList *>(CCommon::AllocBlock(sizeof(TvWallSourceList)));
        if (!list)
            return;
        TvWallWindowRules::toSourceList(*w, *list);
        common->PlayOnWallWindow(1, window, list, m_screenId, QString::number(m_master),
                                 reinterpret_cast<intptr_t>(this), 0);
    } else if (family() == Kq5514) {
        void *block = CCommon::CopyBlock(w, sizeof(TvWallWindowInfo));
        if (!block)
            return;
        static_cast<TvWallWindowInfo *>(block)->window = window - 1;
        common->StopDecodePolling(1, window - 1, m_decoding.deviceid);
        common->SetDecodePolling(block, m_decoding.deviceid, 1, window - 1);
    }
}

void VirtualScreen::onSlotReceiveNoticeFunc(void *notice)
{
    auto *n = static_cast<DEVICENOTICE *>(notice);
    if (!n || !isBound())
        return;
    n->AddRef();
    DecoderNoticeView view(*n);
    if (n->code == LogicCode::PlayOnWallWindow && view.isFor(this)) {
        CCommon::FreeBlock(view.payload());
        n->data = nullptr;
    } else if (n->code == LogicCode::DecodeScene && view.deviceId() == m_decoding.deviceid && family() == Kq5514) {
        m_fetchTimer.stop();
        m_fetching = false;
        if (!view.succeeded()) {
            setNoticeText(tr("No window in this scene!"));
        } else if (n->param3 == SceneSplitAnswer) {
            m_windows.clear();
            setWindowCount(n->param4);
            for (int i = 0; i < m_windows.size(); ++i)
                CCommon::instance()->GetDecodeScene(1, i, m_decoding.deviceid);
            if (m_windows.isEmpty())
                setNoticeText(tr("No window in this scene!"));
        } else if (n->param3 == SceneWindowAnswer && n->data) {
            const auto *w = static_cast<const TvWallWindowInfo *>(n->data);
            const int k = w->window;
            if (k >= 0 && k < m_windows.size()) {
                TvWallWindowInfo &target = m_windows[k];
                std::memset(&target, 0, sizeof target);
                target.window = k + 1;
                TvWallWindowInfo one;
                for (int s = 0; s < w->usedSources(); ++s) {
                    std::memset(&one, 0, sizeof one);
                    one.window = k + 1;
                    one.sources[0] = w->sources[s];
                    TvWallWindowRules::addSource(target, one);
                }
                refreshCellTexts();
                if (k + 1 == m_selected)
                    emit signalUpdateBindTable();
            }
        }
    }
    n->Release();
}

int VirtualScreen::cellAt(const QPoint &pos) const
{
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i]->isVisible() && m_cells[i]->geometry().translated(m_grid->pos()).contains(pos))
            return i + 1;
    }
    return -1;
}

void VirtualScreen::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(DragText::mimeType())))
        event->acceptProposedAction();
}

void VirtualScreen::dropEvent(QDropEvent *event)
{
    if (m_busy) {
        ZMessageBox::showMessage(tr("window splitting..."), ZMessageBox::Ok, QString(), 3000);
        return;
    }
    const int cell = cellAt(event->pos());
    selectWindow(cell);
    if (m_fetching) {
        ZMessageBox::showMessage(tr("Fetching information,please wait operation."), ZMessageBox::Ok);
        return;
    }
    TreeNodeData node;
    if (!DragText::fromMimeData(event->mimeData(), &node))
        return;
    if (!isBound() || (family() == Dcm2207 && (m_master <= 0 || m_screenId.isEmpty()))) {
        ZMessageBox::showMessage(tr("Please bind a decoder first!"), ZMessageBox::Ok);
        return;
    }
    event->acceptProposedAction();
    QList<QPair<int, int>> channels;
    const bool group = node.nodeType == 0;
    if (group) {
        DeviceGroupRecord record;
        QList<GroupChannelRecord> entries;
        if (CDevManager::instance()->getGroup(node.groupId, record))
            record.appendChannels(0, 1, entries); // video inputs only
        for (const GroupChannelRecord &e : qAsConst(entries))
            channels.append({e.myDevice, e.waynum});
    } else {
        channels.append({node.deviceId, node.channel});
    }
    if (playChannels(cell, channels, group))
        emit signalSelectedMe();
}

void VirtualScreen::mousePressEvent(QMouseEvent *event)
{
    const int cell = cellAt(event->pos());
    if (cell > 0)
        selectWindow(cell);
    emit signalSelectedMe();
    emit signalUpdateBindTable();
    QWidget::mousePressEvent(event);
}

void VirtualScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(107, 107, 107));
}
