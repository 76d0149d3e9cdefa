/*
 * Stacks the online pane, the fold bar and the managed pane in one column and hands a device type
 * to both panes. DeviceManage uses it twice, with type 1 for encoders and type 2 for decoders.
 */
#include "Encoder.h"

#include "HasManageDeviceWidget.h"
#include "OnlineDeviceWidget.h"
#include "SwitchCtrlBar.h"

#include <QVBoxLayout>

Encoder::Encoder(QWidget *parent) : QWidget(parent)
{
    m_online = new OnlineDeviceWidget(this);
    m_bar = new SwitchCtrlBar(this);
    m_managed = new HasManageDeviceWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(1);
    layout->addWidget(m_online);
    layout->addWidget(m_bar);
    layout->addWidget(m_managed);
    connect(m_bar, &SwitchCtrlBar::clicked, this, &Encoder::switchCtrlSlot);
}

void Encoder::setDeviceType(int type)
{
    m_type = type;
    m_online->setDeviceType(type);
    m_managed->setDeviceType(type);
}

// Hiding the online pane frees its space in the layout.
void Encoder::switchCtrlSlot(bool folded)
{
    m_online->setVisible(!folded);
}
