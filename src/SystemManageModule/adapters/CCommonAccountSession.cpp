/*
 * Answers account questions from the bridge and the login files in one directory. The bridge is
 * only looked up, not created: without one the user name is empty and a change of rights is
 * dropped.
 */
#include "CCommonAccountSession.h"

#include "CCommon.h"
#include "LoginConfig.h"
#include "RememberToken.h"

#include <QFileInfo>

CCommonAccountSession::CCommonAccountSession(const QDir &dir) : m_dir(dir)
{
}

QString CCommonAccountSession::userName() const
{
    CCommon *bridge = CCommon::existingInstance();
    return bridge ? bridge->GetUserName() : QString();
}

void CCommonAccountSession::updateUserRight(const QString &name, int right)
{
    if (CCommon *bridge = CCommon::existingInstance())
        bridge->UpdateCurrentUserRight(name, right);
}

void CCommonAccountSession::forgetRememberedLogin(const QString &name)
{
    const QString path = m_dir.filePath(LoginConfig::fileName());
    // The file remembers one name; another user's remembered login stays untouched.
    if (!QFileInfo::exists(path) || LoginConfig::read(path).name != name)
        return;
    RememberToken(m_dir).revoke();
    LoginConfig::clearAutoLogin(path);
}
