#ifndef FIRSTRUN_H
#define FIRSTRUN_H

#include "ShadowPop.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlLogDatabase;

// Asks for the first account when no user exists: an administrator with
// every menu right. Accepted only once that account is stored; closing it
// ends the program.
class FirstRun : public ShadowPop
{
    Q_OBJECT
public:
    static const int AllMenuRights = 0x3FFF;

    explicit FirstRun(QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_nameEdit; }
    QLineEdit *passwordEdit() const { return m_passwordEdit; }
    QLineEdit *confirmEdit() const { return m_confirmEdit; }

public slots:
    void saveAdministrator();
    void translateLanguage();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool storeAdministrator(SqlLogDatabase *store, const QByteArray &name, const QString &password);

    QLabel *m_notice = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLabel *m_confirmLabel = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QLineEdit *m_confirmEdit = nullptr;
    QPushButton *m_confirmButton = nullptr;
};

#endif
