#ifndef SQLACCOUNTSTORE_H
#define SQLACCOUNTSTORE_H

#include "AccountStore.h"

class SqlLogDatabase;

// The accounts of the user store ("db_log.db").
class SqlAccountStore : public AccountStore
{
public:
    // hashIterations 0 hashes typed passwords with the store's default work factor.
    explicit SqlAccountStore(SqlLogDatabase *db, int hashIterations = 0);

    QVector<UserDBInfo> users() override;
    QVector<RoleDBInfo> roles() override;
    bool addUser(UserDBInfo &user) override;
    bool updateUser(UserDBInfo &user) override;
    bool deleteUser(const UserDBInfo &user) override;
    bool addRole(RoleDBInfo &role) override;
    bool updateRole(const RoleDBInfo &role) override;
    bool deleteRole(const RoleDBInfo &role) override;

private:
    // The typed password of the record replaced by its hash.
    bool hashPassword(UserDBInfo &user) const;

    SqlLogDatabase *m_db;
    int m_hashIterations;
};

#endif
