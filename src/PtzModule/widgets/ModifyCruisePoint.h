// The point dialog of the cruise box: changes the dwell time of one point.
#pragma once

#include <QPointer>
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
    // The widget it is opened from: it opens over that one's window.
    void setHost(QWidget *host) { m_host = host; }
    void setVisible(bool visible) override;

signals:
    void saveData();

public slots:
    void saveSlot();
    void cancelSlot();

private:
    CruisePathEditor *m_editor;
    QPointer<QWidget> m_host;
    int m_point = 0;
    QSpinBox *m_time;
    QLabel *m_nameLabel;
    QLabel *m_timeLabel;
    QLineEdit *m_name;
    QPushButton *m_save;
    QPushButton *m_cancel;
};
