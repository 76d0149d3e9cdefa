/*
 * Decides a login by finding the name in the user store and then trying the remember token or the
 * typed password, and afterwards stores what the next start may reuse. readRemembered and attempt
 * both go through tokenMatches, so the stored state shown before a login and the login itself
 * judge a token alike. remember belongs after a successful attempt, because it works from the user
 * record that attempt filled in. The config file and the token share one folder, m_dir.
 */
#include "LoginAuthenticator.h"

#include "AccountInput.h"
#include "SqlLogDatabase.h"
#include "Utf8Text.h"

#include <QDateTime>

LoginAuthenticator::LoginAuthenticator(SqlLogDatabase *store, const QDir &dir) : m_store(store), m_dir(dir) {}

QString LoginAuthenticator::configPath() const
{
    return m_dir.filePath(LoginConfig::fileName());
}

// The query filters by a name that AccountInput has cut, so a returned row may carry another name.
// Each row is therefore compared with the full name before its stored password value is tried
// against the token.
bool LoginAuthenticator::tokenMatches(const QString &name, UserDBInfo *user) const
{
    if (!m_store || name.isEmpty())
        return false;
    UserDBInfo filter;
    Utf8Text::copy(filter.name, AccountInput::cutName(name));
    UserDBInfo *users = nullptr;
    int count = 0;
    m_store->queryUsers(filter, &users, &count);
    const RememberToken token(m_dir);
    bool ok = false;
    for (int i = 0; i < count && !ok; ++i) {
        if (Utf8Text::read(users[i].name) != name)
            continue;
        if (token.verify(name, QByteArray(users[i].password))) {
            ok = true;
            if (user)
                *user = users[i];
        }
    }
    // Freed only now, after a matching row has been copied to the caller.
    if (users)
        m_store->freeUsers(users, count);
    return ok;
}

LoginAuthenticator::Remembered LoginAuthenticator::readRemembered() const
{
    Remembered r;
    r.entry = LoginConfig::read(configPath(), &r.opened);
    if (!r.entry.name.isEmpty() && m_store)
        r.userExists = m_store->hasUserName(r.entry.name);
    if (r.entry.keepPassword && r.userExists)
        r.tokenValid = tokenMatches(r.entry.name, nullptr);
    return r;
}

LoginAuthenticator::Outcome LoginAuthenticator::attempt(const QString &name, const QString &password,
                                                        const QString &rememberedName) const
{
    Outcome o;
    // The untouched Outcome already says EmptyName.
    if (name.isEmpty())
        return o;
    if (!m_store || !m_store->hasUserName(name)) {
        o.result = UnknownUser;
        return o;
    }
    // A token that fails here does not end the attempt: the empty password then falls into the
    // check below and gives WrongPassword.
    if (password.isEmpty() && !rememberedName.isEmpty() && rememberedName == name) {
        if (tokenMatches(name, &o.user)) {
            o.result = Success;
            o.byToken = true;
            return o;
        }
    }
    // A password longer than the record holds can never be the stored one.
    if (password.isEmpty() || !AccountInput::passwordFits(password)
        || !m_store->verifyLogin(name, password, &o.user)) {
        o.result = WrongPassword;
        return o;
    }
    o.result = Success;
    return o;
}

void LoginAuthenticator::remember(const UserDBInfo &user, bool keepPassword, bool autoLogin) const
{
    const QString name = Utf8Text::read(user.name);
    LoginConfig::write(configPath(), LoginConfig::format(keepPassword, autoLogin, name));
    RememberToken token(m_dir);
    if (!(keepPassword || autoLogin)) {
        token.revoke();
        return;
    }
    // The token is bound to the hash as stored now (a legacy value has just
    // been re-hashed by the login), so read it back.
    QByteArray stored(user.password);
    if (m_store) {
        UserDBInfo filter;
        filter.id = user.id;
        UserDBInfo *users = nullptr;
        int count = 0;
        m_store->queryUsers(filter, &users, &count);
        // An id that finds no row, or several, leaves the value from the caller's record in use.
        if (count == 1)
            stored = QByteArray(users[0].password);
        if (users)
            m_store->freeUsers(users, count);
    }
    // Without a newly issued token, an earlier one must not stay behind.
    if (stored.isEmpty() || !token.issue(name, stored))
        token.revoke();
}

void LoginAuthenticator::addLog(SqlLogDatabase *store, int type, const QString &user, const QString &text)
{
    if (!store)
        return;
    LogDBInfo log;
    log.type = type;
    Utf8Text::copy(log.alarmtime, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    Utf8Text::copy(log.user, user);
    Utf8Text::copy(log.log, text);
    store->addLog(&log);
}
