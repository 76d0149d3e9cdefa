/*
 * Switches between the card list and a wizard that exists only while a wall is being added or
 * changed. m_wizard is both the page and the sign that one is open, so a second request is ignored
 * and a late signal does nothing. The finish port belongs to this widget and not to the wizard, so
 * its refusals can still be reported after the page is gone.
 */
#include "TvWallCfg.h"

#include "CCommonWallFinishPort.h"
#include "CTvWallCardList.h"
#include "TvWallWizard.h"
#include "ZMessageBox.h"

#include <QPainter>

TvWallCfg::TvWallCfg(QWidget *parent)
    : QStackedWidget(parent)
    , m_port(new CCommonWallFinishPort(this))
    , m_list(new CTvWallCardList(this))
{
    addWidget(m_list);
    setCurrentWidget(m_list);
    connect(m_list, &CTvWallCardList::signaladdtv, this, &TvWallCfg::openWizard);
    // A refusal arrives after the wizard closed: the operator still hears of it.
    connect(m_port, &CCommonWallFinishPort::matrixRefused, this, [](int decoderId, int result) {
        ZMessageBox::showMessage(tr("The decoder %1 did not take the TV wall (%2).").arg(decoderId).arg(result),
                                 ZMessageBox::Ok);
    });
}

void TvWallCfg::openWizard()
{
    if (m_wizard)
        return;
    m_wizard = new TvWallWizard(*m_port, this);
    addWidget(m_wizard);
    setCurrentWidget(m_wizard);
    connect(m_wizard, &TvWallWizard::signalCancel, this, &TvWallCfg::onCancel);
    connect(m_wizard, &TvWallWizard::signalFinish, this, &TvWallCfg::onFinish);
}

void TvWallCfg::onCancel()
{
    if (!m_wizard)
        return;
    if (ZMessageBox::showMessage(tr("Are you sure to cancel?"), ZMessageBox::Yes | ZMessageBox::No) == ZMessageBox::No)
        return;
    closeWizard();
}

void TvWallCfg::onFinish()
{
    if (!m_wizard)
        return;
    // The list is refreshed while the wizard still covers it, so it is up to date when it appears.
    m_list->refreshdata();
    closeWizard();
}

void TvWallCfg::closeWizard()
{
    setCurrentWidget(m_list);
    removeWidget(m_wizard);
    // The wizard's own Finish or Cancel handler is still on the stack.
    m_wizard->hide();
    m_wizard->deleteLater();
    // Cleared at once, although the deletion waits for the event loop, so that openWizard can
    // already make a new page.
    m_wizard = nullptr;
}

void TvWallCfg::paintEvent(QPaintEvent *event)
{
    QStackedWidget::paintEvent(event);
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
