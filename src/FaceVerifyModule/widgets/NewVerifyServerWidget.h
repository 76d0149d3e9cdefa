#pragma once

#include "SearchWait.h"
#include "VerifyServerInfo.h"

#include <QPoint>
#include <QWidget>

class FaceCompareDataManager;
class QLabel;
class QLineEdit;
class QPushButton;
class SearchWaitBox;

// The frameless dialog in which the operator enters or edits one face
// server, tries a login against it and saves it. Adding (mode 0) starts
// from a fresh record; modifying (mode 1) shows the stored record without
// its password: the field left empty keeps the stored one.
class NewVerifyServerWidget : public QWidget
{
    Q_OBJECT

public:
    enum Mode { AddMode = 0, ModifyMode = 1 };
    enum { AnswerWaitMs = 30000 };
    // The side of the square wait box over the login row.
    enum { WaitSide = 80 };

    explicit NewVerifyServerWidget(QWidget *parent = nullptr, FaceCompareDataManager *manager = nullptr);

    void setServerInfo(const VerifyServerInfo &server);
    void setMode(int mode);
    int mode() const { return m_mode; }
    // Checks the fields and, when they pass, takes them into the record.
    bool checkInput();
    const VerifyServerInfo &serverInfo() const { return m_server; }

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *ipEdit() const { return m_ip; }
    QLineEdit *portEdit() const { return m_port; }
    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *markEdit() const { return m_mark; }
    QLabel *resultLabel() const { return m_result; }
    QPushButton *loginButton() const { return m_login; }
    QPushButton *saveButton() const { return m_save; }
    SearchWaitBox *waitBox() const { return m_wait; }
    bool isWaiting() const;
    void setClock(SearchWait::Clock nowMs);

signals:
    void signalSavedVerifyServer();

public slots:
    void onSlotServerOnlineStatus(const QString &ip, int port, bool online);
    void onSlotLoginFunc();
    void onSlotSaveFunc();
    void onSlotCancelFunc();
    // No answer came in time: the wait box has gone; the result says so.
    void onSlotWaitTimedOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // "Ok!", or "Failed!" with the reason the back end's code gives.
    void showResult(bool online, int failure);

    FaceCompareDataManager *m_manager;
    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_ip = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_mark = nullptr;
    QPushButton *m_login = nullptr;
    QLabel *m_result = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    SearchWaitBox *m_wait = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
    int m_mode = AddMode;
    VerifyServerInfo m_server;
};
