#ifndef LOGINWINDOW_H
#define LOGINWINDOW_H

#include "LoginAuthenticator.h"

#include <QDialog>
#include <QPalette>
#include <QPoint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog: the gate to the program.
class LoginWindow : public QDialog
{
    Q_OBJECT
public:
    explicit LoginWindow(QWidget *parent = nullptr);
    ~LoginWindow() override;

    // Reads "loginconfig.txt", fills the dialog and, with "Auto Login", tries
    // once. Returns 1 when a user is logged in now, else 0.
    int readLoginConfig();

    // Milliseconds the button shows "LOGGING" before the check (tests: 0).
    void setLoginPause(int ms) { m_pauseMs = ms; }

    QLineEdit *userEdit() const { return m_userEdit; }
    QLineEdit *passwordEdit() const { return m_passwordEdit; }
    QCheckBox *keepPasswordBox() const { return m_keepBox; }
    QCheckBox *autoLoginBox() const { return m_autoBox; }
    QPushButton *loginButton() const { return m_loginButton; }

signals:
    void minimizedWnd();

public slots:
    int loginRightNow();
    void closeWindow();
    void minWindow();
    void stateChangedSlot(int state);
    void rememberChangedSlot(int state);
    void translateLanguage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool handleMouse(QEvent *event);
    void updatePasswordHint();

    QLabel *m_userLabel = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLineEdit *m_userEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QCheckBox *m_keepBox = nullptr;
    QCheckBox *m_autoBox = nullptr;
    QPushButton *m_loginButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_minButton = nullptr;
    QPalette m_greyPalette;

    QString m_rememberedName; // a name whose remember token may stand in for the password
    bool m_busy = false;      // a login check runs: the dialog must not go away
    int m_pauseMs = 200;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QPoint m_pressPos;
};

#endif
