// The plan-edit port over the edit bindings, the preview and the view-change
// announcements.
#pragma once

#include "PlanEditPort.h"

class ViewChanges;

// Holds no bindings itself: they live in the single ViewEditBindings instance, so a second port
// would work on the same edited view.
class CCommonPlanEditPort : public PlanEditPort
{
    Q_OBJECT
public:
    explicit CCommonPlanEditPort(QObject *parent = nullptr);

    // Returned by value, so changing the map leaves the edited view as it was; changes go through
    // the calls below.
    BindingMap editBindings() override;
    void loadEditBindings(int viewId, int load) override;
    void addEditBinding(int window, const ChannelBindDBInfo &binding) override;
    void removeEditBindingsOfWindow(int window) override;
    void removeDeviceFromEditBindings(int deviceId) override;
    void clearEditBindings() override;
    void setEditPlayTime(int window, int seconds) override;

    void setPreviewPanel(IPlanViewPanel *panel) override;
    void startPreview() override;
    void stopPreview() override;

    void announceViewAdded(int viewId) override;
    void announceViewModified(int viewId) override;
    void announceViewDeleted(int viewId) override;
    void announceViewChecked(int viewId, int state) override;

private:
    // Fetched from the page registry once, at construction, and not deleted here.
    ViewChanges *m_changes;
};
