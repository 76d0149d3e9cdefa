/*
 * Checks and carries out changes to a local user against the account store. save first tests the
 * form, then builds the new record from the loaded one, and before a modification tries the result
 * on a copy of the user list. Deleting takes the same trial with the user left out. The session is
 * told of a new right, or made to forget a remembered login, after the store has accepted the
 * change.
 */
#include "UserEditFlow.h"

#include "AccountInput.h"
#include "AccountNames.h"
#include "AccountSession.h"
#include "AccountStore.h"
#include "RecordText.h"
#include "UserManageRule.h"
#include "Utf8Text.h"

UserEditFlow::UserEditFlow(AccountStore &store, AccountSession &session) : m_store(store), m_session(session)
{
}

bool UserEditFlow::nameTaken(const QByteArray &name, int ownId)
{
    // Login finds a user by name alone, whatever the role.
    const QString wanted = QString::fromUtf8(name);
    for (const UserDBInfo &u : m_store.users()) {
        if (u.id != ownId && RecordText::of(u.name) == wanted)
            return true;
    }
    return false;
}

bool UserEditFlow::leavesUserManager(const UserDBInfo &changed, bool deleted)
{
    // Builds the list as it would stand after the change: the user is replaced by the changed
    // record, or left out when deleted. The store itself is not touched.
    QVector<UserDBInfo> after;
    for (const UserDBInfo &u : m_store.users()) {
        if (u.id != changed.id)
            after << u;
        else if (!deleted)
            after << changed;
    }
    return !UserManageRule::holders(after).isEmpty();
}

UserEditFlow::Outcome UserEditFlow::save(const UserDBInfo &loaded, const Form &form)
{
    // Any id below 1 means a new user; a new user needs a password, while a modified one may leave
    // it empty.
    const bool adding = loaded.id < 1;
    if (form.name.isEmpty())
        return NameEmpty;
    if (AccountNames::hasSpecialCharacters(form.name))
        return NameHasSpecialCharacters;
    const QByteArray name = AccountInput::cutName(form.name);
    // Compares the cut name, the form that is stored; the user's own id is skipped so that an
    // unchanged name passes.
    if (nameTaken(name, loaded.id))
        return NameTaken;
    if (adding && form.password.isEmpty())
        return PasswordEmpty;
    if (form.password != form.confirm)
        return PasswordMismatch;
    if (!AccountInput::passwordFits(form.password))
        return PasswordTooLong;

    // Starts from the loaded record so that fields the form does not hold keep their values.
    UserDBInfo record = loaded;
    Utf8Text::copy(record.name, name);
    // Empty keeps the stored hash; the loaded hash never goes back as a password.
    Utf8Text::copy(record.password, form.password);
    record.remix = form.remix ? 1 : 0;
    record.role = form.role;
    record.right = form.right;
    Utf8Text::copy(record.mark, form.mark);

    if (adding)
        return m_store.addUser(record) ? Added : AddFailed;
    if (!leavesUserManager(record, false))
        return LeavesNoUserManager;
    if (!m_store.updateUser(record))
        return UpdateFailed;
    m_session.updateUserRight(RecordText::of(record.name), record.right);
    return Modified;
}

UserEditFlow::Outcome UserEditFlow::checkDelete(const UserDBInfo &user)
{
    if (user.id == 1)
        return SystemManager;
    if (isLoggedInUser(RecordText::of(user.name)))
        return LoggedInUser;
    if (!leavesUserManager(user, true))
        return LeavesNoUserManager;
    return Deleted;
}

UserEditFlow::Outcome UserEditFlow::remove(const UserDBInfo &user)
{
    const Outcome allowed = checkDelete(user);
    if (allowed != Deleted)
        return allowed;
    if (!m_store.deleteUser(user))
        return DeleteFailed;
    // Done last: after a failed deletion the user still exists and keeps the remembered login.
    m_session.forgetRememberedLogin(RecordText::of(user.name));
    return Deleted;
}

bool UserEditFlow::isLoggedInUser(const QString &name) const
{
    return !name.isEmpty() && name == m_session.userName();
}
