/*
 * Builds the centred dark-grey label and keeps the record pointer without copying it.
 */
#include "LogItemLabel.h"

LogItemLabel::LogItemLabel(const QString &text, QWidget *parent, const LogDBInfo *record)
    : QLabel(text, parent)
    , m_record(record)
{
    setStyleSheet(QStringLiteral("QLabel{ color:#343434; }"));
    setAlignment(Qt::AlignCenter);
}
