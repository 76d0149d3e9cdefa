#ifndef LOGINCONFIG_H
#define LOGINCONFIG_H

#include <QByteArray>
#include <QString>

// "loginconfig.txt": one line, no line end. Two flag characters, then the
// user name: "11" keep password and log in automatically, "10" keep password,
// "09" neither; any other pair reads as neither. It never holds a password:
// what a remembered login needs beside the name is RememberToken's.
class LoginConfig
{
public:
    struct Entry
    {
        bool keepPassword = false;
        bool autoLogin = false;
        QString name;
    };

    static QString fileName() { return QStringLiteral("loginconfig.txt"); }

    static Entry parse(const QByteArray &line);
    static QByteArray format(bool keepPassword, bool autoLogin, const QString &name);

    // Reads the file's first line; a missing file is created empty. opened is
    // false when the file exists but cannot be read (the entry is then empty).
    static Entry read(const QString &path, bool *opened = nullptr);
    // Replaces the file's content with line.
    static bool write(const QString &path, const QByteArray &line);
    // Logout: the automatic-login flag (character 1) becomes '0', the rest stays.
    static bool clearAutoLogin(const QString &path);
};

#endif
