/*
 * Lays out the controls for a plan's level, enabled flag and weekly schedule and moves their
 * values to and from the edit state in EventPlanManage. The constructor loads level and flag when
 * a plan is being modified, while the nested DisarmSetWidget loads its own rows. finishSlot writes
 * all three back before it emits finish; Cancel and Previous store nothing here. The page does not
 * close or switch itself, it reports by signal.
 */
#include "EnableRatingWidget.h"

#include "DisarmSetWidget.h"
#include "EnableRatingLabel.h"
#include "EventPlanManage.h"
#include "PlanNavigationWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Level 3 "Notification", the least urgent.
const int NewPlanLevel = 3;

} // namespace

EnableRatingWidget::EnableRatingWidget(EventPlanManage *plans, QWidget *parent)
    : QWidget(parent), m_plans(plans)
{
    m_level = new QComboBox(this);
    // The position in this list is the level number kept in the plan, since finishSlot saves
    // currentIndex(). Reordering the texts would change the meaning of stored plans and of
    // NewPlanLevel.
    const QStringList levels{tr("Alarm"), tr("Important"), tr("Normal"), tr("Notification")};
    m_level->addItems(levels);
    m_level->setCurrentIndex(NewPlanLevel);
    m_level->setFixedSize(160, 25);
    m_level->setStyleSheet(PlanNavigationWidget::comboStyle());
    m_enable = new QCheckBox(tr("Enable Plan"), this);
    m_enable->setFixedSize(90, 25);
    m_enable->setStyleSheet(QStringLiteral("QCheckBox::indicator:unchecked{image:url(:/common/checkbox);}"
                                           "QCheckBox::indicator:checked{image:url(:/common/checkbox_checked);}"));
    // One colour per level, in the order of levels; a fifth level needs a fifth entry, because the
    // loop below runs over levels.
    const char *const colours[] = {"#fc2b00", "#fc7701", "#fcc003", "#63c324"};
    auto *legends = new QHBoxLayout;
    legends->setSpacing(30);
    legends->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < levels.size(); ++i) {
        auto *legend = new EnableRatingLabel(QString::fromLatin1(colours[i]), levels.at(i), this);
        legend->setFixedHeight(60);
        legend->setMinimumWidth(60);
        legends->addWidget(legend);
    }
    m_schedule = new DisarmSetWidget(plans, this);
    m_cancel = PlanNavigationWidget::stepButton(tr("Cancel"), this);
    m_previous = PlanNavigationWidget::stepButton(tr("Previous"), this);
    m_confirm = PlanNavigationWidget::stepButton(tr("Confirm"), this);

    auto *levelRow = new QHBoxLayout;
    levelRow->setSpacing(2);
    levelRow->setContentsMargins(0, 0, 0, 0);
    levelRow->addWidget(m_level);
    levelRow->addStretch();
    auto *checkRow = new QHBoxLayout;
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->addWidget(m_enable);
    checkRow->addStretch();
    auto *left = new QVBoxLayout;
    left->setSpacing(15);
    left->setContentsMargins(0, 0, 0, 0);
    left->addLayout(levelRow);
    left->addLayout(checkRow);
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->setContentsMargins(0, 15, 40, 0);
    top->addLayout(left);
    top->addStretch();
    top->addLayout(legends);
    auto *scheduleRow = new QHBoxLayout;
    scheduleRow->setContentsMargins(40, 0, 50, 0);
    scheduleRow->addWidget(m_schedule);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_confirm);
    auto *main = new QVBoxLayout(this);
    main->setSpacing(10);
    main->setContentsMargins(20, 10, 20, 15);
    main->addLayout(top);
    main->addLayout(scheduleRow, 1);
    main->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &EnableRatingWidget::cancelSlot);
    connect(m_previous, &QPushButton::clicked, this, &EnableRatingWidget::preStepSlot);
    connect(m_confirm, &QPushButton::clicked, this, &EnableRatingWidget::finishSlot);

    // plans must not be null here, although DisarmSetWidget accepts null. For a new plan the box
    // keeps NewPlanLevel and the check box stays unticked.
    if (m_plans->editMode() == EventPlanManage::EditModifying) {
        m_level->setCurrentIndex(m_plans->getEditLevel());
        m_enable->setChecked(m_plans->getEditActive());
    }
}

void EnableRatingWidget::finishSlot()
{
    // The edit state has to be complete before finish is emitted, because a directly connected
    // receiver runs inside the emit.
    m_schedule->storeSchedule();
    m_plans->setEditActive(m_enable->isChecked());
    m_plans->setEditLevel(m_level->currentIndex());
    emit finish();
}

void EnableRatingWidget::preStepSlot()
{
    emit preStep();
}

void EnableRatingWidget::cancelSlot()
{
    // A declined question leaves the page as it was.
    if (PlanNavigationWidget::askCancel())
        emit cancel();
}

void EnableRatingWidget::paintEvent(QPaintEvent *event)
{
    // The temporary painter ends with this statement, before the base class handles the event.
    QPainter(this).fillRect(rect(), Qt::white);
    QWidget::paintEvent(event);
}
