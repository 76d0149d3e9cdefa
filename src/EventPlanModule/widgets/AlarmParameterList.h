#ifndef ALARMPARAMETERLIST_H
#define ALARMPARAMETERLIST_H

#include "AlarmSubscribeRecord.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;
class SingleParameter;

// The parameter rows of one subscription; never fewer than one.
class AlarmParameterList : public QWidget
{
    Q_OBJECT
public:
    AlarmParameterList(bool smartEnabled, QWidget *parent = nullptr);

    // nodeType: 1 video channel, 2 alarm input (rows fixed on "Out Alarm").
    void setParameters(const AlarmSubscribeRecord &record, int nodeType);
    QList<SingleParameter *> collectRows() const { return m_rows; }
    int rowCount() const { return m_rows.size(); }

public slots:
    void addRow();
    void removeRow(int rowId);

private:
    SingleParameter *makeRow(int rowId);
    void renumber();
    void fitHeight();

    bool m_smart;
    QVBoxLayout *m_layout;
    QList<SingleParameter *> m_rows;
    int m_nodeType = 0;
};

#endif
