/*
 * Swaps a set of store files in one folder for new ones by copying, renaming and keeping a small
 * journal of how far the swap got. run() goes forward: the copies are complete and on disk before
 * the journal names them, and the journal is there before the first old file moves. recover()
 * reads that journal and calls rollBack() or removeOld(), the helpers run() itself uses when a
 * step fails or the swap is through. The two share no memory, just the journal and the suffixed
 * file names on disk.
 */
#include "StoreReplace.h"

#include "OwnerOnlyFile.h"
#include "StoreCatalogue.h"
#include "StreamCopy.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {

const char kNewSuffix[] = ".import-new";
const char kOldSuffix[] = ".import-old";
const char kJournalHead[] = "store import journal 1";
const char kReplacing[] = "replace";
const char kDone[] = "done";

// A store file and the journals SQLite may keep beside it.
QStringList family(const QString &path)
{
    // The main file comes first. SQLite could apply a journal left behind to whatever database
    // next takes the name, so callers move or remove all four together.
    return {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool plainRename(const QString &from, const QString &to)
{
    // On POSIX this replaces an existing target in one step, where QFile::rename() would refuse.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Renames and removals in a folder reach the disk only with the folder's own sync.
bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A complete owner-only copy, on the disk before it is used.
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
    // Qt's own buffer must reach the system first, or the sync would miss the last bytes.
    return out.flush() && ::fsync(out.handle()) == 0;
}

// Written whole or not at all (QSaveFile syncs the file before renaming it in).
bool writeJournal(const QDir &data, const char *state, const QStringList &names)
{
    QSaveFile file(data.filePath(StoreReplace::journalName()));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = QByteArray(kJournalHead) + '\n' + state + '\n';
    for (const QString &name : names)
        text += QFile::encodeName(name) + '\n';
    // The result can be false with the journal already in place, when just the folder sync failed;
    // run() therefore removes the journal after a failure.
    return file.write(text) == text.size() && file.commit() && syncFolder(data.path());
}

// Only the client's own store names are taken from a journal: nothing in it
// can point elsewhere.
bool readJournal(const QDir &data, QByteArray *state, QStringList *names)
{
    const QByteArray bytes = OwnerOnlyFile::read(data.filePath(StoreReplace::journalName()), 64 * 1024);
    QList<QByteArray> lines = bytes.split('\n');
    // The smallest valid text, head, state and one name, splits into 4 parts, the last one empty
    // after the closing newline; a text cut short within a name fails that test.
    if (lines.size() < 4 || lines.takeFirst() != kJournalHead || !lines.last().isEmpty())
        return false;
    lines.removeLast();
    *state = lines.takeFirst();
    if (*state != kReplacing && *state != kDone)
        return false;
    const QStringList known = StoreCatalogue::files();
    for (const QByteArray &line : qAsConst(lines)) {
        const QString name = QFile::decodeName(line);
        if (!known.contains(name) || names->contains(name))
            return false;
        names->append(name);
    }
    return !names->isEmpty();
}

// Back to the old files: a store whose copy was already renamed in loses it
// (and any journal the new file got), then every old file takes its name again.
void rollBack(const QDir &data, const QStringList &names)
{
    for (const QString &name : names) {
        const QString target = data.filePath(name);
        // run() renames the copy in only after every old member is aside, so a vanished copy is
        // read as new files under the store's name; a copy still there means they are old and must
        // stay.
        const bool newInPlace = !present(target + QLatin1String(kNewSuffix));
        for (const QString &member : family(target)) {
            if (newInPlace && present(member))
                QFile::remove(member);
        }
        QFile::remove(target + QLatin1String(kNewSuffix));
        for (const QString &member : family(target)) {
            const QString old = member + QLatin1String(kOldSuffix);
            // A rename would overwrite, so an old file goes back only to a free name; a member
            // that was never moved aside has no old file and is passed over.
            if (present(old) && !present(member) && !plainRename(old, member))
                qWarning() << "import recovery: could not put back" << member;
        }
    }
    syncFolder(data.path());
}

// Serves both ways out: after success it drops the old files, and before any rename it clears the
// copies, partial ones too. QFile::remove() on an absent name just returns false, so the call can
// be repeated.
void removeOld(const QDir &data, const QStringList &names)
{
    for (const QString &name : names) {
        for (const QString &member : family(data.filePath(name)))
            QFile::remove(member + QLatin1String(kOldSuffix));
        QFile::remove(data.filePath(name) + QLatin1String(kNewSuffix));
    }
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

StoreReplace::StoreReplace(const QString &dataFolder)
    : m_data(dataFolder)
    , m_rename(plainRename)
{
}

bool StoreReplace::step()
{
    // Without a hook no step is refused or counted. For one store with no side files the hook sees
    // 0 copy, 1 journal, 2 old file aside, 3 copy in, 4 finish, 5 journal done, 6 old file
    // removed, 7 journal removed.
    return !m_hook || m_hook(m_step++);
}

// Abandoned returns at once with everything left as it lies, for recover() to settle. Failed
// cleans up first: the copies go while nothing old has moved, and a full roll-back follows once
// the renames began; release has then already run.
StoreReplace::Result StoreReplace::run(const QList<Item> &items, const std::function<void()> &release,
                                       const std::function<void()> &finish, QString *error)
{
    m_step = 0;
    const QDir data(m_data);
    QStringList names;
    for (const Item &item : items)
        names << item.name;
    // A journal already there belongs to an unsettled replacement, and writing a new one would
    // destroy the record recover() needs.
    if (names.isEmpty() || QFileInfo::exists(data.filePath(journalName()))) {
        fail(error, tr("The import failed; the old configuration was put back."));
        return Failed;
    }

    // Complete copies beside the stores first: nothing old is touched yet.
    for (const Item &item : items) {
        if (!step())
            return Abandoned;
        if (!copyOwnerOnly(item.source, data.filePath(item.name) + QLatin1String(kNewSuffix))) {
            removeOld(data, names);
            fail(error, tr("%1 could not be copied!").arg(item.name));
            return Failed;
        }
    }
    if (!step())
        return Abandoned;
    if (!syncFolder(data.path()) || !writeJournal(data, kReplacing, names)) {
        removeOld(data, names);
        QFile::remove(data.filePath(journalName()));
        fail(error, tr("The import failed; the old configuration was put back."));
        return Failed;
    }
    if (release)
        release();

    bool ok = true;
    for (int i = 0; ok && i < names.size(); ++i) {
        const QString target = data.filePath(names.at(i));
        for (const QString &member : family(target)) {
            if (!ok || !present(member))
                continue;
            if (!step())
                return Abandoned;
            QFile::remove(member + QLatin1String(kOldSuffix));
            ok = m_rename(member, member + QLatin1String(kOldSuffix));
        }
        if (!ok)
            break;
        if (!step())
            return Abandoned;
        ok = m_rename(target + QLatin1String(kNewSuffix), target);
    }
    if (ok) {
        if (!step())
            return Abandoned;
        if (finish)
            finish();
        if (!step())
            return Abandoned;
        // The renames must be on disk before the journal says done, because recover() then deletes
        // the old files.
        ok = syncFolder(data.path()) && writeJournal(data, kDone, names);
    }
    if (!ok) {
        rollBack(data, names);
        QFile::remove(data.filePath(journalName()));
        syncFolder(data.path());
        fail(error, tr("The import failed; the old configuration was put back."));
        return Failed;
    }
    for (const QString &name : qAsConst(names)) {
        if (!step())
            return Abandoned;
        removeOld(data, {name});
    }
    if (!step())
        return Abandoned;
    // The journal goes last: a run that ends during the removals leaves state done, and recover()
    // repeats them.
    QFile::remove(data.filePath(journalName()));
    syncFolder(data.path());
    return Done;
}

StoreReplace::Recovery StoreReplace::recover(const QString &dataFolder, QString *message)
{
    const QDir data(dataFolder);
    message->clear();
    // Staging folders of imports and exports that never ended hold copies of
    // the stores, user hashes included.
    const QFileInfoList staging =
        data.entryInfoList({QStringLiteral("extractdir-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QFileInfo &folder : staging) {
        // A link to a folder is removed itself; its target is not entered.
        if (folder.isDir() && !folder.isSymLink())
            QDir(folder.filePath()).removeRecursively();
        else
            QFile::remove(folder.filePath());
    }

    Recovery outcome = NothingFound;
    if (present(data.filePath(journalName()))) {
        QByteArray state;
        QStringList names;
        if (!readJournal(data, &state, &names)) {
            *message = tr("An interrupted import left a journal (%1) that cannot be read. The stores were left as "
                          "they are; check them before going on.")
                           .arg(journalName());
            // The journal stays in place, so run() refuses new imports while it is there.
            return Unreadable;
        }
        if (state == kDone) {
            removeOld(data, names);
            outcome = Completed;
        } else {
            rollBack(data, names);
            outcome = RolledBack;
        }
        QFile::remove(data.filePath(journalName()));
        syncFolder(data.path());
    } else {
        // Killed while the copies were made: nothing old was touched yet.
        const QStringList copies = data.entryList({QStringLiteral("*") + QLatin1String(kNewSuffix)}, QDir::Files);
        for (const QString &copy : copies) {
            // sizeof counts the closing zero byte, so 11 characters are cut off. Files whose
            // remaining name is no known store are left alone.
            if (StoreCatalogue::files().contains(copy.chopped(int(sizeof(kNewSuffix)) - 1))) {
                QFile::remove(data.filePath(copy));
                outcome = RolledBack;
            }
        }
    }
    if (outcome == RolledBack)
        *message = tr("An import of the configuration was interrupted. The configuration as it was before the "
                      "import is kept; import again if it is still wanted.");
    else if (outcome == Completed)
        *message = tr("An import of the configuration was interrupted after its files were in place. It was "
                      "completed; the imported configuration is used.");
    return outcome;
}
