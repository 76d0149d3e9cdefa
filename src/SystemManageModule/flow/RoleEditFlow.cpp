/*
 * Checks and carries out changes to a role against the account store. save runs its checks in
 * order and returns the first that fails, so a refused form writes nothing. After a successful
 * change it hands the new right to the session for each user of that role. remove asks checkDelete
 * again before it deletes, so a caller need not have asked first.
 */
#include "RoleEditFlow.h"

#include "AccountInput.h"
#include "AccountNames.h"
#include "AccountSession.h"
#include "AccountStore.h"
#include "RecordText.h"
#include "UserManageRule.h"
#include "Utf8Text.h"

RoleEditFlow::RoleEditFlow(AccountStore &store, AccountSession &session) : m_store(store), m_session(session)
{
}

RoleEditFlow::Outcome RoleEditFlow::save(const RoleDBInfo &loaded, const QString &name, int right,
                                         const QString &mark)
{
    if (name.isEmpty())
        return NameEmpty;
    if (AccountNames::hasSpecialCharacters(name))
        return NameHasSpecialCharacters;
    const QString cut = QString::fromUtf8(AccountInput::cutName(name));
    for (const RoleDBInfo &r : m_store.roles()) {
        // The role's own id is skipped, or saving it under an unchanged name would count as taken.
        if (r.id != loaded.id && RecordText::of(r.name) == cut)
            return NameTaken;
    }
    if (right == 0)
        return NoRights;

    RoleDBInfo record = loaded;
    Utf8Text::copy(record.name, cut);
    record.right = right;
    Utf8Text::copy(record.mark, mark);
    if (record.id < 1)
        return m_store.addRole(record) ? Added : AddFailed;

    // Every user of the role takes its word: someone must keep "UserManage".
    QVector<UserDBInfo> after = m_store.users();
    for (UserDBInfo &u : after) {
        if (u.role == record.id)
            u.right = right;
    }
    // Tried on a copy of the user list before anything is written, so a refusal leaves store and
    // session as they were.
    if (UserManageRule::holders(after).isEmpty())
        return LeavesNoUserManager;
    if (!m_store.updateRole(record))
        return UpdateFailed;
    // Comes after the store update, so the session never takes on a right that failed to save.
    for (const UserDBInfo &u : after) {
        if (u.role == record.id)
            m_session.updateUserRight(RecordText::of(u.name), right);
    }
    return Modified;
}

RoleEditFlow::Outcome RoleEditFlow::checkDelete(const RoleDBInfo &role)
{
    if (role.id == 1)
        return DefaultRole;
    for (const UserDBInfo &u : m_store.users()) {
        if (u.role == role.id)
            return HoldsUsers;
    }
    return Deleted;
}

RoleEditFlow::Outcome RoleEditFlow::remove(const RoleDBInfo &role)
{
    const Outcome allowed = checkDelete(role);
    if (allowed != Deleted)
        return allowed;
    return m_store.deleteRole(role) ? Deleted : DeleteFailed;
}
