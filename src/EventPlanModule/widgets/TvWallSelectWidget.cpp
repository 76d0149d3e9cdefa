/*
 * Builds a dialog that edits which decoders one source channel is pushed to and how long each is
 * shown. Each table row pairs a decoder id with its seconds; rows come from the saved record or
 * from the add button, and the plan manager is changed only by save().
 */
#include "TvWallSelectWidget.h"

#include "EventPlanManage.h"
#include "PushTargetRules.h"
#include "TvWallListTable.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TvWallSelectWidget::TvWallSelectWidget(EventPlanManage *plans, PushTargetSources sources, QWidget *parent)
    : PushTargetDialog(plans, std::move(sources), parent),
      m_dwell(new QLineEdit(QString::number(PushTargetRules::DwellDefault), this)), m_table(new TvWallListTable(this))
{
    setTitleText(tr("TvSelect"));
    setFixedSize(500, 300);
    m_choices->setFixedSize(140, 22);
    m_dwell->setFixedSize(60, 22);
    if (m_sources.decoders)
        fillChoices(m_sources.decoders());
    auto *pick = new QHBoxLayout;
    pick->addWidget(new QLabel(tr("Select TvWall:"), this));
    pick->addWidget(m_choices);
    pick->addWidget(new QLabel(tr("Elapse Time:"), this));
    pick->addWidget(m_dwell);
    pick->addStretch();
    pick->addWidget(m_add);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(20);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(35, 45, 35, 30);
    column->addLayout(pick);
    column->addWidget(m_table);
    column->addLayout(buttons);
}

// Ids and times share a slot index, and the first zero id ends the list, so a time stored after it
// is never read. Without a manager, a record or a name lookup, no row is added.
void TvWallSelectWidget::showSaved()
{
    EPLinkTvRecord saved;
    if (!m_plans || !m_plans->getEditTv(m_channelKey, saved) || !m_sources.decoderName)
        return;
    // Decoders deleted meanwhile are not shown, and so dropped at the next save.
    for (int i = 0; i < PushTargetSlots && saved.TvId[i] != 0; ++i) {
        QString name;
        if (m_sources.decoderName(saved.TvId[i], &name))
            m_table->add(name, saved.Time[i], saved.TvId[i]);
    }
}

void TvWallSelectWidget::addChoice()
{
    const int dwell = PushTargetRules::dwellSeconds(m_dwell->text());
    // A negative value marks text that is no valid dwell time. Nothing is added then, and the
    // field keeps its text for the user to correct.
    if (dwell < 0) {
        ZMessageBox::showMessage(tr("The elapse time is a whole number of seconds from 1 to 3600."), ZMessageBox::Ok);
        return;
    }
    m_table->add(m_choices->currentText(), dwell, m_choices->currentData().toInt());
}

void TvWallSelectWidget::save()
{
    // The ids and times go to the manager as two separate lists, matched by position, so both are
    // read from the same table state with no change in between.
    const QList<int> decoders = m_table->ids();
    const QList<int> dwell = m_table->dwellTimes();
    qDebug() << "TvWallSelectWidget::saveDataToManage------" << decoders << dwell;
    m_plans->setEditTvTargets(m_channelKey, decoders, dwell);
}
