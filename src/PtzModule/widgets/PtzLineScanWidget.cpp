/*
 * Offers four picture buttons for a line scan and passes their clicks to m_control. The bound
 * buttons simply forward, while start and stop also take each other's place in the row. That swap
 * waits for the control to return true, so a failed request leaves the visible button unchanged
 * and the operator can press it again.
 */
#include "PtzLineScanWidget.h"

#include "PtzPictures.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a flat 23 by 23 button that shows only its picture. The parent given here owns it. Both
// paths are filled in by one arg() call, so a percent sign in the first path is not taken for a
// placeholder.
QPushButton *pictureButton(const QString &tip, const QString &picture, const QString &hover,
                           QWidget *parent)
{
    QPushButton *b = new QPushButton(parent);
    b->setFixedSize(23, 23);
    b->setToolTip(tip);
    b->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;min-height:23px;max-height:23px;padding:0px;background-color:transparent;"
        "background-image:url(%1);}QPushButton:hover{background-image:url(%2);}").arg(picture, hover));
    return b;
}

}  // namespace

PtzLineScanWidget::PtzLineScanWidget(QWidget *parent, PtzPort *port)
    : QWidget(parent), m_control(port)
{
    PtzPictures::init();
    m_left = pictureButton(tr("LeftBound"), QStringLiteral(":/ptz/bound-left"),
                           QStringLiteral(":/ptz/bound-left_hover"), this);
    m_right = pictureButton(tr("RightBound"), QStringLiteral(":/ptz/bound-right"),
                            QStringLiteral(":/ptz/bound-right_hover"), this);
    // Start and stop pass the same picture twice, so they show no hover effect.
    m_start = pictureButton(tr("StartScan"), QStringLiteral(":/ptz/start"),
                            QStringLiteral(":/ptz/start"), this);
    m_stop = pictureButton(tr("StopScan"), QStringLiteral(":/ptz/stop"),
                           QStringLiteral(":/ptz/stop"), this);
    // Exactly one of start and stop is visible at a time; the row begins with start.
    m_stop->hide();
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addWidget(m_left);
    m_row->addWidget(m_right);
    m_row->addWidget(m_start);
    m_row->addWidget(m_stop);
    // The stretch here and the one below it push the buttons to the top left corner.
    m_row->addStretch();
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(m_row);
    m_layout->addStretch();

    connect(m_left, &QPushButton::clicked, this, &PtzLineScanWidget::onSlotMakeLeftBound);
    connect(m_right, &QPushButton::clicked, this, &PtzLineScanWidget::onSlotMakeRightBound);
    connect(m_start, &QPushButton::clicked, this, &PtzLineScanWidget::onSlotStartLineScan);
    connect(m_stop, &QPushButton::clicked, this, &PtzLineScanWidget::onSlotStopLineScan);
}

void PtzLineScanWidget::setChannel(int device, int channel)
{
    m_control.setChannel(device, channel);
}

void PtzLineScanWidget::onSlotMakeLeftBound()
{
    m_control.leftBound();
}

void PtzLineScanWidget::onSlotMakeRightBound()
{
    m_control.rightBound();
}

void PtzLineScanWidget::onSlotStartLineScan()
{
    // On false the start button stays, since no scan is taken to be running.
    if (!m_control.startScan())
        return;
    m_start->hide();
    m_stop->show();
}

void PtzLineScanWidget::onSlotStopLineScan()
{
    // On false the stop button stays, so stopping can be tried again.
    if (!m_control.stopScan())
        return;
    m_start->show();
    m_stop->hide();
}
