#pragma once

#include "SlaveFieldCheck.h"
#include "SlaveLoginTest.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SlaveManage;

// The wizard's device-configuration step: the sub-station's name, address,
// port, account and remark, and a test login. The password starts empty
// (the stored one stays unless another is typed).
class SlaveInfo : public QWidget
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>;

    SlaveInfo(SlaveManage *manager, QWidget *parent = nullptr, Clock clock = Clock());

    // Checks the fields and writes them into the record; false after a
    // refusal message, with the record unchanged.
    bool readSlaveInfo(SlaveDBInfo &record);
    const SlaveLoginTest &loginTest() const { return m_test; }
    // One round of the bounded wait for the test's answer.
    void checkWait();

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *ipEdit() const { return m_ip; }
    QLineEdit *portEdit() const { return m_port; }
    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *remarkEdit() const { return m_remark; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *signinButton() const { return m_signin; }

signals:
    // A test login succeeded with what the fields show.
    void signalLogin();
    // A field changed after a successful test.
    void signalTestSpoiled();

public slots:
    void onSigninClicked();

private:
    void onEditSlaveNotice(int code, int result);
    void onEdited();
    void showStatus(bool good, const QString &text);

    SlaveManage *m_manager;
    Clock m_clock;
    SlaveLoginTest m_test;
    QTimer *m_wait = nullptr;
    QLabel *m_status = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_ip = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_remark = nullptr;
    QPushButton *m_signin = nullptr;
};
