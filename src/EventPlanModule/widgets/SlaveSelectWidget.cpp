/*
 * Builds a dialog that edits which sub-stations one source channel is pushed to. The choices are
 * read once, at construction, through the sources' callback; the table then holds the working
 * list, and the plan manager's record changes only when save() hands it the table's ids. Loading
 * and saving both go by m_channelKey.
 */
#include "SlaveSelectWidget.h"

#include "EventPlanManage.h"
#include "SlaveListTable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SlaveSelectWidget::SlaveSelectWidget(EventPlanManage *plans, PushTargetSources sources, QWidget *parent)
    : PushTargetDialog(plans, std::move(sources), parent), m_table(new SlaveListTable(this))
{
    setTitleText(tr("Sub-station Select"));
    setFixedSize(400, 300);
    m_choices->setFixedSize(170, 22);
    if (m_sources.subStations)
        fillChoices(m_sources.subStations());
    auto *pick = new QHBoxLayout;
    pick->addWidget(new QLabel(tr("Sub-station:"), this));
    pick->addWidget(m_choices);
    pick->addWidget(m_add);
    pick->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(90, 80, 90, 20);
    buttons->setSpacing(18);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(35, 45, 35, 30);
    column->addLayout(pick);
    column->addWidget(m_table);
    column->addLayout(buttons);
}

// The first zero id ends the list: slots 5, 7, 0, 9 show only 5 and 7. Without a manager, a record
// for the channel or a name lookup, no row is added.
void SlaveSelectWidget::showSaved()
{
    EPLinkSlaveRecord saved;
    if (!m_plans || !m_plans->getEditSlave(m_channelKey, saved) || !m_sources.subStationName)
        return;
    // Targets deleted meanwhile are not shown, and so dropped at the next save.
    for (int i = 0; i < PushTargetSlots && saved.SlaveId[i] != 0; ++i) {
        QString name;
        if (m_sources.subStationName(saved.SlaveId[i], &name))
            m_table->add(name, saved.SlaveId[i]);
    }
}

void SlaveSelectWidget::addChoice()
{
    m_table->add(m_choices->currentText(), m_choices->currentData().toInt());
}

void SlaveSelectWidget::save()
{
    m_plans->setEditSlaveTargets(m_channelKey, m_table->ids());
}
