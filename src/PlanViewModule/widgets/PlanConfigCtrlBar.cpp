/*
 * Shows four tabs and two action buttons and turns clicks into signals. A tab click first passes
 * the installed check, then runs that tab's slot, which restyles the tabs and emits the matching
 * signal. Code may also call the slots directly, and the check is then not consulted. Visibility
 * of the actions is shared between the bar, which hides them on some changes, and its owner, which
 * sets them through setActionsVisible.
 */
#include "PlanConfigCtrlBar.h"

#include "WidgetStyles.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

PlanConfigCtrlBar::PlanConfigCtrlBar(QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background-color:white"));
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedHeight(30);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);
    // Both styles must be filled in before the first selectTab call below, which applies them to
    // the tabs.
    m_selectedStyle = QStringLiteral("background-color:white;color:#32b431;border-top-style:solid;"
                                     "border-top-width:2px;border-top-color:#32b431;")
                      + WidgetStyles::topLineOnly();
    m_unselectedStyle = QStringLiteral("background-color:#ECF5Fb;color:#333333;border-style:hidden;"
                                       "border-bottom:1px solid #DCE4EB;");
    const QString actionStyle = QStringLiteral(
        "QPushButton{border-style:solid;border-width:1px;border-color:lightgray}"
        "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen}"
        "QPushButton:pressed{border-style:solid;border-width:1px;border-color:lightblue}");
    m_planView = new QPushButton(this);
    m_planEvent = new QPushButton(this);
    m_tvwallTask = new QPushButton(this);
    m_alarmSub = new QPushButton(this);
    for (QPushButton *tab : {m_planView, m_planEvent, m_tvwallTask, m_alarmSub})
        tab->setFixedSize(100, 35);
    m_delete = new QPushButton(this);
    m_newPlan = new QPushButton(this);
    for (QPushButton *action : {m_delete, m_newPlan}) {
        action->setFixedSize(90, 25);
        action->setStyleSheet(actionStyle);
        // An explicit hide keeps the actions hidden when the bar itself is shown; they appear only
        // through setActionsVisible.
        action->hide();
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->setSpacing(10);
    layout->addWidget(m_planView);
    layout->addWidget(m_planEvent);
    layout->addWidget(m_alarmSub);
    layout->addWidget(m_tvwallTask);
    layout->addStretch();
    layout->addWidget(m_delete);
    layout->addWidget(m_newPlan);
    translateLanguage();
    selectTab(m_planView);

    connectTab(m_planView, &PlanConfigCtrlBar::planViewSlot);
    connectTab(m_planEvent, &PlanConfigCtrlBar::planEventSlot);
    connectTab(m_tvwallTask, &PlanConfigCtrlBar::tvwallTaskSlot);
    connectTab(m_alarmSub, &PlanConfigCtrlBar::alarmSubscribeSlot);
    connect(m_delete, &QPushButton::clicked, this, &PlanConfigCtrlBar::delAllPlan);
    connect(m_newPlan, &QPushButton::clicked, this, [this] {
        // Hiding comes before the signal, so a directly connected receiver that sets the
        // visibility itself has the last word.
        setActionsVisible(false);
        emit addNewPlan();
    });
}

// The check is read at click time, not at connection time, so setTabCheck may be called after
// construction. With no check installed each click goes through; a refusal means the slot does not
// run, so neither the styles nor the actions change.
void PlanConfigCtrlBar::connectTab(QPushButton *tab, void (PlanConfigCtrlBar::*slot)())
{
    connect(tab, &QPushButton::clicked, this, [this, tab, slot] {
        if (!m_tabCheck || m_tabCheck(tab))
            (this->*slot)();
    });
}

// Safe to repeat after a language change, since it only replaces button texts.
void PlanConfigCtrlBar::translateLanguage()
{
    m_planView->setText(tr("View Plan"));
    m_planEvent->setText(tr("Event Plan"));
    m_tvwallTask->setText(tr("TvWall Task"));
    m_alarmSub->setText(tr("AlarmSubscribe"));
    m_delete->setText(tr("Delete Selected"));
    m_newPlan->setText(tr("New Plan"));
}

// Restyles all four tabs on each call, so at most one looks selected; a button that is not one of
// them leaves every tab unselected.
void PlanConfigCtrlBar::selectTab(QPushButton *tab)
{
    for (QPushButton *b : {m_planView, m_planEvent, m_tvwallTask, m_alarmSub})
        b->setStyleSheet(b == tab ? m_selectedStyle : m_unselectedStyle);
}

void PlanConfigCtrlBar::setActionsVisible(bool visible)
{
    m_delete->setVisible(visible);
    m_newPlan->setVisible(visible);
}

void PlanConfigCtrlBar::planViewSlot()
{
    setActionsVisible(false);
    selectTab(m_planView);
    emit planViewClicked();
}

// Unlike the other three tab slots, this one leaves the actions alone. The receiver decides on
// them: PlanConfigWidget shows them only if its state allows it and a real event-plan page is
// installed.
void PlanConfigCtrlBar::planEventSlot()
{
    selectTab(m_planEvent);
    emit planEventClicked();
}

void PlanConfigCtrlBar::tvwallTaskSlot()
{
    setActionsVisible(false);
    selectTab(m_tvwallTask);
    emit tvwallTaskClicked();
}

void PlanConfigCtrlBar::alarmSubscribeSlot()
{
    setActionsVisible(false);
    selectTab(m_alarmSub);
    emit alarmSubClicked();
}

void PlanConfigCtrlBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(241, 248, 251));
    painter.setBrush(QColor(QStringLiteral("#ECF5Fb")));
    painter.drawRect(rect());
    painter.setPen(QColor(QStringLiteral("#DCE4EB")));
    // Drawn last so that the separator lies over the bottom pixel row of the filled rectangle.
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}
