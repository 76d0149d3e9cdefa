#ifndef CCOMMONACCOUNTSESSION_H
#define CCOMMONACCOUNTSESSION_H

#include "AccountSession.h"

#include <QDir>

// The logged-in user as CCommon holds it; remembered logins ("Keep
// Password", "Auto Login") as the login dialog keeps them in dir.
class CCommonAccountSession : public AccountSession
{
public:
    explicit CCommonAccountSession(const QDir &dir = QDir::current());

    QString userName() const override;
    void updateUserRight(const QString &name, int right) override;
    void forgetRememberedLogin(const QString &name) override;

private:
    QDir m_dir;
};

#endif
