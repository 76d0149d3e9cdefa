/*
 * Lets the operator pick an alarm family, then a type, then source channels, and commits them
 * before the wizard moves on. A family change refills the type box, whose own change signal shows
 * or hides the tree and the table of chosen channels. Ticks in the tree are copied to the table,
 * and additions or removals in the table are sent back to the tree. In modify mode the constructor
 * drives the same slots through the combo boxes, so a stored plan takes the path of a manual
 * choice.
 */
#include "PlanEventSelectWidget.h"

#include "AlarmTypeCatalogue.h"
#include "AlarmTypeChoices.h"
#include "ChannelPickRules.h"
#include "CSearchTree.h"
#include "EventPlanManage.h"
#include "HaveChosenPointTable.h"
#include "LogicMdlCodes.h"
#include "PlanNavigationWidget.h"
#include "WizardChannels.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The tree kinds: groups with their video channels, or with their alarm inputs.
const int VideoChannelTree = 3;
const int AlarmInputTree = 4;

} // namespace

PlanEventSelectWidget::PlanEventSelectWidget(EventPlanManage *plans, bool smartEnabled, QWidget *parent)
    : QWidget(parent), m_plans(plans)
{
    m_typeLabel = new QLabel(tr("Event Type:"), this);
    m_typeLabel->setFixedHeight(20);
    m_typeLabel->setMinimumWidth(70); // wider where the caption needs it
    m_type = new QComboBox(this);
    m_family = new QComboBox(this);
    m_family->setFixedWidth(100);
    m_type->setFixedWidth(130);
    m_family->setStyleSheet(PlanNavigationWidget::comboStyle());
    m_type->setStyleSheet(PlanNavigationWidget::comboStyle());
    m_tree = new CSearchTree(this);
    m_chosen = new HaveChosenPointTable(plans, this);
    m_cancel = PlanNavigationWidget::stepButton(tr("Cancel"), this);
    m_next = PlanNavigationWidget::stepButton(tr("Next"), this);
    m_hint = new QLabel(tr("Plaese select event type!"), this);
    // Filled before the signals are connected, so adding the first entries does not run the slots.
    fillEventTypes(smartEnabled);

    m_tree->setCheckOptions(true, true);
    m_tree->setFixedWidth(200);
    m_tree->hide();
    m_chosen->hide();

    auto *typeRow = new QHBoxLayout;
    typeRow->setSpacing(5);
    typeRow->addWidget(m_typeLabel);
    typeRow->addWidget(m_family);
    typeRow->addWidget(m_type);
    typeRow->addStretch();
    m_middle = new QHBoxLayout;
    m_middle->setSpacing(10);
    m_middle->setContentsMargins(0, 0, 0, 0);
    m_middle->addWidget(m_hint, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_next);
    auto *main = new QVBoxLayout(this);
    main->setSpacing(10);
    main->setContentsMargins(20, 10, 20, 15);
    main->addLayout(typeRow);
    main->addLayout(m_middle, 1);
    main->addLayout(buttons);

    // Queued, so the button has finished handling its click before a message box opens or the page
    // changes.
    connect(m_cancel, &QPushButton::clicked, this, &PlanEventSelectWidget::cancelSlot, Qt::QueuedConnection);
    connect(m_next, &QPushButton::clicked, this, &PlanEventSelectWidget::nextStepSlot, Qt::QueuedConnection);
    connect(m_family, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PlanEventSelectWidget::switchSubAlarmSlot);
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PlanEventSelectWidget::onSubTypeChanged);
    PlanNavigationWidget::showHighlightTips(m_family);
    PlanNavigationWidget::showHighlightTips(m_type);
    connect(m_tree, &CSearchTree::signalItemChecked, this, &PlanEventSelectWidget::treeItemCheckedSlot);
    connect(m_chosen, &HaveChosenPointTable::signalAddDelete, this, &PlanEventSelectWidget::tableItemAddDelSlot);

    // This has to follow the connections: setting the family runs switchSubAlarmSlot, which fills
    // the type box that findData then searches. The test for an index above 0 rules out both a
    // missing family (-1) and the placeholder (0).
    if (m_plans->editMode() == EventPlanManage::EditModifying) {
        const int type = m_plans->getEditAlarmType();
        const int familyIndex = m_family->findData(AlarmTypeChoices::familyOf(type));
        if (familyIndex > 0) {
            m_family->setCurrentIndex(familyIndex);
            m_type->setCurrentIndex(m_type->findData(type));
        }
        // Comes after the type is set, so setEventType has already run on the table when the
        // stored channels are loaded.
        m_chosen->loadFromEditState();
    }
}

// The type box gets just its placeholder here; its real entries depend on the family chosen later.
void PlanEventSelectWidget::fillEventTypes(bool smartEnabled)
{
    m_family->addItem(tr("Please select"), -1);
    for (int code : AlarmTypeChoices::families(smartEnabled))
        m_family->addItem(AlarmTypeCatalogue::name(code), code);
    m_type->addItem(tr("Please select"), -1);
}

// Clearing the type box reports index -1, which onSubTypeChanged ignores. Adding the placeholder
// to the empty box then makes index 0 current, which hides the tree and table until a type is
// picked.
void PlanEventSelectWidget::switchSubAlarmSlot(int index)
{
    m_type->clear();
    const int family = m_family->itemData(index).toInt();
    // With a family chosen the placeholder carries that family's code, otherwise -1. Code that
    // needs a real type must therefore check the index, not just the data.
    m_type->addItem(tr("Please select"), index > 0 ? family : -1);
    if (index <= 0)
        return;
    for (int code : AlarmTypeChoices::members(family))
        m_type->addItem(AlarmTypeCatalogue::name(code), code);
}

void PlanEventSelectWidget::showChoice(bool on)
{
    m_tree->setVisible(on);
    m_chosen->setVisible(on);
    m_hint->setVisible(!on);
    // All three are taken out before the wanted ones are added, so repeated calls with the same
    // value do not enter a widget twice. They remain children of this page while outside the
    // layout.
    m_middle->removeWidget(m_tree);
    m_middle->removeWidget(m_chosen);
    m_middle->removeWidget(m_hint);
    if (on) {
        m_middle->addWidget(m_tree);
        m_middle->addWidget(m_chosen, 1);
    } else {
        m_middle->addWidget(m_hint, 0, Qt::AlignHCenter);
    }
}

void PlanEventSelectWidget::onSubTypeChanged(int index)
{
    if (index < 0)
        return;
    if (index == 0) {
        showChoice(false);
        return;
    }
    const int code = m_type->itemData(index).toInt();
    // Alarm inputs need their own kind of tree; the other types pick from video channels. The kind
    // is set before the tree is shown.
    m_tree->setTreeType(code == AlarmType::AlarmInput ? AlarmInputTree : VideoChannelTree);
    showChoice(true);
    m_chosen->setEventType(code, m_type->itemText(index));
}

// The signal's list is not used; the checked channels are read from the tree itself. The table is
// updated before the message, so it is current while the box is open.
void PlanEventSelectWidget::treeItemCheckedSlot(QList<TreeNodeData>)
{
    int leftOut = 0;
    m_chosen->setCheckedChannels(WizardChannels::checkedNameable(m_tree, &leftOut));
    if (leftOut > 0)
        ZMessageBox::showMessage(ChannelPickRules::leftOutText(leftOut), ZMessageBox::Ok);
}

// A nonzero state means ticked. Channel 0 is not looked up as a channel: the tree gets zeros for
// all three numbers instead.
void PlanEventSelectWidget::tableItemAddDelSlot(int channel, int state)
{
    if (channel == 0) {
        m_tree->setChannelChecked(0, 0, 0, state != 0);
        return;
    }
    WizardChannels::setChecked(m_tree, channel, state != 0);
}

// Any result other than 0 from commitSources keeps the operator on this page.
void PlanEventSelectWidget::nextStepSlot()
{
    if (m_chosen->commitSources() == 0)
        emit nextStep();
}

void PlanEventSelectWidget::cancelSlot()
{
    if (PlanNavigationWidget::askCancel())
        emit cancel();
}

void PlanEventSelectWidget::paintEvent(QPaintEvent *event)
{
    // The temporary painter ends with this statement, before the base handler runs.
    QPainter(this).fillRect(rect(), Qt::white);
    QWidget::paintEvent(event);
}
