// CCommon: client state kept for all pages (current user, flags, caches, the
// views running on the monitors) and small helpers.
#include "CCommon.h"

#include "IDeviceIdSource.h"
#include "Utf8Text.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>

IDeviceIdSource *CCommon::s_deviceIds = nullptr;

void CCommon::SetDeviceIdSource(IDeviceIdSource *source)
{
    s_deviceIds = source;
}

void CCommon::DevVerifyTime()
{
    // Nothing is sent while there is no id source or m_logic is null. CDevManager sets the source
    // when built and clears it when destroyed.
    if (!s_deviceIds || !m_logic)
        return;
    QList<int> ids = s_deviceIds->deviceIds();
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        LogicMessage msg;
        msg.code = LogicCode::SyncDeviceTime;
        msg.value1 = 0;
        msg.value2 = 0;
        qstrncpy(msg.text1, DeviceText(id).constData(), sizeof msg.text1);
        send(msg, 0);
    }
}

// ---- Current user ------------------------------------------------------------

bool CCommon::SetCurrentUser(const QString &name, const QString &password, int right)
{
    const QByteArray n = name.toUtf8();
    // Limits count UTF-8 bytes, not characters: "é" takes two. A refused call leaves the previous
    // user in place. The password is only measured here, not kept.
    if (n.isEmpty() || n.size() > UserNameBytes || password.toUtf8().size() > UserPasswordBytes)
        return false;
    m_userName = n;
    m_userRight = right;
    return true;
}

int CCommon::GetUserRight() const
{
    return m_userRight;
}

QString CCommon::GetUserName() const
{
    return QString::fromUtf8(m_userName);
}

bool CCommon::GetUserAccount(QString *name, QString *password) const
{
    // Either pointer may be null. The password always comes back empty, since SetCurrentUser keeps
    // none.
    if (name)
        *name = GetUserName();
    if (password)
        password->clear();
    return true;
}

void CCommon::UpdateCurrentUserRight(const QString &name, int right)
{
    // An empty m_userName means no user is set; without the first test an empty name would match
    // it and change the right.
    if (!m_userName.isEmpty() && name.toUtf8() == m_userName)
        m_userRight = right;
}
