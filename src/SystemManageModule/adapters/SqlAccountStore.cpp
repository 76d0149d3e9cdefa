/*
 * Reads and writes accounts through the log database, which it uses but does not own. Lists are
 * copied out of arrays the database hands over and then takes back. Users pass through
 * hashPassword() before they are written, and deletions go on to the channel rights of the deleted
 * id.
 */
#include "SqlAccountStore.h"

#include "SqlLogDatabase.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"

SqlAccountStore::SqlAccountStore(SqlLogDatabase *db, int hashIterations)
    : m_db(db), m_hashIterations(hashIterations)
{
}

QVector<UserDBInfo> SqlAccountStore::users()
{
    UserDBInfo *rows = nullptr;
    int count = 0;
    m_db->queryUsers(UserDBInfo(), &rows, &count);
    QVector<UserDBInfo> out;
    for (int i = 0; i < count; ++i)
        out << rows[i];
    // Only after the copying, since rows belongs to the database's own allocation.
    m_db->freeUsers(rows, count);
    return out;
}

QVector<RoleDBInfo> SqlAccountStore::roles()
{
    RoleDBInfo *rows = nullptr;
    int count = 0;
    m_db->queryRoles(RoleDBInfo(), &rows, &count);
    QVector<RoleDBInfo> out;
    for (int i = 0; i < count; ++i)
        out << rows[i];
    m_db->freeRoles(rows, count);
    return out;
}

bool SqlAccountStore::hashPassword(UserDBInfo &user) const
{
    // The length is bounded by the array, so a password that fills it without a closing zero is
    // still read correctly.
    const QByteArray typed(user.password, int(qstrnlen(user.password, sizeof user.password)));
    // Left empty, which an update takes as "keep the stored password".
    if (typed.isEmpty())
        return true;
    const QByteArray hash = UserPasswordHash::make(QString::fromUtf8(typed), m_hashIterations);
    // Overwrites the caller's record: a retry needs the typed password filled in again, or the
    // hash would be hashed.
    Utf8Text::copy(user.password, hash);
    return !hash.isEmpty();
}

bool SqlAccountStore::addUser(UserDBInfo &user)
{
    return hashPassword(user) && m_db->addUser(user);
}

bool SqlAccountStore::updateUser(UserDBInfo &user)
{
    return hashPassword(user) && m_db->updateUser(user);
}

bool SqlAccountStore::deleteUser(const UserDBInfo &user)
{
    UserDBInfo filter;
    // Only the id goes into the filter, so stale names or rights in the caller's record cannot
    // affect the match.
    filter.id = user.id;
    if (filter.id < 1 || !m_db->deleteUser(filter))
        return false;
    ChanRightDBInfo rights;
    rights.userid = user.id;
    m_db->deleteChanRight(rights);
    return true;
}

bool SqlAccountStore::addRole(RoleDBInfo &role)
{
    return m_db->addRole(role);
}

bool SqlAccountStore::updateRole(const RoleDBInfo &role)
{
    // The role comes first: if it is not saved, its users keep their old word. False can also mean
    // that the role was saved but its users were not updated.
    return m_db->updateRole(role) && m_db->updateUserRightByRole(role.right, role.id);
}

bool SqlAccountStore::deleteRole(const RoleDBInfo &role)
{
    RoleDBInfo filter;
    filter.id = role.id;
    if (filter.id < 1 || !m_db->deleteRole(filter))
        return false;
    ChanRightDBInfo rights;
    rights.roleid = role.id;
    m_db->deleteChanRight(rights);
    return true;
}
