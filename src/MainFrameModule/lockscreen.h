#ifndef LOCKSCREEN_H
#define LOCKSCREEN_H

#include "UnlockThrottle.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The lock screen: an application-modal padlock that unfolds into a form and
// closes only for the current user's name and password. Repeated failures
// wait longer and longer before the next try is checked.
class lockscreen : public QWidget
{
    Q_OBJECT
public:
    explicit lockscreen(QWidget *parent = nullptr);

    bool isUnfolded() const { return m_unfolded; }
    void unfold();
    void fold();

    QLineEdit *userEdit() const { return m_userEdit; }
    QLineEdit *passwordEdit() const { return m_passwordEdit; }
    QPushButton *unlockButton() const { return m_button; }

    // The check of one unlock try; true lets the window close.
    bool tryUnlock();
    // The steady clock the failure delays are measured with (tests move it).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> formWidgets() const;
    void showFailure(const QString &text);

    QPixmap m_frame;
    QPixmap m_padlock;
    bool m_unfolded = false;
    bool m_pressed = false;
    bool m_showingMessage = false;
    QPoint m_pressOffset;
    QElapsedTimer m_pressTimer;
    QLabel *m_userLabel = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLineEdit *m_userEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QLabel *m_notice = nullptr;
    QPushButton *m_button = nullptr;
    UnlockThrottle m_throttle;
    std::function<qint64()> m_clock;
};

#endif
