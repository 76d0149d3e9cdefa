/*
 * Converts between the one-line login file and its flags and name, and rewrites the file through
 * OwnerFile::replace. Reading strips line ends before parsing, so they never become part of the
 * user name.
 */
#include "LoginConfig.h"

#include "OwnerFile.h"

#include <QFile>

LoginConfig::Entry LoginConfig::parse(const QByteArray &line)
{
    Entry e;
    const QByteArray pair = line.left(2);
    if (pair == "11") {
        e.keepPassword = true;
        e.autoLogin = true;
    } else if (pair == "10") {
        e.keepPassword = true;
    }
    e.name = QString::fromUtf8(line.mid(2));
    return e;
}

QByteArray LoginConfig::format(bool keepPassword, bool autoLogin, const QString &name)
{
    // Automatic login implies a kept password: autoLogin alone still gives "11", which parse()
    // reads back as both flags.
    const char *pair = autoLogin ? "11" : keepPassword ? "10" : "09";
    return QByteArray(pair) + name.toUtf8();
}

LoginConfig::Entry LoginConfig::read(const QString &path, bool *opened)
{
    if (opened)
        *opened = true;
    if (!QFile::exists(path)) {
        OwnerFile::replace(path, QByteArray());
        return Entry();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (opened)
            *opened = false;
        return Entry();
    }
    QByteArray line = file.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return parse(line);
}

bool LoginConfig::write(const QString &path, const QByteArray &line)
{
    return OwnerFile::replace(path, line);
}

bool LoginConfig::clearAutoLogin(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray line = file.readLine(4096);
    file.close();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // Only the second flag changes: "11anna" becomes "10anna", so the password stays kept, while
    // "09anna" becomes "00anna", which still reads as neither. A shorter line has no such flag.
    if (line.size() >= 2)
        line[1] = '0';
    return OwnerFile::replace(path, line);
}
