/*
 * Runs one editing session of a view, from opening to save or cancel. openNew starts a new view
 * and openView loads a stored one; both raise the shared editing flag. Save gathers the input of
 * both columns into one Edit and hands it to the saver; on success the page is hidden and reset,
 * and only then is the view announced. Save and cancel both end in resetEditor, which has to bring
 * back the state that openNew counts on, above all save mode 0.
 */
#include "PlanViewSetWidget.h"

#include "PlanEditPort.h"
#include "PlanEditingFlags.h"
#include "PlanPreviewPanel.h"
#include "PlanViewPort.h"
#include "PlanViewSetLeft.h"
#include "PlanViewSetRight.h"
#include "PlanViewTable.h"
#include "VideoPanel.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
// The monitor mode of the view editor's panel.
const int PlanEditMonitorMode = 6;
}

PlanViewSetWidget::PlanViewSetWidget(PlanViewPort *port, QWidget *parent)
    : QWidget(parent), m_port(port), m_saver(port)
{
    m_left = new PlanViewSetLeft(port, this);
    m_right = new PlanViewSetRight(this);
    // Overrides the width of 180 that the column gives itself.
    m_right->setFixedWidth(190);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(25, 10, 10, 10);
    layout->setSpacing(15);
    layout->addWidget(m_left, 1);
    layout->addWidget(m_right);
    // The preview works on the left column's monitor, so that column must exist first. The panel
    // is owned here; PlanEditPort gets a plain pointer that the destructor takes back.
    m_preview = std::make_unique<PlanPreviewPanel>(m_left->monitor());
    PlanEditPort *edits = PlanEditPort::instance();
    edits->setPreviewPanel(m_preview.get());

    connect(this, &PlanViewSetWidget::addNewViewSuccessSignal, edits, &PlanEditPort::announceViewAdded);
    connect(this, &PlanViewSetWidget::modifyPlanviewSuccessSignal, edits, &PlanEditPort::announceViewModified);
    connect(m_right, &PlanViewSetRight::ClickSavePlanviewSignal, this, &PlanViewSetWidget::saveAddNewPlanviewSlot);
    connect(m_right, &PlanViewSetRight::ClickSavePlanviewSignalEx, this, &PlanViewSetWidget::saveModifyPlanviewSlot);
    connect(m_right, &PlanViewSetRight::cancel, this, &PlanViewSetWidget::cancelSlot);
    connect(m_right, &PlanViewSetRight::play, this, &PlanViewSetWidget::playChannelVedioSlot);
    connect(m_right, &PlanViewSetRight::signalGetPlayState, m_left, &PlanViewSetLeft::signalGetPlayState);
}

PlanViewSetWidget::~PlanViewSetWidget()
{
    // The destructor body runs before the members are destroyed, so the preview stops and the
    // bridge drops the pointer while m_preview is still alive.
    PlanEditPort::instance()->stopPreview();
    PlanEditPort::instance()->setPreviewPanel(nullptr);
}

void PlanViewSetWidget::translateLanguage()
{
    m_left->translateLanguage();
    m_right->translateLanguage();
}

void PlanViewSetWidget::setPlanMonitorMode()
{
    m_left->setMonitorMode(PlanEditMonitorMode);
}

void PlanViewSetWidget::enablePreviewState()
{
    m_left->setPreviewState(true);
}

void PlanViewSetWidget::setSaveMode(int mode)
{
    m_right->setSaveMode(mode);
}

void PlanViewSetWidget::setEditedViewId(int viewId)
{
    // The left column needs the id for showScreen and for new bindings, the right one for the save
    // signal.
    m_left->setEditedViewId(viewId);
    m_right->setViewId(viewId);
}

void PlanViewSetWidget::setNameAndViewId(const QString &name, int viewId)
{
    m_left->setNameAndViewId(name, viewId);
}

void PlanViewSetWidget::setMemo(const QString &memo)
{
    m_right->setMemo(memo);
}

void PlanViewSetWidget::setWindowCount(int n)
{
    m_left->setWindowCount(n);
}

void PlanViewSetWidget::applyCustomSplit(int customSplitId)
{
    m_left->applyCustomSplit(customSplitId);
}

// Does not set the save mode, so it relies on the 0 left by resetEditor or by the column's initial
// value.
void PlanViewSetWidget::openNew(const QString &name, int viewId)
{
    PlanEditingFlags::shared()->setViewPlanEditing(true);
    enablePreviewState();
    setIdle(false);
    setNameAndViewId(name, viewId);
    PlanEditPort::instance()->loadEditBindings(viewId, 2);
}

bool PlanViewSetWidget::openView(int viewId)
{
    PlanViewDBInfo view;
    QList<ChannelBindDBInfo> stored;
    // Read before anything changes: if this fails, the editor keeps its state and the caller gets
    // false.
    if (!m_port->readView(viewId, &view, &stored)) {
        ZMessageBox::showMessage(PlanViewSaver::message(PlanViewSaver::ViewGone), ZMessageBox::Ok, QString(), 0);
        return false;
    }
    PlanEditingFlags::shared()->setViewPlanEditing(true);
    setSaveMode(1);
    setIdle(false);
    setMemo(view.demo);
    // As on the cards, a positive cuspid wins over wndNum. The split is in place before the
    // bindings are loaded.
    if (view.cuspid > 0)
        applyCustomSplit(view.cuspid);
    else
        setWindowCount(view.wndNum);
    m_left->setInitialName(view.name);
    const PlanViewSaveRules::BindingMap bindings = PlanViewSaveRules::toEdit(stored, view.tvSN);
    m_left->initViewMonitorData(PlanViewSaveRules::toPlay(bindings));
    m_left->initTable(bindings);
    // The edited id first, so a TV-wall view opens on its first screen only.
    setEditedViewId(viewId);
    setNameAndViewId(view.name, viewId);
    enablePreviewState();
    PlanEditPort::instance()->loadEditBindings(viewId, 1);
    return true;
}

void PlanViewSetWidget::removeDeviceBindings(int deviceId)
{
    m_left->removeDevice(deviceId);
}

void PlanViewSetWidget::resetEditor()
{
    PlanEditPort *edits = PlanEditPort::instance();
    m_left->setPreviewState(false);
    m_left->stopPreview();
    m_left->clearWindowBindings();
    m_left->clearPlanName();
    m_left->setWindowCount(4);
    m_left->clearTable();
    // Set again after clearTable, so the table is told to show four windows whatever the clearing
    // did.
    m_left->table()->setWindowCount(4);
    m_left->monitor()->setSelectedWnd(1);
    m_left->selectTableRow(1);
    setEditedViewId(-1);
    m_right->clearMemo();
    m_left->setInitialName(QString());
    setSaveMode(0);
    edits->removeEditBindingsOfWindow(0);
    edits->clearEditBindings();
    PlanEditingFlags::shared()->setViewPlanEditing(false);
    m_left->setPreviewChecked(false);
    m_idle = true;
}

PlanViewSaver::Edit PlanViewSetWidget::currentEdit() const
{
    PlanViewSaver::Edit edit;
    edit.name = m_left->planName();
    edit.initialName = m_left->initialName();
    edit.windowCount = m_left->windowCount();
    // The bindings to save come from the monitor's windows, not from the editing bindings in
    // PlanEditPort.
    edit.bindings = m_left->getBindingMap();
    edit.intervals = m_left->getIntervals();
    edit.memo = m_right->memo();
    edit.customSplit = m_left->customSplitId();
    edit.screenId = m_left->currentScreenId();
    return edit;
}

bool PlanViewSetWidget::report(PlanViewSaver::Result result)
{
    // Only Saved lets the caller go on. After another result the editor stays open with its input,
    // so the operator can correct it and save again.
    if (result == PlanViewSaver::Saved)
        return true;
    ZMessageBox::showMessage(PlanViewSaver::message(result), ZMessageBox::Ok, PlanViewSaver::caption(result), 0);
    return false;
}

void PlanViewSetWidget::finish()
{
    hide();
    resetEditor();
}

void PlanViewSetWidget::saveAddNewPlanviewSlot()
{
    int viewId = 0;
    if (!report(m_saver.saveNew(currentEdit(), &viewId)))
        return;
    finish();
    emit addNewViewSuccessSignal(viewId);
}

void PlanViewSetWidget::saveModifyPlanviewSlot(int viewId)
{
    if (!report(m_saver.saveModified(viewId, currentEdit())))
        return;
    // The reset puts the column's view id back to -1, but viewId is a copy, so saving view 12
    // still announces 12.
    finish();
    emit modifyPlanviewSuccessSignal(viewId);
}

void PlanViewSetWidget::cancelSlot()
{
    hide();
    resetEditor();
    emit cancel();
}

void PlanViewSetWidget::playChannelVedioSlot(PLAYDATA data)
{
    m_left->playVideo(data);
    // The index is read after playing, so the table row follows the window that is selected by
    // then.
    m_left->selectTableRow(m_left->selectedWindowIndex());
}

void PlanViewSetWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The white shows in the layout's margins and in the gap of 15 between the columns.
    painter.fillRect(rect(), Qt::white);
    QWidget::paintEvent(event);
}
