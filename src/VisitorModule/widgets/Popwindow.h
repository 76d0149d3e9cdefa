#ifndef POPWINDOW_H
#define POPWINDOW_H

#include <QWidget>

class QLineEdit;
class QPushButton;

// The small dialog in which the operator names a new organisation.
class Popwindow : public QWidget
{
    Q_OBJECT
public:
    Popwindow();

    QLineEdit *nameEdit() const { return m_edit; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void signalName(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onOk();

    QLineEdit *m_edit;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

#endif
