#ifndef POPWINDOW_H
#define POPWINDOW_H

#include <QWidget>

class QLineEdit;
class QPushButton;

// The small dialog in which the operator names a new organisation. Enter
// in the name field is "OK". A window of its own, kept in front of the
// window of the widget given as its parent (without one the window it was
// opened from covers it at the next click there, and it stays open unseen).
class Popwindow : public QWidget
{
    Q_OBJECT
public:
    explicit Popwindow(QWidget *parent = nullptr);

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
