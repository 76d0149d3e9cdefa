/*
 * Joins the plan pages to the shared edit bindings and to the registry's view-change announcer.
 * Edit and preview calls go straight to ViewEditBindings, while announcements are emitted on the
 * ViewChanges object. Because the constructor relays some of that object's signals, pages
 * listening to this port hear changes whoever announced them.
 */
#include "CCommonPlanEditPort.h"

#include "PageRegistry.h"
#include "ViewChanges.h"
#include "ViewEditBindings.h"

CCommonPlanEditPort::CCommonPlanEditPort(QObject *parent)
    : PlanEditPort(parent)
    , m_changes(PageRegistry::instance().viewChanges())
{
    // Signal-to-signal connections: added, modified and wall changes are relayed, while deleted
    // and checked are not.
    connect(m_changes, &ViewChanges::viewAdded, this, &PlanEditPort::viewAdded);
    connect(m_changes, &ViewChanges::viewModified, this, &PlanEditPort::viewModified);
    connect(m_changes, &ViewChanges::wallsChanged, this, &PlanEditPort::wallsChanged);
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

void CCommonPlanEditPort::announceViewAdded(int viewId)
{
    // Emitted on the shared object, not on this port; the relay set up in the constructor then
    // raises the port's own viewAdded, so the page that announces a view hears it as well.
    emit m_changes->viewAdded(viewId);
}

void CCommonPlanEditPort::announceViewModified(int viewId)
{
    emit m_changes->viewModified(viewId);
}

void CCommonPlanEditPort::announceViewDeleted(int viewId)
{
    // The port has no signal of its own for this; listeners must connect to ViewChanges.
    emit m_changes->viewDeleted(viewId);
}

void CCommonPlanEditPort::announceViewChecked(int viewId, int state)
{
    emit m_changes->viewChecked(viewId, state);
}
