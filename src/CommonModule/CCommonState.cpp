// CCommon: client state kept for all pages (current user, flags, caches, the
// views running on the monitors) and small helpers.
#include "CCommon.h"

#include "IDeviceIdSource.h"
#include "IPlanViewPanel.h"
#include "StoreViewSource.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>

IDeviceIdSource *CCommon::s_deviceIds = nullptr;
IViewStoreSource *CCommon::s_viewSource = nullptr;
IPlanViewPanel *CCommon::s_monitorPanels[4] = {nullptr, nullptr, nullptr, nullptr};
IPlanViewPanel *CCommon::s_previewPanel = nullptr;

void CCommon::SetDeviceIdSource(IDeviceIdSource *source)
{
    s_deviceIds = source;
}

void CCommon::DevVerifyTime()
{
    if (!s_deviceIds || !m_logic)
        return;
    QList<int> ids = s_deviceIds->deviceIds();
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        LogicMessage msg;
        msg.code = LogicCode::SyncDeviceTime;
        msg.value1 = 0;
        msg.value2 = 0;
        qstrncpy(msg.text1, DeviceText(id).constData(), sizeof msg.text1);
        send(msg, 0);
    }
}

// ---- Current user ------------------------------------------------------------

bool CCommon::SetCurrentUser(const QString &name, const QString &password, int right)
{
    const QByteArray n = name.toUtf8();
    if (n.isEmpty() || n.size() > UserNameBytes || password.toUtf8().size() > UserPasswordBytes)
        return false;
    m_userName = n;
    m_userRight = right;
    return true;
}

int CCommon::GetUserRight() const
{
    return m_userRight;
}

QString CCommon::GetUserName() const
{
    return QString::fromUtf8(m_userName);
}

bool CCommon::GetUserAccount(QString *name, QString *password) const
{
    if (name)
        *name = GetUserName();
    if (password)
        password->clear();
    return true;
}

void CCommon::UpdateCurrentUserRight(const QString &name, int right)
{
    if (!m_userName.isEmpty() && name.toUtf8() == m_userName)
        m_userRight = right;
}

void CCommon::NotifyEventChanged(const EventDBInfo &info, bool raised)
{
    if (info.dealResult == 1001 || info.dealResult == 1002) {
        emit signalUpdateLevelStatistic(info.alarmLevel, -1);
    } else if (raised) {
        emit signalUpdateLevelStatistic(info.alarmLevel - 1, -1);
        emit signalUpdateLevelStatistic(info.alarmLevel, 1);
    }
    emit signalEventChanged(info);
}

// ---- Static helpers -----------------------------------------------------------

int CCommon::MakeChannelKey(int device, int channel, int kind)
{
    // A key that does not fit an int is refused with -1.
    const qint64 key = qint64(device) * 10000 + qint64(channel) * 10 + kind;
    return key < INT_MIN || key > INT_MAX ? -1 : int(key);
}

void CCommon::SplitChannelKey(int key, int *device, int *channel, int *kind)
{
    const int rest = key % 10000;
    if (device)
        *device = key / 10000;
    if (channel)
        *channel = rest / 10;
    if (kind)
        *kind = rest % 10;
}

void CCommon::MoveToScreenCentre(QWidget *widget)
{
    if (!widget)
        return;
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = widget->frameGeometry().size();
    const int x = area.x() + qMax(0, (area.width() - size.width()) / 2);
    const int y = area.y() + qMax(0, (area.height() - size.height()) / 2);
    widget->move(x, y);
}

QString CCommon::ElideText(const QFont &font, const QString &text, int width)
{
    QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) >= width)
        return metrics.elidedText(text, Qt::ElideRight, width);
    return text;
}

QStringList CCommon::ListMediaFiles(const QString &folder, const QString &prefix, int kind)
{
    QStringList out;
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return out;
    const QStringList pictures = {"bmp", "jpg", "png"};
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &f : entries) {
        if (!f.baseName().startsWith(prefix))
            continue;
        const QString suffix = f.suffix().toLower();
        const bool match = kind == 2 ? pictures.contains(suffix) : suffix == QLatin1String("dav");
        if (match)
            out.append(f.absoluteFilePath());
    }
    return out;
}

int CCommon::CheckSkinFile(const QString &path)
{
    if (path.isEmpty())
        return 3;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray head = f.read(8);
    if (head.startsWith("BM"))
        return 0;
    if (head.startsWith("\xFF\xD8"))
        return 1;
    if (head == QByteArray("\x89PNG\r\n\x1A\n", 8))
        return 2;
    return 3;
}

// ---- View, binding and preset caches -----------------------------------------

void CCommon::SetViewStoreSource(IViewStoreSource *source)
{
    s_viewSource = source;
}

IViewStoreSource *CCommon::viewSource()
{
    static StoreViewSource stores;
    return s_viewSource ? s_viewSource : &stores;
}

bool CCommon::LoadPlanViewCache()
{
    const QList<PlanViewDBInfo> views = viewSource()->views(0);
    QMutexLocker lock(&m_viewMutex);
    m_viewCache = views;
    return true;
}

void CCommon::AddPlanViewCache(const PlanViewDBInfo &view)
{
    QMutexLocker lock(&m_viewMutex);
    m_viewCache.append(view);
}

void CCommon::UpdatePlanViewCache(int viewId, const PlanViewDBInfo &view)
{
    QMutexLocker lock(&m_viewMutex);
    for (PlanViewDBInfo &v : m_viewCache)
        if (v.planviewId == viewId)
            v = view;
}

void CCommon::RemovePlanViewCache(int viewId)
{
    QMutexLocker lock(&m_viewMutex);
    m_viewCache.erase(std::remove_if(m_viewCache.begin(), m_viewCache.end(),
                                     [viewId](const PlanViewDBInfo &v) { return v.planviewId == viewId; }),
                      m_viewCache.end());
}

void CCommon::GetPlanViewCache(int viewId, PlanViewDBInfo *out)
{
    if (!out)
        return;
    QMutexLocker lock(&m_viewMutex);
    for (const PlanViewDBInfo &v : m_viewCache)
        if (v.planviewId == viewId)
            *out = v;
}

bool CCommon::FindPlanViewByName(const QString &name, PlanViewDBInfo *out)
{
    QMutexLocker lock(&m_viewMutex);
    for (const PlanViewDBInfo &v : m_viewCache) {
        if (v.name == name) {
            if (out)
                *out = v;
            return true;
        }
    }
    return false;
}

void CCommon::GetAllPlanViews(QList<PlanViewDBInfo> *out)
{
    if (!out)
        return;
    QMutexLocker lock(&m_viewMutex);
    out->append(m_viewCache);
}

int CCommon::GetMaxPlanViewId()
{
    QMutexLocker lock(&m_viewMutex);
    int best = 0;
    for (const PlanViewDBInfo &v : m_viewCache)
        best = qMax(best, v.planviewId);
    return best;
}

bool CCommon::PlanViewTypeExists(int windowCount)
{
    QMutexLocker lock(&m_viewMutex);
    for (const PlanViewDBInfo &v : m_viewCache)
        if (v.wndNum == windowCount)
            return true;
    return false;
}

QString CCommon::GetPlanViewName(int viewId)
{
    QMutexLocker lock(&m_viewMutex);
    for (const PlanViewDBInfo &v : m_viewCache)
        if (v.planviewId == viewId)
            return v.name;
    return QString();
}

int CCommon::GetPlanViewSplit(int viewId)
{
    QMutexLocker lock(&m_viewMutex);
    for (const PlanViewDBInfo &v : m_viewCache)
        if (v.planviewId == viewId)
            return v.wndNum;
    return -1;
}

bool CCommon::LoadChannelBindCache()
{
    QList<ChannelBindRecord> bindings = viewSource()->bindings(0);
    for (ChannelBindRecord &b : bindings) {
        b.lastSwitchTime = 0;
        b.hold = 0;
    }
    QMutexLocker lock(&m_bindingMutex);
    m_bindingCache = bindings;
    return true;
}

void CCommon::GetViewBindings(int viewId, QList<ChannelBindRecord> *out)
{
    if (!out)
        return;
    QMutexLocker lock(&m_bindingMutex);
    for (const ChannelBindRecord &b : m_bindingCache)
        if (b.planViewId == viewId)
            out->append(b);
}

// The preset cache is read and written on the GUI thread only; reloads swap it
// under the binding mutex's sibling discipline (one lock at a time).
bool CCommon::LoadPresetCache()
{
    m_presetCache = viewSource()->presets();
    return true;
}

void CCommon::AddPresetCache(const PresetPointDBInfo &preset)
{
    m_presetCache.append(preset);
}

void CCommon::RemovePresetCache(int presetId)
{
    for (int i = 0; i < m_presetCache.size(); ++i) {
        if (m_presetCache[i].presetPointId == presetId) {
            m_presetCache.removeAt(i);
            return;
        }
    }
}

void CCommon::GetPresetCache(PresetPointDBInfo *out, int presetId)
{
    if (!out)
        return;
    for (const PresetPointDBInfo &p : m_presetCache)
        if (p.presetPointId == presetId)
            *out = p;
}

void CCommon::GetPresetsOfChannel(QList<PresetPointDBInfo> *out, int device, int channel)
{
    if (!out)
        return;
    for (const PresetPointDBInfo &p : m_presetCache)
        if (p.myDevice == device && p.waynum == channel)
            out->append(p);
}

int CCommon::GetMaxPresetId()
{
    int best = 0;
    for (const PresetPointDBInfo &p : m_presetCache)
        best = qMax(best, p.presetPointId);
    return best;
}

bool CCommon::PresetNameExists(const QString &name, int presetId)
{
    for (const PresetPointDBInfo &p : m_presetCache)
        if (p.presetPointId == presetId && p.name == name)
            return true;
    return false;
}

// ---- The view being edited ------------------------------------------------------

void CCommon::LoadEditBindings(int viewId, int load)
{
    PlanViewDBInfo view;
    QList<ChannelBindRecord> bindings;
    const bool read = load == 1;
    if (read) {
        viewSource()->view(viewId, &view);
        bindings = viewSource()->bindings(viewId);
        std::stable_sort(bindings.begin(), bindings.end(),
                         [](const ChannelBindRecord &a, const ChannelBindRecord &b) {
                             return a.wndIndex < b.wndIndex;
                         });
    }
    QMutexLocker lock(&m_editMutex);
    if (read) {
        m_editView = view;
        for (ChannelBindRecord b : bindings) {
            if (m_editView.tvSN > 0)
                ++b.waynum;
            m_editBindings[b.wndIndex].append(b);
        }
    }
    m_editViewId = viewId;
}

void CCommon::ClearEditBindings()
{
    QMutexLocker lock(&m_editMutex);
    m_editBindings.clear();
    m_lastSwitch.clear();
    m_editViewId = -1;
    m_editView.id = -1;
    m_editView.planviewId = -1;
    m_editView.name.clear();
    m_editView.wndNum = 4;
    m_editView.demo.clear();
}

void CCommon::AddEditBinding(int window, const ChannelBindRecord &binding)
{
    QMutexLocker lock(&m_editMutex);
    m_editBindings[window].append(binding);
}

void CCommon::RemoveEditBindingsOfWindow(int window)
{
    QMutexLocker lock(&m_editMutex);
    if (window >= 1) {
        m_editBindings[window].clear();
        return;
    }
    for (auto it = m_editBindings.begin(); it != m_editBindings.end(); ++it)
        it.value().clear();
    m_lastSwitch.clear();
}

void CCommon::RemoveDeviceFromEditBindings(int device)
{
    QMutexLocker lock(&m_editMutex);
    for (auto it = m_editBindings.begin(); it != m_editBindings.end(); ++it) {
        QList<ChannelBindRecord> &list = it.value();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [device](const ChannelBindRecord &b) { return b.deviceId == device; }),
                   list.end());
    }
}

void CCommon::SetBindingStream(int window, int streamType)
{
    QMutexLocker lock(&m_editMutex);
    for (auto it = m_editBindings.begin(); it != m_editBindings.end(); ++it)
        for (ChannelBindRecord &b : it.value())
            if (b.wndIndex == window)
                b.frameType = streamType;
}

void CCommon::ModifyBindingPlayTime(int window, int seconds)
{
    QMutexLocker lock(&m_editMutex);
    for (auto it = m_editBindings.begin(); it != m_editBindings.end(); ++it)
        for (ChannelBindRecord &b : it.value())
            if (b.wndIndex == window)
                b.playTime = seconds;
}

void CCommon::SetEditBindings(const BindingMap &bindings)
{
    QMutexLocker lock(&m_editMutex);
    m_editBindings = bindings;
}

CCommon::BindingMap CCommon::GetEditBindings()
{
    QMutexLocker lock(&m_editMutex);
    return m_editBindings;
}

int CCommon::GetEditViewId()
{
    QMutexLocker lock(&m_editMutex);
    return m_editViewId;
}

PlanViewDBInfo CCommon::GetEditPlanView()
{
    QMutexLocker lock(&m_editMutex);
    return m_editView;
}

bool CCommon::LoadViewBindings(int viewId, BindingMap *out)
{
    if (!out)
        return false;
    for (const ChannelBindRecord &b : viewSource()->bindings(viewId))
        (*out)[b.wndIndex].append(b);
    return true;
}

// ---- Views running on the live monitors -----------------------------------------

void CCommon::SetMonitorPanel(int monitor, IPlanViewPanel *panel)
{
    if (monitor >= 1 && monitor <= 4)
        s_monitorPanels[monitor - 1] = panel;
}

void CCommon::SetPreviewPanel(IPlanViewPanel *panel)
{
    s_previewPanel = panel;
}

void CCommon::PlayPlanView(int viewId, int monitorIndex)
{
    if (monitorIndex < 0 || monitorIndex > 3)
        return;
    Monitor &mon = m_monitors[monitorIndex];
    PlanViewDBInfo view;
    viewSource()->view(viewId, &view);
    QList<ChannelBindRecord> bindings = viewSource()->bindings(viewId);
    if (bindings.isEmpty()) {
        ZMessageBox::showMessage(tr("View Plan is empty!"), ZMessageBox::Ok, QString(), 0);
        return;
    }
    std::stable_sort(bindings.begin(), bindings.end(),
                     [](const ChannelBindRecord &a, const ChannelBindRecord &b) {
                         return a.wndIndex < b.wndIndex;
                     });
    {
        QMutexLocker lock(&mon.mutex);
        mon.view = view;
        for (const ChannelBindRecord &b : bindings)
            mon.bindings[b.wndIndex].append(b);
        mon.viewId = viewId;
    }
    pollMonitor(monitorIndex + 1, true);
}

void CCommon::pollMonitor(int monitor, bool start)
{
    Monitor &mon = m_monitors[monitor - 1];
    IPlanViewPanel *panel = s_monitorPanels[monitor - 1];
    QMutexLocker lock(&mon.mutex);
    if (mon.viewId < 0 || !panel)
        return;
    for (auto it = mon.bindings.constBegin(); it != mon.bindings.constEnd(); ++it) {
        IPlanViewWindow *w = panel->windowAt(it.key());
        if (!w)
            continue;  // a split without that window
        if (start) {
            w->setPlanViewBindings(it.value());
            w->startPlanViewTimer();
        } else {
            w->stopPlanView();
        }
    }
}

void CCommon::PollingReal1(bool start) { pollMonitor(1, start); }
void CCommon::PollingReal2(bool start) { pollMonitor(2, start); }
void CCommon::PollingReal3(bool start) { pollMonitor(3, start); }
void CCommon::PollingReal4(bool start) { pollMonitor(4, start); }

void CCommon::StopPlanView(int, int monitorIndex)
{
    if (monitorIndex < 0 || monitorIndex > 3)
        return;
    pollMonitor(monitorIndex + 1, false);
    Monitor &mon = m_monitors[monitorIndex];
    QMutexLocker lock(&mon.mutex);
    mon.bindings.clear();
    mon.viewId = -1;
}

int CCommon::SetWindowPolling(int monitor, int window, int paused)
{
    if (monitor < 1 || monitor > 4)
        return 0;
    Monitor &mon = m_monitors[monitor - 1];
    QMutexLocker lock(&mon.mutex);
    for (auto it = mon.bindings.begin(); it != mon.bindings.end(); ++it)
        for (ChannelBindRecord &b : it.value())
            if (b.wndIndex == window)
                b.hold = paused;
    return 0;
}

bool CCommon::IsMonitorPlanEmpty(int monitor)
{
    if (monitor < 1 || monitor > 4)
        return true;
    Monitor &mon = m_monitors[monitor - 1];
    QMutexLocker lock(&mon.mutex);
    for (const QList<ChannelBindRecord> &list : mon.bindings)
        if (!list.isEmpty())
            return false;
    return true;
}

int CCommon::GetMonitorViewId(int monitor)
{
    if (monitor < 1 || monitor > 4)
        return -1;
    Monitor &mon = m_monitors[monitor - 1];
    QMutexLocker lock(&mon.mutex);
    return mon.viewId;
}

CCommon::BindingMap CCommon::GetMonitorBindings(int monitor)
{
    if (monitor < 1 || monitor > 4)
        return BindingMap();
    Monitor &mon = m_monitors[monitor - 1];
    QMutexLocker lock(&mon.mutex);
    return mon.bindings;
}

void CCommon::RemoveDeviceFromMonitors(int device)
{
    auto drop = [device](BindingMap &map) {
        for (auto it = map.begin(); it != map.end(); ++it) {
            QList<ChannelBindRecord> &list = it.value();
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [device](const ChannelBindRecord &b) { return b.deviceId == device; }),
                       list.end());
        }
    };
    for (Monitor &mon : m_monitors) {
        QMutexLocker lock(&mon.mutex);
        drop(mon.bindings);
    }
    QMutexLocker lock(&m_editMutex);
    drop(m_editBindings);
}

void CCommon::StartPreviewTimer()
{
    QMutexLocker lock(&m_editMutex);
    m_previewTimer->start(1000);
}

void CCommon::StopPreviewTimer()
{
    QMutexLocker lock(&m_editMutex);
    m_previewTimer->stop();
}

void CCommon::onPreviewTimer()
{
    PreviewStep();
}

void CCommon::PreviewStep()
{
    IPlanViewPanel *panel = s_previewPanel;
    QMutexLocker lock(&m_editMutex);
    if (m_editViewId <= 0 || !panel)
        return;
    const qint64 now = m_clock();
    for (auto it = m_editBindings.begin(); it != m_editBindings.end(); ++it) {
        QList<ChannelBindRecord> &list = it.value();
        if (list.isEmpty())
            continue;
        const ChannelBindRecord b = list.first();
        if (b.hold == 1)
            continue;
        IPlanViewWindow *w = panel->windowAt(it.key());
        if (!w)
            continue;
        const int handle = w->videoHandle();
        const qint64 last = m_lastSwitch.value(handle, 0);
        if (now - last < b.playTime)
            continue;
        if (w->isLivePlaying()) {
            int hwnd = 0, stream = 0, channel = 0, device = 0;
            w->playTarget(&hwnd, &stream, &channel, &device);
            if (device == b.deviceId && channel == b.waynum && stream == b.frameType
                && hwnd == handle) {
                int playing = 0;
                GetChannelState(device, channel, stream, &playing, nullptr, nullptr, nullptr);
                if (playing > 0 && w->isPlaying()) {
                    list.append(list.takeFirst());
                    continue;
                }
            }
            StopRealPlay(hwnd, stream, channel, device, 0);
        }
        w->preparePlay(handle, b.frameType, b.waynum, b.deviceId, b.wndIndex, b.groupid);
        StartRealPlay(handle, b.frameType, b.waynum, b.deviceId, 0, b.groupid);
        m_lastSwitch.insert(handle, now);
        list.append(list.takeFirst());
    }
}
