/*
 * Validates the wizard's typed device and account fields and copies them into fixed-size records.
 * Each read function runs its checks before its first write, so a refusal leaves the record as it
 * was, and the first failing field decides the message.
 */
#include "SlaveFieldCheck.h"

#include "Utf8Text.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstring>

namespace {

// Counts UTF-8 bytes, not characters, because the record fields are byte arrays: "ü" takes two of
// them.
bool bytesWithin(const QString &text, int lo, int hi)
{
    const int n = text.toUtf8().size();
    return n >= lo && n <= hi;
}

QString deviceText(const char *text)
{
    return QCoreApplication::translate("SlaveInfo", text);
}

QString userText(const char *text)
{
    return QCoreApplication::translate("SlaveSetAddUserWidget", text);
}

// The field holds the text and zeros after it.
template <std::size_t N>
void setText(char (&field)[N], const QString &text)
{
    std::memset(field, 0, N);
    Utf8Text::copy(field, text);
}

// An empty entry means "no change", so the bytes already in the field stay. The caller must
// therefore hand in a record that holds the stored password.
template <std::size_t N>
void keepOrSet(char (&field)[N], const QString &typed)
{
    if (!typed.isEmpty())
        setText(field, typed);
}

} // namespace

bool SlaveFieldCheck::normaliseAddress(const QString &text, QString *out)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    QStringList groups;
    for (int i = 0; i < parts.size(); ++i) {
        const QString p = parts[i].trimmed();
        bool ok = false;
        const int v = p.toInt(&ok, 10);
        if (p.isEmpty() || p.size() > 3 || !ok || v < (i == 0 ? 1 : 0) || v > 255)
            return false;
        groups << QString::number(v);
    }
    *out = groups.join(QLatin1Char('.'));
    return true;
}

QString SlaveFieldCheck::readDevice(const Device &in, SlaveDBInfo &record)
{
    if (!bytesWithin(in.name, 1, TextMax))
        return deviceText(QT_TRANSLATE_NOOP("SlaveInfo", "Invalid name!"));
    QString ip;
    if (!normaliseAddress(in.ip, &ip))
        return deviceText(QT_TRANSLATE_NOOP("SlaveInfo", "Invalid IP!"));
    bool ok = false;
    const int port = in.port.trimmed().toInt(&ok, 10);
    if (!ok || port < 1 || port > 65535)
        return deviceText(QT_TRANSLATE_NOOP("SlaveInfo", "Invalid Port!"));
    if (!bytesWithin(in.user, 1, TextMax))
        return deviceText(QT_TRANSLATE_NOOP("SlaveInfo", "Invalid user name!"));
    if (!bytesWithin(in.password, 0, TextMax))
        return deviceText(QT_TRANSLATE_NOOP("SlaveInfo", "Password is too long!"));
    if (!bytesWithin(in.remark, 0, TextMax))
        return deviceText(QT_TRANSLATE_NOOP("SlaveInfo", "Remark is too long!"));
    // Nothing is written above this point; a new check belongs before it.
    setText(record.Name, in.name);
    setText(record.IP, ip);
    record.Port = port;
    setText(record.UserName, in.user);
    keepOrSet(record.PassWd, in.password);
    setText(record.Remark, in.remark);
    return QString();
}

QString SlaveFieldCheck::readUser(const User &in, SlaveUserDBInfo &record)
{
    if (!bytesWithin(in.name, 1, UserNameMax))
        return userText(QT_TRANSLATE_NOOP("SlaveSetAddUserWidget", "Invalid Name!"));
    // A first byte of zero means no password is stored yet, and then one must be typed; otherwise
    // an empty entry is accepted and keeps the old one.
    const bool hasStored = record.PassWd[0] != 0;
    if (!bytesWithin(in.password, hasStored ? 0 : 1, TextMax))
        return userText(QT_TRANSLATE_NOOP("SlaveSetAddUserWidget", "Invalid PassWord!"));
    if (!bytesWithin(in.remark, 0, TextMax))
        return userText(QT_TRANSLATE_NOOP("SlaveSetAddUserWidget", "Remark is too long!"));
    setText(record.Name, in.name);
    keepOrSet(record.PassWd, in.password);
    setText(record.Remark, in.remark);
    return QString();
}
