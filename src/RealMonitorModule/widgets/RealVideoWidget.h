// The Video tab of a live page: the channel tree or the saved views, chosen
// by two radio buttons. It plays nothing itself; it tells the panel what the
// operator picked and follows the panel back.
#pragma once

#include "PlayData.h"
#include "TreeNodeData.h"

#include <QMap>
#include <QWidget>
#include <functional>

class CSearchTree;
class QAction;
class QLineEdit;
class QMenu;
class QRadioButton;
class QVBoxLayout;
class SearchButton;
class ViewWidget;
struct DeviceDBInfo;

class RealVideoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RealVideoWidget(QWidget *parent = nullptr);

    void setMonitorIndex(int n) { m_monitor = n; }
    int monitorIndex() const { return m_monitor; }
    void setMonitorMode(int mode);
    int shownPage() const { return m_page; }

    CSearchTree *tree() const { return m_tree; }
    ViewWidget *viewList() const { return m_views; }
    QLineEdit *searchEdit() const { return m_search; }
    SearchButton *searchButton() const { return m_searchButton; }
    QRadioButton *pointRadio() const { return m_point; }
    QRadioButton *viewRadio() const { return m_view; }
    QMenu *contextMenu() const { return m_menu; }
    QAction *remoteConfigAction() const { return m_remoteAction; }
    QAction *streamAction() const { return m_streamAction; }

    // Runs the context menu and returns the chosen action (tests answer
    // without a pop-up).
    using MenuRunner = std::function<QAction *(QMenu *menu, const QPoint &pos)>;
    void setMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    // Opens the device's own configuration; the program installs the
    // remote-configuration dialog here.
    using RemoteConfigOpener = std::function<void(const DeviceDBInfo &device, QWidget *parent)>;
    static void setRemoteConfigOpener(RemoteConfigOpener opener);
    // Finds a device for the menu; the device directory by default.
    using DeviceLookup = std::function<bool(int deviceId, DeviceDBInfo *out)>;
    void setDeviceLookup(DeviceLookup lookup) { m_lookup = std::move(lookup); }

signals:
    void play(PLAYDATA data);
    void planviewDoubleClicked(QString viewText);
    void currentSelectPlanviewId(int viewId);
    void selectChannel(int group, int device, int channel, int *stream);
    void rightKeyPlay(PLAYDATA data);
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);

public slots:
    void slotWasWndPlay(PLAYDATA data);
    void showView();
    void showDeviceTree();
    void viewSearchSlot(bool on);
    void slotTreeItemSeleted(TreeNodeData node);
    void slotTreeContextMenu(TreeNodeData node);
    void slotTreeItemDBClicked(TreeNodeData node);

protected:
    void paintEvent(QPaintEvent *event) override;

private:

    QVBoxLayout *m_layout = nullptr;
    QRadioButton *m_point = nullptr;
    QRadioButton *m_view = nullptr;
    CSearchTree *m_tree = nullptr;
    ViewWidget *m_views = nullptr;
    QLineEdit *m_search = nullptr;
    SearchButton *m_searchButton = nullptr;
    int m_page = 0;
    int m_monitor = 0;
    QMenu *m_menu = nullptr;
    QAction *m_remoteAction = nullptr;
    QAction *m_streamAction = nullptr;
    MenuRunner m_menuRunner;
    DeviceLookup m_lookup;
};
