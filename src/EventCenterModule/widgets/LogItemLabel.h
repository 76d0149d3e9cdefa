#ifndef LOGITEMLABEL_H
#define LOGITEMLABEL_H

#include <QLabel>

struct LogDBInfo;

// The number in the first column of a system-log row; it points at the
// row's record, which the log list owns.
class LogItemLabel : public QLabel
{
    Q_OBJECT
public:
    LogItemLabel(const QString &text, QWidget *parent, const LogDBInfo *record);
    const LogDBInfo *record() const { return m_record; }

private:
    const LogDBInfo *m_record;
};

#endif
