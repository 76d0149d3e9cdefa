#pragma once

#include "ChannelBindDBInfo.h"
#include "PlayData.h"

#include <QMap>
#include <QWidget>

class PlanViewBar;
class PlanViewPort;
class PlanViewTable;
class VideoPanel;

// The editor's left column: name bar, the monitor in plan-edit mode on which
// channels are bound to windows, and the binding table.
class PlanViewSetLeft : public QWidget
{
    Q_OBJECT
public:
    using PlayMap = QMap<int, QList<PLAYDATA>>;
    using BindingMap = QMap<int, QList<ChannelBindDBInfo>>;

    PlanViewSetLeft(PlanViewPort *port, QWidget *parent = nullptr);

    QString planName() const;
    void setNameAndViewId(const QString &name, int viewId);
    void clearPlanName();
    // The first n windows' binding lists (n = the monitor's window count).
    PlayMap getBindingMap() const;
    QList<int> getIntervals() const;
    int windowCount() const;
    int customSplitId() const;
    int selectedWindowIndex() const;
    int currentScreenId() const;
    void initViewMonitorData(const PlayMap &bindings);
    void initTable(const BindingMap &bindings);
    void playVideo(const PLAYDATA &data);
    void selectTableRow(int window);
    void setWindowCount(int n);
    void applyCustomSplit(int customSplitId);
    void setEditedViewId(int viewId) { m_editedViewId = viewId; }
    int editedViewId() const { return m_editedViewId; }
    void setInitialName(const QString &name) { m_initialName = name; }
    QString initialName() const { return m_initialName; }
    void setPreviewState(bool on) { m_previewState = on; }
    bool previewState() const { return m_previewState; }
    void setPreviewChecked(bool checked);
    void stopPreview();
    void clearWindowBindings();
    void clearTable();
    void setMonitorMode(int mode);
    // A device left the directory: its bindings go from the monitor, the
    // bridge's editing bindings and the table.
    void removeDevice(int deviceId);
    void translateLanguage();

    PlanViewBar *bar() const { return m_bar; }
    VideoPanel *monitor() const { return m_monitor; }
    PlanViewTable *table() const { return m_table; }

signals:
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);

private:
    void tableDragData(PLAYDATA data);
    void cancelBindSlot(int window);
    void showScreen(int vscreenId);

    PlanViewPort *m_port;
    PlanViewBar *m_bar = nullptr;
    VideoPanel *m_monitor = nullptr;
    PlanViewTable *m_table = nullptr;
    QString m_initialName;
    int m_editedViewId = -1;
    bool m_previewState = false;
};
