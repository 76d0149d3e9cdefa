#ifndef ACCOUNTSTORE_H
#define ACCOUNTSTORE_H

#include "UserDBInfo.h"

#include <QVector>

// Where the user and role editors and tables read and write the local
// accounts. Each call is one whole change: a user or role deleted takes its
// channel-right rows along, and a role saved hands its word to its users.
class AccountStore
{
public:
    virtual ~AccountStore() = default;

    // In the store's order; passwords only ever as stored hashes.
    virtual QVector<UserDBInfo> users() = 0;
    virtual QVector<RoleDBInfo> roles() = 0;

    // A non-empty password in the record is the typed one: it is stored
    // hashed. An update with an empty password keeps the stored one. On
    // success an added record carries its new id.
    virtual bool addUser(UserDBInfo &user) = 0;
    virtual bool updateUser(UserDBInfo &user) = 0;
    virtual bool deleteUser(const UserDBInfo &user) = 0;

    virtual bool addRole(RoleDBInfo &role) = 0;
    // The role's users all take its new right word.
    virtual bool updateRole(const RoleDBInfo &role) = 0;
    virtual bool deleteRole(const RoleDBInfo &role) = 0;
};

#endif
