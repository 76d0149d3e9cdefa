#pragma once

#include <QDateTime>
#include <QWidget>

class QPushButton;

// One tag of the face-match time line: how many captures ("unknown") and
// comparisons ("known") the record cache holds for its ten-minute slot, as
// two toggle buttons that ask the view to list them.
class VerifyAlarmLabelWidget : public QWidget
{
    Q_OBJECT
public:
    VerifyAlarmLabelWidget(QWidget *parent, bool current);

    // Type masks: known when type & 153 == 153, unknown when type & 151 == 151.
    static bool masksKnown(int type);
    static bool masksUnknown(int type);

    // Files the label under the slot, counts it again and shows or hides it;
    // with refresh, asks for the list of the type given (clicked 0, a new
    // record) or, when all labels are refreshed, of every button checked
    // (clicked 1).
    void setData(const QDateTime &key, int alarmtype, bool all, bool refresh);
    void setChecked(int type, bool checked);
    bool isAnyChecked() const;
    bool isCurrent() const { return m_current; }
    QDateTime key() const { return m_key; }
    QPushButton *knownButton() const { return m_known; }
    QPushButton *unknownButton() const { return m_unknown; }

signals:
    void signalClickedTimeAlarm(int clicked, int type, bool checked);

public slots:
    void onSlotClickedButtonFunc(bool checked);
    void onSlotUpdateDeleteRecordFunc(const QDateTime &key);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_known = nullptr;
    QPushButton *m_unknown = nullptr;
    QDateTime m_key;
    bool m_current = false;
};
