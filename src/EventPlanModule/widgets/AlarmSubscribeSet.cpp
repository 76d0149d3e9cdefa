/*
 * Modal dialog that edits the alarm parameters of one channel and stores them for a chosen scope.
 * setChannel must come first: it fixes the row id and node which loading, saving and both signals
 * use. A save gathers the rows, has them checked, expands the scope into target channels and
 * writes each one. The row id is only handed back in the signals, so that the caller knows which
 * row is meant.
 */
#include "AlarmSubscribeSet.h"

#include "AlarmParameterList.h"
#include "AlarmSubscribeManage.h"
#include "ChannelPickRules.h"
#include "DeviceDirectorySource.h"
#include "ParameterRowRules.h"
#include "PlanNavigationWidget.h"
#include "SingleParameter.h"
#include "SubscriptionScope.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const int Subscribed = 1;

QPushButton *dialogButton(const QString &text, QWidget *parent)
{
    QPushButton *b = PlanNavigationWidget::stepButton(text, parent);
    b->setFixedSize(66, 24);
    return b;
}

} // namespace

// The dialog deletes itself when it closes, so it must be created on the heap, and callers need a
// guarded pointer to it.
AlarmSubscribeSet::AlarmSubscribeSet(AlarmSubscribeManage *store, bool smartEnabled, QWidget *parent)
    : ShadowPop(parent), m_store(store)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(600, 400);
    m_list = new AlarmParameterList(smartEnabled);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{width:8px;background:transparent;}"
                       "QScrollBar::handle:vertical{background:#c7d3df;border-radius:4px;}"));
    // The list was created without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_list);
    m_apply = new QLabel(tr("Apply"), this);
    m_scope = new QComboBox(this);
    m_scope->setFixedSize(178, 24);
    m_scope->setStyleSheet(PlanNavigationWidget::comboStyle());
    // The order matters: save() casts the current index straight to SubscriptionScope::Scope.
    m_scope->addItems({tr("This channel"), tr("Same group all channels"), tr("Same device all channels")});
    m_save = dialogButton(tr("Save"), this);
    m_cancel = dialogButton(tr("Cancel"), this);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(5, 40, 5, 5);
    auto *inner = new QVBoxLayout;
    inner->addWidget(m_scroll);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(18, 5, 18, 10);
    bottom->addWidget(m_apply);
    bottom->addWidget(m_scope);
    bottom->addStretch();
    bottom->addWidget(m_save);
    bottom->addWidget(m_cancel);
    main->addLayout(inner, 1);
    main->addLayout(bottom);

    connect(m_save, &QPushButton::clicked, this, &AlarmSubscribeSet::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Every way of leaving without a save (Cancel, the title bar's close, Esc)
    // ends in reject: the row then shows what is stored.
    connect(this, &QDialog::rejected, this, [this] { emit signalCancel(m_rowId); });
}

void AlarmSubscribeSet::setChannel(int rowId, const TreeNodeData &node)
{
    m_rowId = rowId;
    m_node = node;
    loadParameters();
}

// A channel with nothing stored gets a default record; if that holds no parameters, the list shows
// one blank row.
void AlarmSubscribeSet::loadParameters()
{
    QList<AlarmSubscribeRecord> stored;
    m_store->findSubscriptions(stored, m_node.groupId, m_node.deviceId, m_node.channel, m_node.nodeType);
    m_list->setParameters(stored.isEmpty() ? AlarmSubscribeRecord() : stored.first(), m_node.nodeType);
}

// Nothing is written until the rows pass the check. After that a failed write does not stop the
// remaining ones, and those that succeeded are not rolled back.
void AlarmSubscribeSet::save()
{
    // Types are collected in a list besides the map because the map would hide duplicates: two
    // rows of type 3 give the list {3, 3} but a single map entry.
    QList<int> types;
    QMap<int, AlarmParameterRecord> parameters;
    for (SingleParameter *row : m_list->collectRows()) {
        types.append(row->alarmType());
        parameters.insert(row->alarmType(), AlarmParameterRecord{row->alarmType(), row->times()});
    }
    const QString refusal = ParameterRowRules::refusal(types);
    if (!refusal.isEmpty()) {
        ZMessageBox::showMessage(refusal, ZMessageBox::Ok);
        return;
    }
    int leftOut = 0;
    const QList<SubscriptionScope::Target> targets =
        SubscriptionScope::targets(SubscriptionScope::Scope(m_scope->currentIndex()), m_node,
                                   DeviceDirectorySource::instance()->allGroups(), &leftOut);
    // Only a notice: the channels that remain in targets are still saved.
    if (leftOut > 0)
        ZMessageBox::showMessage(ChannelPickRules::leftOutText(leftOut), ZMessageBox::Ok);
    int failed = 0;
    // Targets are stored with the kind of the dialog's own channel and as subscribed, with the
    // same parameters for each.
    for (const SubscriptionScope::Target &t : targets)
        failed += m_store->setSubscription(t.group, t.device, t.channel, m_node.nodeType, Subscribed, parameters) ? 0 : 1;
    // The rows show what the store now holds, whatever the outcome.
    emit signalSave(m_rowId);
    if (failed > 0) {
        ZMessageBox::showMessage(tr("%n subscription(s) could not be stored, please try again!", nullptr, failed),
                                 ZMessageBox::Ok);
        return;
    }
    // accept() does not emit rejected, so signalCancel does not follow a successful save.
    accept();
}
