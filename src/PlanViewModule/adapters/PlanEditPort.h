// What the view editor and the view cards share with the other pages: the
// bindings of the view being edited, the preview's rotation, and the word
// that a view was added, changed, deleted or switched.
// The program's implementation is CCommonPlanEditPort; tests may install
// another.
#pragma once

#include "ChannelBindDBInfo.h"

#include <QList>
#include <QMap>
#include <QObject>

class IPlanViewPanel;

class PlanEditPort : public QObject
{
    Q_OBJECT
public:
    using BindingMap = QMap<int, QList<ChannelBindDBInfo>>;

    explicit PlanEditPort(QObject *parent = nullptr) : QObject(parent) {}
    ~PlanEditPort() override;

    // The installed port, else one over CCommon made on first use (never
    // null). setInstance does not take ownership; null uninstalls.
    static PlanEditPort *instance();
    static void setInstance(PlanEditPort *port);

    // The bindings of the view being edited, by window; load 1 reads the
    // stored view's, 2 starts empty.
    virtual BindingMap editBindings() = 0;
    virtual void loadEditBindings(int viewId, int load) = 0;
    virtual void addEditBinding(int window, const ChannelBindDBInfo &binding) = 0;
    virtual void removeEditBindingsOfWindow(int window) = 0;
    virtual void removeDeviceFromEditBindings(int deviceId) = 0;
    virtual void clearEditBindings() = 0;
    virtual void setEditPlayTime(int window, int seconds) = 0;

    // The preview plays the edited view on the editor's panel (null: none).
    virtual void setPreviewPanel(IPlanViewPanel *panel) = 0;
    virtual void startPreview() = 0;
    virtual void stopPreview() = 0;

    virtual void announceViewAdded(int viewId) = 0;
    virtual void announceViewModified(int viewId) = 0;
    virtual void announceViewDeleted(int viewId) = 0;
    virtual void announceViewChecked(int viewId, int state) = 0;

signals:
    // Some page added or changed a view.
    void viewAdded(int viewId);
    void viewModified(int viewId);
    // Some page changed the TV walls.
    void wallsChanged();
};
