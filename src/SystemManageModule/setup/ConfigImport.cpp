/*
 * Brings a configuration archive into the data folder in separate steps that share one staging
 * folder. read() unpacks and checks every store and records the kinds found in m_flags;
 * unsealPasswords() then works on the staged device store; replace() hands the chosen staged files
 * to StoreReplace. Unsealing has to come before replace(), which does not look at the passwords
 * itself. The data folder's own stores are not replaced until that last step.
 */
#include "ConfigImport.h"

#include "ArchiveSecrets.h"
#include "ArchiveStoreFile.h"
#include "ConfigArchive.h"
#include "ConfigKinds.h"
#include "StoreReplace.h"
#include "UserManageRule.h"
#include "UserPasswordHash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// The limits are read once here, so a later change of the settings does not reach this object.
ConfigImport::ConfigImport(const QString &dataFolder)
    : m_data(dataFolder)
    , m_limits(ConfigArchive::Limits::fromSettings())
{
}

ConfigImport::~ConfigImport() = default;

bool ConfigImport::read(const QString &archive, QString *error)
{
    // Cleared first and set again only at the end, so after a failed read m_flags is 0 and
    // replace() refuses every choice.
    m_flags = 0;
    m_managers.clear();
    m_staging.reset(new QTemporaryDir(QDir(m_data).filePath(QStringLiteral("extractdir-XXXXXX"))));
    if (!m_staging->isValid())
        return fail(error, tr("The staging folder could not be made!"));
    const QFileInfo info(archive);
    if (!info.isFile())
        return fail(error, tr("invalid config file!"));
    quint32 flags = 0;
    // Unpacking is most of the work; the checks of the stores take the rest.
    const auto unpacked = [this](qint64 done, qint64 total) {
        // Unpacking fills 0 to 90: 512 of 1024 bytes report 45. A total of 0 reports 0 and avoids
        // the division.
        return !m_progress || m_progress(total > 0 ? int(done * 90 / total) : 0);
    };
    if (!ConfigArchive::unpack(archive, m_staging->path(), m_limits, &flags, error, unpacked))
        return false;
    const QDir stage(m_staging->path());
    for (int kind = 0; kind < ConfigKinds::Count; ++kind) {
        const QString entry = ConfigKinds::entryName(kind);
        if (!(flags & ConfigKinds::mask(kind)) || entry.isEmpty())
            continue;
        // Continues from 90 by the kind's number, so skipped kinds leave gaps in the steps. A
        // false return cancels here as it does while unpacking.
        if (m_progress && !m_progress(90 + kind))
            return fail(error, ConfigArchive::cancelledText());
        const QString problem = ArchiveStoreFile::check(stage.filePath(entry), kind);
        if (!problem.isEmpty())
            return fail(error, tr("invalid config file!") + QLatin1Char(' ') + problem);
        // The users get a further check, since replacing them decides who can log in and manage
        // users afterwards.
        if (kind == ConfigKinds::User && !checkUsers(stage.filePath(entry), error))
            return false;
        if (!ArchiveStoreFile::completeChecked(stage.filePath(entry)))
            return fail(error, tr("invalid config file!"));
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
        // One password that is not hashed refuses the whole archive, not just that user.
        if (!UserPasswordHash::isHashed(QByteArray(u.password)))
            return fail(error, tr("The archive's users have passwords that are not stored hashed; it is refused."));
    }
    // Kept in a member after the check; an empty result means that nobody could manage users after
    // the import.
    m_managers = UserManageRule::holders(users);
    if (m_managers.isEmpty())
        return fail(error, tr("Nobody in the archive's users may manage users; it is refused."));
    return true;
}

bool ConfigImport::needsPassphrase() const
{
    const QString devices = ConfigKinds::entryName(ConfigKinds::Devices);
    // False before a successful read and for archives without the device kind, so the file is
    // opened only when it was unpacked.
    return m_staging && (m_flags & ConfigKinds::mask(ConfigKinds::Devices))
           && ArchiveSecrets::hasArchiveSeals(QDir(m_staging->path()).filePath(devices));
}

bool ConfigImport::unsealPasswords(const QString &passphrase, int *leftOut, QString *error)
{
    if (leftOut)
        *leftOut = 0;
    // Without a staged device store there is nothing to unseal, which counts as success with 0
    // left out.
    if (!m_staging || !(m_flags & ConfigKinds::mask(ConfigKinds::Devices)))
        return true;
    bool wrong = false;
    bool refused = false;
    const QString file = QDir(m_staging->path()).filePath(ConfigKinds::entryName(ConfigKinds::Devices));
    if (ArchiveSecrets::openFromArchive(file, passphrase, leftOut, &wrong, m_limits.maxSealedSecrets, &refused))
        return true;
    // Tested before wrong, so a refused seal format is not reported as a bad passphrase.
    if (refused)
        return fail(error, tr("The archive's device passwords are not sealed as an export seals them; it is refused."));
    return fail(error, wrong ? tr("The passphrase does not open the archive's passwords!")
                             : tr("The device passwords could not be sealed!"));
}

bool ConfigImport::replace(quint32 chosen, const ReleaseStore &release, QString *error, const Finish &finish)
{
    // Any kind outside the archive is refused: with m_flags 5, a choice of 2 leaves bit 2 set
    // after the mask. An empty choice is refused too.
    if (!m_staging || (chosen & ~m_flags) || !chosen)
        return fail(error, tr("select the type of import data!"));
    const QDir stage(m_staging->path());
    QList<int> kinds;
    QList<StoreReplace::Item> items;
    for (int kind = 0; kind < ConfigKinds::Count; ++kind) {
        const QString entry = ConfigKinds::entryName(kind);
        if ((chosen & ConfigKinds::mask(kind)) && !entry.isEmpty()) {
            kinds << kind;
            // Pairs the full staged path with the store's bare name; kinds without an entry file
            // are left out of both lists.
            items.append({stage.filePath(entry), entry});
        }
    }
    StoreReplace replacing(m_data);
    if (m_rename)
        replacing.setRename(m_rename);
    if (m_stepHook)
        replacing.setStepHook(m_stepHook);
    // Only handed over here; StoreReplace::run() calls it. It passes on the kinds that have a
    // file, while finishAll passes the whole chosen mask.
    const auto releaseAll = [&] {
        for (int kind : qAsConst(kinds))
            release(kind);
    };
    const auto finishAll = [&] {
        if (finish)
            finish(chosen);
    };
    // Any outcome other than Done counts as failure, with the message left in error by run().
    return replacing.run(items, releaseAll, finishAll, error) == StoreReplace::Done;
}
