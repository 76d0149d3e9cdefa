#include "CCommonPlanEditPort.h"

#include "CCommon.h"

#include <QMetaMethod>

CCommonPlanEditPort::CCommonPlanEditPort(QObject *parent)
    : PlanEditPort(parent)
    , m_links([this](CCommon *c) {
        connect(c, &CCommon::addNewViewSuccessSignal, this, &PlanEditPort::viewAdded);
        connect(c, &CCommon::modifyPlanviewSuccessSignal, this, &PlanEditPort::viewModified);
        connect(c, &CCommon::signalTvWallEnable, this, &PlanEditPort::wallsChanged);
    })
{
}

void CCommonPlanEditPort::connectNotify(const QMetaMethod &signal)
{
    PlanEditPort::connectNotify(signal);
    if (signal != QMetaMethod::fromSignal(&QObject::destroyed))
        bridge();
}

PlanEditPort::BindingMap CCommonPlanEditPort::editBindings()
{
    return bridge()->GetEditBindings();
}

void CCommonPlanEditPort::loadEditBindings(int viewId, int load)
{
    bridge()->LoadEditBindings(viewId, load);
}

void CCommonPlanEditPort::addEditBinding(int window, const ChannelBindDBInfo &binding)
{
    bridge()->AddEditBinding(window, binding);
}

void CCommonPlanEditPort::removeEditBindingsOfWindow(int window)
{
    bridge()->RemoveEditBindingsOfWindow(window);
}

void CCommonPlanEditPort::removeDeviceFromEditBindings(int deviceId)
{
    bridge()->RemoveDeviceFromEditBindings(deviceId);
}

void CCommonPlanEditPort::clearEditBindings()
{
    bridge()->ClearEditBindings();
}

void CCommonPlanEditPort::setEditPlayTime(int window, int seconds)
{
    bridge()->ModifyBindingPlayTime(window, seconds);
}

void CCommonPlanEditPort::setPreviewPanel(IPlanViewPanel *panel)
{
    CCommon::SetPreviewPanel(panel);
}

void CCommonPlanEditPort::startPreview()
{
    bridge()->StartPreviewTimer();
}

void CCommonPlanEditPort::stopPreview()
{
    bridge()->StopPreviewTimer();
}

void CCommonPlanEditPort::setPreviewBarState(int state)
{
    bridge()->SetPlanViewBarState(state);
}

void CCommonPlanEditPort::setViewEditing(bool on)
{
    bridge()->SetPlanViewEditing(on);
}

void CCommonPlanEditPort::setEventPlanEditing(bool on)
{
    bridge()->SetEventPlanEditing(on);
}

void CCommonPlanEditPort::announceViewAdded(int viewId)
{
    emit bridge()->addNewViewSuccessSignal(viewId);
}

void CCommonPlanEditPort::announceViewModified(int viewId)
{
    emit bridge()->modifyPlanviewSuccessSignal(viewId);
}

void CCommonPlanEditPort::announceViewDeleted(int viewId)
{
    emit bridge()->delPlanViewSignal(viewId);
}

void CCommonPlanEditPort::announceViewChecked(int viewId, int state)
{
    emit bridge()->planviewCheckStateSignal(viewId, state);
}
