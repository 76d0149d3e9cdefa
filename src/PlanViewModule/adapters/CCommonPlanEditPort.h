// The plan-edit port over CCommon's edit bindings, preview, flags and relay
// signals.
#pragma once

#include "BridgeLinks.h"
#include "PlanEditPort.h"

class CCommonPlanEditPort : public PlanEditPort
{
    Q_OBJECT
public:
    explicit CCommonPlanEditPort(QObject *parent = nullptr);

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

    void setPreviewBarState(int state) override;
    void setViewEditing(bool on) override;
    void setEventPlanEditing(bool on) override;

    void announceViewAdded(int viewId) override;
    void announceViewModified(int viewId) override;
    void announceViewDeleted(int viewId) override;
    void announceViewChecked(int viewId, int state) override;

protected:
    // A page starts listening: the bridge is made if it is not there yet.
    void connectNotify(const QMetaMethod &signal) override;

private:
    CCommon *bridge() { return m_links.bridge(); }

    BridgeLinks m_links;
};
