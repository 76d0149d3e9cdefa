/*
 * Shows one of three pages beside a menu: encoders, decoders or the verification server. The
 * menu's signals lead to the show slots, which hide the other two pages and record the visible one
 * in m_page. Online device searches are started from two places: showEvent refreshes the current
 * device page whenever the tab appears, and showDecoder refreshes once on the first visit to the
 * decoder page. That first-visit flag is static, so it is shared by all instances until
 * resetDecoderFirstVisit sets it again.
 */
#include "DeviceManage.h"

#include "DeviceManageLeftWidget.h"
#include "Encoder.h"
#include "FeaturePlaceholder.h"
#include "OnlineDeviceTable.h"
#include "OnlineDeviceWidget.h"
#include "SwitchCtrlBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

bool DeviceManage::s_decoderFirstVisit = true;

DeviceManage::DeviceManage(QWidget *parent, const PageFactory &verifyServerPage) : QWidget(parent)
{
    resize(800, 600);
    m_left = new DeviceManageLeftWidget(this);
    m_left->setFixedWidth(130);
    m_encoder = new Encoder(this);
    m_encoder->setDeviceType(1);
    m_decoder = new Encoder(this);
    m_decoder->setDeviceType(2);
    // The factory may be missing or may return null; both cases end in the placeholder, so
    // m_server is never null afterwards.
    m_server = verifyServerPage ? verifyServerPage(this) : nullptr;
    if (!m_server)
        m_server = new FeaturePlaceholder(tr("Face verification server management"), this);

    auto *pages = new QVBoxLayout;
    pages->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(m_encoder);
    pages->addWidget(m_decoder);
    pages->addWidget(m_server);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_left);
    layout->addLayout(pages);

    connect(m_left, &DeviceManageLeftWidget::decoderClicked, this, &DeviceManage::showDecoder);
    connect(m_left, &DeviceManageLeftWidget::encoderClicked, this, &DeviceManage::showEncoder);
    connect(m_left, &DeviceManageLeftWidget::verifyServerClicked, this, &DeviceManage::showVerifyServer);
    m_decoder->hide();
    m_server->hide();
    m_encoder->show();
    m_page = 0;
}

bool DeviceManage::decoderFirstVisitPending()
{
    return s_decoderFirstVisit;
}

void DeviceManage::resetDecoderFirstVisit()
{
    s_decoderFirstVisit = true;
}

void DeviceManage::showEncoder()
{
    m_decoder->hide();
    m_server->hide();
    m_encoder->show();
    m_page = 0;
}

void DeviceManage::showDecoder()
{
    m_encoder->hide();
    m_server->hide();
    m_decoder->show();
    m_page = 1;
    // The flag is cleared before the search starts, so later switches to this page do not search
    // again.
    if (s_decoderFirstVisit) {
        s_decoderFirstVisit = false;
        m_decoder->onlinePane()->slotBnClickedRefresh();
    }
}

void DeviceManage::showVerifyServer()
{
    m_encoder->hide();
    m_decoder->hide();
    m_server->show();
    m_page = 2;
}

void DeviceManage::unfoldOnlinePanes()
{
    for (Encoder *page : {m_decoder, m_encoder}) {
        // The pane and the bar are set separately, because switchCtrlSlot changes only the pane's
        // visibility and leaves the bar's state alone.
        page->switchCtrlSlot(false);
        page->foldBar()->setUnfolded(true);
    }
}

void DeviceManage::checkAllOnlineDevices(bool on)
{
    m_encoder->onlinePane()->table()->checkAll(on);
}

void DeviceManage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Page 2 has no online pane, so nothing is refreshed there.
    if (m_page == 0)
        m_encoder->onlinePane()->slotBnClickedRefresh();
    else if (m_page == 1)
        m_decoder->onlinePane()->slotBnClickedRefresh();
}
