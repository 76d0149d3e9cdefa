#ifndef CONFIGIMPORT_H
#define CONFIGIMPORT_H

#include "ConfigArchive.h"
#include "StoreReplace.h"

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
    using Finish = std::function<void(quint32 chosen)>;
    using StepHook = StoreReplace::StepHook;

    explicit ConfigImport(const QString &dataFolder);
    ~ConfigImport();

    // May run on a worker thread (nothing in it touches the running stores).
    bool read(const QString &archive, QString *error);
    // Told how far read() got in percent, from the thread it runs on; false
    // cancels it (ConfigArchive::cancelledText()).
    using Progress = std::function<bool(int percent)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }
    quint32 flags() const { return m_flags; }
    // The archive's users who hold "UserManage" (when it carries users).
    QStringList userManagers() const { return m_managers; }

    bool needsPassphrase() const;
    // False with *error when the passphrase does not open the passwords.
    bool unsealPasswords(const QString &passphrase, int *leftOut, QString *error);

    // chosen must be part of flags(). release is called for each chosen kind
    // before its file is replaced; finish once every new file is in place,
    // before the import counts as done.
    bool replace(quint32 chosen, const ReleaseStore &release, QString *error, const Finish &finish = Finish());

    // The bounds on what an archive may hold (default: Limits::fromSettings()).
    void setLimits(const ConfigArchive::Limits &limits) { m_limits = limits; }

    // For tests: the rename used to put files in place.
    void setRename(Rename rename) { m_rename = std::move(rename); }
    // For tests: where a replacement stops as a killed process would.
    void setStepHook(StepHook hook) { m_stepHook = std::move(hook); }

private:
    bool checkUsers(const QString &file, QString *error);

    QString m_data;
    QScopedPointer<QTemporaryDir> m_staging;
    quint32 m_flags = 0;
    QStringList m_managers;
    ConfigArchive::Limits m_limits;
    Rename m_rename;
    StepHook m_stepHook;
    Progress m_progress;
};

#endif
