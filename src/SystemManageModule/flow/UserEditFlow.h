#ifndef USEREDITFLOW_H
#define USEREDITFLOW_H

#include "UserDBInfo.h"

#include <QString>

class AccountSession;
class AccountStore;

// Adding, modifying and deleting a local user: what the user editor and the
// user table decide, without a window.
class UserEditFlow
{
public:
    // What the editor's fields hold when Save is pressed.
    struct Form
    {
        QString name;
        QString password;  // empty when modifying: the stored one stays
        QString confirm;
        int role = 0;      // 0 while no role is chosen
        int right = 0;
        bool remix = false;
        QString mark;
    };

    enum Outcome {
        Added,
        Modified,
        Deleted,
        NameEmpty,
        NameHasSpecialCharacters,
        NameTaken,
        PasswordEmpty,
        PasswordMismatch,
        PasswordTooLong,
        LeavesNoUserManager,
        AddFailed,
        UpdateFailed,
        SystemManager,   // user 1 is never deleted
        LoggedInUser,    // nobody deletes the account they work with
        DeleteFailed
    };

    UserEditFlow(AccountStore &store, AccountSession &session);

    // loaded is the record the editor was opened with (id 0 adds).
    Outcome save(const UserDBInfo &loaded, const Form &form);
    // Deleted when the user may be deleted (nothing changes yet).
    Outcome checkDelete(const UserDBInfo &user);
    Outcome remove(const UserDBInfo &user);
    bool isLoggedInUser(const QString &name) const;

private:
    bool nameTaken(const QByteArray &name, int ownId);
    bool leavesUserManager(const UserDBInfo &changed, bool deleted);

    AccountStore &m_store;
    AccountSession &m_session;
};

#endif
