// The point dialog of the cruise box: changes the dwell time of one point.
#pragma once

#include <QWidget>

class CruisePathEditor;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class ModifyCruisePoint : public QWidget
{
    Q_OBJECT
public:
    explicit ModifyCruisePoint(CruisePathEditor *editor);

    void setPoint(int pointNumber, const QString &name, int seconds);
    int point() const { return m_point; }
    int time() const;
    QSpinBox *timeBox() const { return m_time; }
    QLineEdit *nameField() const { return m_name; }
    void setVisible(bool visible) override;

signals:
    void saveData();

public slots:
    void saveSlot();
    void cancelSlot();

private:
    CruisePathEditor *m_editor;
    int m_point = 0;
    QSpinBox *m_time;
    QLabel *m_nameLabel;
    QLabel *m_timeLabel;
    QLineEdit *m_name;
    QPushButton *m_save;
    QPushButton *m_cancel;
};
