#include "CCommonPlanEditPort.h"

#include "CCommon.h"
#include "ViewEditBindings.h"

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
    return ViewEditBindings::instance()->bindings();
}

void CCommonPlanEditPort::loadEditBindings(int viewId, int load)
{
    ViewEditBindings::instance()->load(viewId, load);
}

void CCommonPlanEditPort::addEditBinding(int window, const ChannelBindDBInfo &binding)
{
    ViewEditBindings::instance()->add(window, binding);
}

void CCommonPlanEditPort::removeEditBindingsOfWindow(int window)
{
    ViewEditBindings::instance()->removeWindow(window);
}

void CCommonPlanEditPort::removeDeviceFromEditBindings(int deviceId)
{
    ViewEditBindings::instance()->removeDevice(deviceId);
}

void CCommonPlanEditPort::clearEditBindings()
{
    ViewEditBindings::instance()->clear();
}

void CCommonPlanEditPort::setEditPlayTime(int window, int seconds)
{
    ViewEditBindings::instance()->setPlayTime(window, seconds);
}

void CCommonPlanEditPort::setPreviewPanel(IPlanViewPanel *panel)
{
    ViewEditBindings::setPreviewPanel(panel);
}

void CCommonPlanEditPort::startPreview()
{
    ViewEditBindings::instance()->startPreview();
}

void CCommonPlanEditPort::stopPreview()
{
    ViewEditBindings::instance()->stopPreview();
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
