#ifndef USERMANAGERULE_H
#define USERMANAGERULE_H

#include "UserDBInfo.h"

#include <QStringList>
#include <QVector>

// Who may still manage the local accounts: every change to the user table
// (an edit, a role's new rights, a delete, a configuration import) is
// checked against the users it would leave, and refused when none of them
// holds "UserManage" — an installation without one cannot be administered.
class UserManageRule
{
public:
    // The names of the users whose right word holds "UserManage", in order;
    // empty when nobody could administer the users.
    static QStringList holders(const QVector<UserDBInfo> &users);
};

#endif
