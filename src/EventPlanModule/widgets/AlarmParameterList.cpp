/*
 * Keeps a vertical stack of parameter rows in step with one subscription record. setParameters
 * rebuilds the stack, while the rows' own add and delete signals change it one row at a time. Each
 * change ends by refitting the height and renumbering, so the visible numbers follow position
 * while row ids stay as given.
 */
#include "AlarmParameterList.h"

#include "SingleParameter.h"
#include "TreeNodeData.h"

#include <QVBoxLayout>

namespace {

const int ListHeight = 500;

} // namespace

AlarmParameterList::AlarmParameterList(bool smartEnabled, QWidget *parent)
    : QWidget(parent), m_smart(smartEnabled), m_layout(new QVBoxLayout(this))
{
    setMinimumSize(570, 380);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch();
}

// m_rows.size() is the index of the trailing stretch, so inserting there puts the new row below
// the others and above the stretch. m_nodeType must be set before this runs.
SingleParameter *AlarmParameterList::makeRow(int rowId)
{
    auto *row = new SingleParameter(m_smart, this);
    if (m_nodeType == TreeNodeData::AlarmInput)
        row->fixAsAlarmInput();
    row->setRowId(rowId);
    connect(row, &SingleParameter::signalDelete, this, &AlarmParameterList::removeRow);
    connect(row, &SingleParameter::signalAdd, this, &AlarmParameterList::addRow);
    m_layout->insertWidget(m_rows.size(), row);
    m_rows.append(row);
    return row;
}

void AlarmParameterList::setParameters(const AlarmSubscribeRecord &record, int nodeType)
{
    qDeleteAll(m_rows);
    m_rows.clear();
    m_nodeType = nodeType;
    if (record.parameters.isEmpty()) {
        makeRow(0);
    } else {
        for (const AlarmParameterRecord &p : record.parameters) {
            SingleParameter *row = makeRow(m_rows.size());
            row->setAlarmType(p.AlarmType);
            row->setTimes(p.Times);
        }
    }
    fitHeight();
    renumber();
}

void AlarmParameterList::addRow()
{
    // One above the highest id in use, so a new id never clashes with a present row: ids 0 and 2
    // give 3.
    int id = 0;
    for (SingleParameter *r : qAsConst(m_rows))
        id = qMax(id, r->rowId() + 1);
    makeRow(id);
    fitHeight();
    renumber();
}

void AlarmParameterList::removeRow(int rowId)
{
    if (m_rows.size() <= 1)
        return;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i)->rowId() == rowId) {
            SingleParameter *row = m_rows.takeAt(i);
            m_layout->removeWidget(row);
            row->hide();
            // The call comes from a signal of this very row, so deletion has to wait until control
            // returns to the event loop.
            row->deleteLater();
            break;
        }
    }
    fitHeight();
    renumber();
}

void AlarmParameterList::fitHeight()
{
    resize(width(), qMax(ListHeight, int(m_rows.size()) * SingleParameter::RowHeight));
}

void AlarmParameterList::renumber()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows.at(i)->setNumber(i + 1);
        m_rows.at(i)->setAddVisible(i == m_rows.size() - 1);
    }
}
