/*
 * Draws one wall as a small card and turns clicks on it into changes in the TvWallManage store. A
 * window count of -1 marks the add card, which has its controls hidden and reacts to a left press
 * and release on the card itself. The other cards act through their switch and two buttons, using
 * the wall id taken at construction. The store is updated before a signal goes out, so a listener
 * that reads it finds the new state.
 */
#include "SplitViewWidget.h"

#include "ChannelBindCache.h"
#include "PlanViewCache.h"
#include "PlanViewIconWidget.h"
#include "TvWallBridge.h"
#include "TvWallManage.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Leaves m_windowCount and m_wallId at their -1 defaults; the mouse handlers rely on the first to
// recognise this card.
SplitViewWidget::SplitViewWidget(QWidget *parent)
    : QWidget(parent)
{
    build();
    m_icon->setWindowCount(-1);
    hideControls();
}

SplitViewWidget::SplitViewWidget(const TvWallRecord &wall, QWidget *parent)
    : QWidget(parent)
    , m_wallId(wall.id)
{
    build();
    const QString name = Utf8Text::read(wall.name);
    // A long name is shortened to the label; its tool tip holds it whole.
    m_name->setText(m_name->fontMetrics().elidedText(name, Qt::ElideRight, m_name->contentsRect().width()));
    m_name->setToolTip(name);
    m_icon->setWindowCount(wall.tvsize);
    m_icon->setGrid(wall.row, wall.col);
    // A wall of 2 rows and 3 columns counts 6 windows; the result must not be -1 for an ordinary
    // wall, since that value turns on the add card's mouse handling.
    m_windowCount = wall.row * wall.col;
    if (wall.tvsize == -1 || m_windowCount == -1)
        hideControls();
    m_icon->setNvdTvwallSplit(wall.id);
    // Other values of active leave the box unchecked and without a text. Setting the state here
    // does not write to the store, because setChecked() does not emit the clicked signal that
    // onSwitch listens to.
    if (wall.active == 0 || wall.active == 1) {
        m_switch->setChecked(wall.active == 1);
        m_switch->setText(wall.active == 1 ? tr("enable") : tr("disable"));
    }
}

void SplitViewWidget::build()
{
    setFixedSize(160, 165);
    m_name = new QLabel(this);
    m_name->setFixedSize(80, 25);
    m_icon = new PlanViewIconWidget(this);
    m_icon->setFixedSize(142, 97);
    m_switch = new QCheckBox(this);
    m_switch->setFixedSize(80, 25);
    m_switch->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator{width: 14px;height:14px;}QCheckBox::indicator:unchecked{image: "
        "url(:/common/checkbox);}QCheckBox::indicator:checked{image: url(:/common/checkbox_checked);}"));
    m_modify = new QPushButton(this);
    m_modify->setFixedSize(21, 14);
    m_modify->setStyleSheet(QStringLiteral(
        "QPushButton{border-style:hidden;border-right-style:solid;border-right-width:1px;border-right-color:"
        "lightgray;border-top-left-radius:7px;border-bottom-left-radius:7px;background-image:url(:/planConfig/"
        "modify);}QPushButton:hover{border-style:solid;border-color:lightgray;border-width:1px;border-top-left-"
        "radius:7px;border-bottom-left-radius:7px;background-image:url(:/planConfig/modify_hover);}"));
    m_delete = new QPushButton(this);
    m_delete->setFixedSize(21, 14);
    m_delete->setStyleSheet(QStringLiteral(
        "QPushButton{border-style:hidden;border-left-style:solid;border-left-width:1px;border-left-color:"
        "lightgray;border-top-right-radius:7px;border-bottom-right-radius:7px;background-image:url(:/planConfig/"
        "del);}QPushButton:hover{border-style:solid;border-color:lightgray;border-width:1px;border-top-right-"
        "radius:7px;border-bottom-right-radius:7px;background-image:url(:/planConfig/del_hover);}"));

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_name);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(m_switch);
    bottom->addStretch();
    bottom->addWidget(m_modify);
    bottom->addWidget(m_delete);
    auto *box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->addLayout(top);
    box->addWidget(m_icon);
    box->addLayout(bottom);

    connect(m_switch, &QCheckBox::clicked, this, &SplitViewWidget::onSwitch);
    connect(m_modify, &QPushButton::clicked, this, &SplitViewWidget::onModify);
    connect(m_delete, &QPushButton::clicked, this, &SplitViewWidget::onDelete);
}

// Hides everything but the thumbnail. It needs the widgets made by build(), so it has to run after
// it.
void SplitViewWidget::hideControls()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_switch, m_modify, m_delete})
        w->hide();
}

void SplitViewWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_windowCount == -1 && event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void SplitViewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A release counts only after a left press that began on this card, so letting go of a button
    // pressed elsewhere does not open a new wall.
    if (m_windowCount != -1 || event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // The edit mode is set first because signalclicked carries no argument: it is the same signal
    // onModify sends, and the mode in the store tells the two apart.
    TvWallManage::instance()->setEditMode(TvWallManage::EditNewWall);
    emit signalclicked();
}

void SplitViewWidget::onSwitch(bool checked)
{
    m_switch->setText(checked ? tr("enable") : tr("disable"));
    TvWallManage::instance()->setTvWallActive(checked, m_wallId);
    emit signalTvWallEnable();
}

void SplitViewWidget::onModify()
{
    TvWallManage *store = TvWallManage::instance();
    store->setEditMode(TvWallManage::EditStoredWall);
    // Names the wall to edit; like the mode, it has to be in the store before the signal.
    store->setCurrentData(m_wallId);
    emit signalclicked();
}

void SplitViewWidget::onDelete()
{
    if (ZMessageBox::showMessage(tr("Delete the TvWall?"), ZMessageBox::Yes | ZMessageBox::No) == ZMessageBox::No)
        return;
    TvWallManage *store = TvWallManage::instance();
    store->deleteTvWall(m_wallId);
    // Only the wall id is filled in, so the plans to delete are picked by this wall.
    TaskPlanRecord filter;
    filter.tvSN = m_wallId;
    store->deleteTaskPlans(filter);
    // Both caches load after the wall and its plans have been deleted, and before listeners are
    // told, so neither loads ahead of the deletes.
    PlanViewCache::instance()->load();
    ChannelBindCache::instance()->load();
    emit signalTvWallEnable();
}
