#include "ConfigImport.h"

#include "ArchiveSecrets.h"
#include "ArchiveStoreFile.h"
#include "ConfigArchive.h"
#include "ConfigKinds.h"
#include "OwnerOnlyFile.h"
#include "StreamCopy.h"
#include "UserManageRule.h"
#include "UserPasswordHash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <limits>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char kNewSuffix[] = ".import-new";
const char kOldSuffix[] = ".import-old";

// The file and the journals SQLite may keep beside it.
QStringList withJournals(const QString &path)
{
    return {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// A complete owner-only copy, flushed to the disk.
bool copyOwnerOnly(const QString &source, const QString &target)
{
    QFile::remove(target);
    if (!OwnerOnlyFile::createWith(target, QByteArray()))
        return false;
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    if (StreamCopy::copy(in, out, std::numeric_limits<qint64>::max()) != StreamCopy::Done)
        return false;
    return out.flush() && ::fsync(out.handle()) == 0;
}

} // namespace

ConfigImport::ConfigImport(const QString &dataFolder)
    : m_data(dataFolder)
    , m_rename([](const QString &from, const QString &to) {
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    })
{
}

ConfigImport::~ConfigImport() = default;

bool ConfigImport::read(const QString &archive, QString *error)
{
    m_flags = 0;
    m_managers.clear();
    m_staging.reset(new QTemporaryDir(QDir(m_data).filePath(QStringLiteral("extractdir-XXXXXX"))));
    if (!m_staging->isValid())
        return fail(error, tr("The staging folder could not be made!"));
    const QFileInfo info(archive);
    if (!info.isFile())
        return fail(error, tr("invalid config file!"));
    quint32 flags = 0;
    if (!ConfigArchive::unpack(archive, m_staging->path(), ConfigArchive::Limits::fromSettings(), &flags, error))
        return false;
    const QDir stage(m_staging->path());
    for (int kind = 0; kind < ConfigKinds::Count; ++kind) {
        const QString entry = ConfigKinds::entryName(kind);
        if (!(flags & ConfigKinds::mask(kind)) || entry.isEmpty())
            continue;
        const QString problem = ArchiveStoreFile::check(stage.filePath(entry), kind);
        if (!problem.isEmpty())
            return fail(error, tr("invalid config file!") + QLatin1Char(' ') + problem);
        if (kind == ConfigKinds::User && !checkUsers(stage.filePath(entry), error))
            return false;
    }
    m_flags = flags;
    return true;
}

bool ConfigImport::checkUsers(const QString &file, QString *error)
{
    QVector<UserDBInfo> users;
    if (!ArchiveStoreFile::readUsers(file, &users))
        return fail(error, tr("invalid config file!"));
    for (const UserDBInfo &u : users) {
        if (!UserPasswordHash::isHashed(QByteArray(u.password)))
            return fail(error, tr("The archive's users have passwords that are not stored hashed; it is refused."));
    }
    m_managers = UserManageRule::holders(users);
    if (m_managers.isEmpty())
        return fail(error, tr("Nobody in the archive's users may manage users; it is refused."));
    return true;
}

bool ConfigImport::needsPassphrase() const
{
    const QString devices = ConfigKinds::entryName(ConfigKinds::Devices);
    return m_staging && (m_flags & ConfigKinds::mask(ConfigKinds::Devices))
           && ArchiveSecrets::hasArchiveSeals(QDir(m_staging->path()).filePath(devices));
}

bool ConfigImport::unsealPasswords(const QString &passphrase, int *leftOut, QString *error)
{
    if (leftOut)
        *leftOut = 0;
    if (!m_staging || !(m_flags & ConfigKinds::mask(ConfigKinds::Devices)))
        return true;
    bool wrong = false;
    const QString file = QDir(m_staging->path()).filePath(ConfigKinds::entryName(ConfigKinds::Devices));
    if (ArchiveSecrets::openFromArchive(file, passphrase, leftOut, &wrong))
        return true;
    return fail(error, wrong ? tr("The passphrase does not open the archive's passwords!")
                             : tr("The device passwords could not be sealed!"));
}

bool ConfigImport::replace(quint32 chosen, const ReleaseStore &release, QString *error)
{
    if (!m_staging || (chosen & ~m_flags) || !chosen)
        return fail(error, tr("select the type of import data!"));
    const QDir data(m_data);
    const QDir stage(m_staging->path());
    QList<int> kinds;
    for (int kind = 0; kind < ConfigKinds::Count; ++kind) {
        if ((chosen & ConfigKinds::mask(kind)) && !ConfigKinds::entryName(kind).isEmpty())
            kinds << kind;
    }
    // Complete copies beside the targets first: nothing old is touched yet.
    for (int kind : kinds) {
        const QString target = data.filePath(ConfigKinds::entryName(kind));
        if (!copyOwnerOnly(stage.filePath(ConfigKinds::entryName(kind)), target + QLatin1String(kNewSuffix))) {
            for (int k : kinds)
                QFile::remove(data.filePath(ConfigKinds::entryName(k)) + QLatin1String(kNewSuffix));
            return fail(error, tr("%1 could not be copied!").arg(ConfigKinds::entryName(kind)));
        }
    }
    for (int kind : kinds)
        release(kind);

    // Every step done, in order, so that a failure can be undone backwards.
    QList<QPair<QString, QString>> done;
    bool ok = true;
    for (int kind : kinds) {
        const QString target = data.filePath(ConfigKinds::entryName(kind));
        for (const QString &file : withJournals(target)) {
            if (!ok || !QFileInfo::exists(file))
                continue;
            const QString old = file + QLatin1String(kOldSuffix);
            QFile::remove(old);
            ok = m_rename(file, old);
            if (ok)
                done.append({file, old});
        }
        if (ok) {
            ok = m_rename(target + QLatin1String(kNewSuffix), target);
            if (ok)
                done.append({target + QLatin1String(kNewSuffix), target});
        }
        if (!ok)
            break;
    }
    if (!ok) {
        for (int i = done.size() - 1; i >= 0; --i)
            std::rename(QFile::encodeName(done.at(i).second).constData(),
                        QFile::encodeName(done.at(i).first).constData());
        for (int kind : kinds)
            QFile::remove(data.filePath(ConfigKinds::entryName(kind)) + QLatin1String(kNewSuffix));
        return fail(error, tr("The import failed; the old configuration was put back."));
    }
    for (const auto &step : done) {
        if (step.second.endsWith(QLatin1String(kOldSuffix)))
            QFile::remove(step.second);
    }
    return true;
}
