#ifndef SINGLEPARAMETER_H
#define SINGLEPARAMETER_H

#include <QByteArray>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class SelectTimeWidget;

// One alarm type of a subscription with its weekly table: family, type
// ("All" stands for the whole family), the time dialog, delete and add.
class SingleParameter : public QWidget
{
    Q_OBJECT
public:
    enum { RowHeight = 40 };

    SingleParameter(bool smartEnabled, QWidget *parent = nullptr);

    // A stored type of a family no longer offered is shown under its own
    // family entry, so it is stored again unchanged.
    void setAlarmType(int code);
    void fixAsAlarmInput();
    // The chosen type or family code; -1 while "Please select".
    int alarmType() const;
    // Back to the defaults of a new row (armed all week).
    void resetDefaults();

    void setRowId(int id) { m_rowId = id; }
    int rowId() const { return m_rowId; }
    void setNumber(int n);
    int number() const;
    void setAddVisible(bool on);
    void setTimes(const QByteArray &times) { m_times = times; }
    QByteArray times() const { return m_times; }
    int kind() const { return m_kind; }

    QComboBox *familyBox() const { return m_family; }
    QComboBox *typeBox() const { return m_type; }
    QPushButton *setButton() const { return m_set; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *addButton() const { return m_add; }
    SelectTimeWidget *timeDialog() const;

signals:
    void signalAdd();
    void signalDelete(int rowId);

private slots:
    void setWeekTime(const QByteArray &week, const QByteArray &day);

private:
    void refillTypes(int familyIndex);
    void openTimes();
    void onDelete();

    QLabel *m_number;
    QLabel *m_typeLabel;
    QComboBox *m_family;
    QComboBox *m_type;
    QLabel *m_timeLabel;
    QPushButton *m_set;
    QPushButton *m_delete;
    QPushButton *m_add;
    QHBoxLayout *m_layout;
    int m_rowId = -1;
    QByteArray m_times;
    int m_kind = 0;
    QPointer<SelectTimeWidget> m_dialog;
};

#endif
