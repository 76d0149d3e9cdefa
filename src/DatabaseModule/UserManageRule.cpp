/*
 * Tests each user's own right word against 1 << (15 - 4) = 2048; role is not consulted.
 */
#include "UserManageRule.h"

#include "RecordText.h"

QStringList UserManageRule::holders(const QVector<UserDBInfo> &users)
{
    const int bit = menuRightBit(MenuRightUserManage);
    QStringList names;
    for (const UserDBInfo &u : users) {
        if (u.right & bit)
            names << RecordText::of(u.name);
    }
    return names;
}
