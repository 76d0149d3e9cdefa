#ifndef LOGINAUTHENTICATOR_H
#define LOGINAUTHENTICATOR_H

#include "LoginConfig.h"
#include "RememberToken.h"
#include "UserDBInfo.h"

#include <QDir>
#include <QString>

class SqlLogDatabase;

// The login decisions, apart from the dialog: who may log in, with a typed
// password (checked against the user store's salted hash) or with the
// remember token of "Keep Password", and what is remembered afterwards.
class LoginAuthenticator
{
public:
    enum Result { Success, EmptyName, UnknownUser, WrongPassword };

    struct Outcome
    {
        Result result = EmptyName;
        UserDBInfo user;      // the user logged in (Success)
        bool byToken = false; // authenticated by the remember token
    };

    struct Remembered
    {
        LoginConfig::Entry entry;
        bool opened = true;      // false: the file exists but cannot be read
        bool userExists = false; // a user of the remembered name is stored
        bool tokenValid = false; // a token for that user is in place
    };

    LoginAuthenticator(SqlLogDatabase *store, const QDir &dir = QDir::current());

    Remembered readRemembered() const;
    // One attempt. An empty password with rememberedName equal to name tries
    // the remember token instead of a password.
    Outcome attempt(const QString &name, const QString &password, const QString &rememberedName) const;
    // After a success: rewrites "loginconfig.txt" with the user's stored name
    // and issues (or revokes) the remember token.
    void remember(const UserDBInfo &user, bool keepPassword, bool autoLogin) const;
    // The operation-log row of a login, logout or exit.
    static void addLog(SqlLogDatabase *store, int type, const QString &user, const QString &text);

    QString configPath() const;

private:
    bool tokenMatches(const QString &name, UserDBInfo *user) const;

    SqlLogDatabase *m_store;
    QDir m_dir;
};

#endif
