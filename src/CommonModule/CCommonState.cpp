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
    if (name)
        *name = GetUserName();
    if (password)
        password->clear();
    return true;
}

void CCommon::UpdateCurrentUserRight(const QString &name, int right)
{
    if (!m_userName.isEmpty() && name.toUtf8() == m_userName)
        m_userRight = right;
}

// ---- Static helpers -----------------------------------------------------------

int CCommon::MakeChannelKey(int device, int channel, int kind)
{
    // A key that does not fit an int is refused with -1.
    const qint64 key = qint64(device) * 10000 + qint64(channel) * 10 + kind;
    return key < INT_MIN || key > INT_MAX ? -1 : int(key);
}

void CCommon::SplitChannelKey(int key, int *device, int *channel, int *kind)
{
    const int rest = key % 10000;
    if (device)
        *device = key / 10000;
    if (channel)
        *channel = rest / 10;
    if (kind)
        *kind = rest % 10;
}

void CCommon::MoveToScreenCentre(QWidget *widget)
{
    if (!widget)
        return;
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = widget->frameGeometry().size();
    const int x = area.x() + qMax(0, (area.width() - size.width()) / 2);
    const int y = area.y() + qMax(0, (area.height() - size.height()) / 2);
    widget->move(x, y);
}

QString CCommon::ElideText(const QFont &font, const QString &text, int width)
{
    QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) >= width)
        return metrics.elidedText(text, Qt::ElideRight, width);
    return text;
}

QStringList CCommon::ListMediaFiles(const QString &folder, const QString &prefix, int kind)
{
    QStringList out;
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return out;
    const QStringList pictures = {"bmp", "jpg", "png"};
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &f : entries) {
        if (!f.baseName().startsWith(prefix))
            continue;
        const QString suffix = f.suffix().toLower();
        const bool match = kind == 2 ? pictures.contains(suffix) : suffix == QLatin1String("dav");
        if (match)
            out.append(f.absoluteFilePath());
    }
    return out;
}

int CCommon::CheckSkinFile(const QString &path)
{
    if (path.isEmpty())
        return 3;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray head = f.read(8);
    if (head.startsWith("BM"))
        return 0;
    if (head.startsWith("\xFF\xD8"))
        return 1;
    if (head == QByteArray("\x89PNG\r\n\x1A\n", 8))
        return 2;
    return 3;
}
