#ifndef ACCESSDIALOG_H
#define ACCESSDIALOG_H

#include <QPoint>
#include <QWidget>

class Label;
class QPushButton;

// The look the manual-pass and refusal dialogs share: a frameless,
// application-modal window of fixed size over the page picture, a tag title,
// Cancel and Ok below, dragged anywhere with the left button.
class AccessDialog : public QWidget
{
    Q_OBJECT
public:
    AccessDialog(const QSize &size, int buttonsY, const QString &buttonStyle);

    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *okButton() const { return m_ok; }
    Label *titleLabel() const { return m_title; }
    // Shown in the middle of the owner's window.
    void showOver(const QWidget *owner);

protected:
    void setTitle(const QString &title);
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Label *m_title = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_ok = nullptr;
    QPoint m_pressGlobal;
    QPoint m_pressPos;
};

#endif
