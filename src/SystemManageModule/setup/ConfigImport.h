#ifndef CONFIGIMPORT_H
#define CONFIGIMPORT_H

#include <QCoreApplication>
#include <QScopedPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QTemporaryDir;

// Takes chosen kinds from a configuration archive into the data folder.
//
// read() unpacks the archive named now into a fresh private staging folder
// and checks everything before any store is touched: the entries, each store
// file, and for the users that somebody in them can manage users and that
// every password is hashed. unsealPasswords() moves the device passwords from
// the archive's passphrase to this installation's key. replace() then puts
// complete owner-only copies in place by renaming, keeping the old files
// (with their journals) until every kind is in; a failure puts them back.
class ConfigImport
{
    Q_DECLARE_TR_FUNCTIONS(ConfigImport)
public:
    using Rename = std::function<bool(const QString &from, const QString &to)>;
    using ReleaseStore = std::function<void(int kind)>;

    explicit ConfigImport(const QString &dataFolder);
    ~ConfigImport();

    bool read(const QString &archive, QString *error);
    quint32 flags() const { return m_flags; }
    // The archive's users who hold "UserManage" (when it carries users).
    QStringList userManagers() const { return m_managers; }

    bool needsPassphrase() const;
    // False with *error when the passphrase does not open the passwords.
    bool unsealPasswords(const QString &passphrase, int *leftOut, QString *error);

    // chosen must be part of flags(). release is called for each chosen kind
    // before its file is replaced.
    bool replace(quint32 chosen, const ReleaseStore &release, QString *error);

    // For tests: the rename used to put files in place.
    void setRename(Rename rename) { m_rename = std::move(rename); }

private:
    bool checkUsers(const QString &file, QString *error);

    QString m_data;
    QScopedPointer<QTemporaryDir> m_staging;
    quint32 m_flags = 0;
    QStringList m_managers;
    Rename m_rename;
};

#endif
