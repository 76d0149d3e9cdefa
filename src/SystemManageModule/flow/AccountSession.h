#ifndef ACCOUNTSESSION_H
#define ACCOUNTSESSION_H

#include <QString>

// The logged-in operator as the account editors see it.
class AccountSession
{
public:
    virtual ~AccountSession() = default;

    virtual QString userName() const = 0;
    // The word held for the logged-in user follows a saved change of name's
    // rights when name is that user.
    virtual void updateUserRight(const QString &name, int right) = 0;
    // A deleted user's remembered login must not outlive the account.
    virtual void forgetRememberedLogin(const QString &name) = 0;
};

#endif
