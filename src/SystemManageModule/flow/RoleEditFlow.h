#ifndef ROLEEDITFLOW_H
#define ROLEEDITFLOW_H

#include "UserDBInfo.h"

#include <QString>

class AccountSession;
class AccountStore;

// Adding, modifying and deleting a role: what the role editor and the role
// table decide, without a window. A role's word is its users' word.
class RoleEditFlow
{
public:
    enum Outcome {
        Added,
        Modified,
        Deleted,
        NameEmpty,
        NameHasSpecialCharacters,
        NameTaken,
        NoRights,
        LeavesNoUserManager,
        AddFailed,
        UpdateFailed,
        DefaultRole,  // role 1 is never deleted
        HoldsUsers,
        DeleteFailed
    };

    RoleEditFlow(AccountStore &store, AccountSession &session);

    // loaded is the record the editor was opened with (id 0 adds).
    Outcome save(const RoleDBInfo &loaded, const QString &name, int right, const QString &mark);
    // Deleted when the role may be deleted (nothing changes yet).
    Outcome checkDelete(const RoleDBInfo &role);
    Outcome remove(const RoleDBInfo &role);

private:
    AccountStore &m_store;
    AccountSession &m_session;
};

#endif
