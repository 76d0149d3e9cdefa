/*
 * A centred text label that doubles as a search tab: rememberCondition stores a condition, and
 * currentCondition hands it back until resetSearchFields drops it.
 */
#include "DeviceTabPlaceholder.h"

#include <QDateTime>

DeviceTabPlaceholder::DeviceTabPlaceholder(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    translateLanguage();
}

void DeviceTabPlaceholder::translateLanguage()
{
    setText(tr("Choosing channels and times to search comes with a later version."));
}

void DeviceTabPlaceholder::rememberCondition(const RecordSearchCond &cond)
{
    m_condition = cond;
    m_hasCondition = true;
}

bool DeviceTabPlaceholder::currentCondition(RecordSearchCond *out)
{
    if (!out)
        return false;
    if (m_hasCondition) {
        *out = m_condition;
        return true;
    }
    // With nothing remembered the answer spans the whole local day, 00:00:00 to 23:59:59, as
    // seconds since the epoch.
    const QDate today = QDate::currentDate();
    *out = RecordSearchCond();
    out->beginTime = quint32(QDateTime(today, QTime(0, 0)).toSecsSinceEpoch());
    out->endTime = quint32(QDateTime(today, QTime(23, 59, 59)).toSecsSinceEpoch());
    out->flagA = 1;
    out->flagB = 1;
    return true;
}
