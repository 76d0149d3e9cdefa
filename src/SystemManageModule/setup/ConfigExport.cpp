/*
 * Copies the chosen stores into a staging folder, prepares them there and has
 * ConfigArchive::pack() zip the result. Everything after the copy works on the staged files, and
 * the archive is touched only in the last step. Any failing step returns early with a message and
 * ok still false.
 */
#include "ConfigExport.h"

#include "ArchiveSecrets.h"
#include "ArchiveStoreFile.h"
#include "ConfigArchive.h"
#include "ConfigKinds.h"
#include "OwnerOnlyFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

ConfigExport::Result ConfigExport::run(const QString &dataFolder, const QString &archive, quint32 flags,
                                       const QString &passphrase)
{
    Result result;
    const QDir data(dataFolder);
    // Lies inside the data folder and is deleted with its contents when this object goes out of
    // scope, on every return.
    QTemporaryDir staging(data.filePath(QStringLiteral("extractdir-XXXXXX")));
    if (!staging.isValid()) {
        result.error = tr("The staging folder could not be made!");
        return result;
    }
    const QDir stage(staging.path());
    for (int kind = 0; kind < ConfigKinds::Count; ++kind) {
        const QString entry = ConfigKinds::entryName(kind);
        if (!(flags & ConfigKinds::mask(kind)) || entry.isEmpty())
            continue;
        const QFileInfo source(data.filePath(entry));
        // A store not made yet in this data folder travels empty.
        const bool made = source.exists() || source.isSymLink();
        if (made ? !ArchiveStoreFile::snapshot(source.filePath(), stage.filePath(entry))
                 : !ArchiveStoreFile::makeEmpty(stage.filePath(entry))) {
            result.error = tr("%1 could not be copied!").arg(entry);
            return result;
        }
        if (kind == ConfigKinds::Devices
            && !ArchiveSecrets::sealForArchive(stage.filePath(entry), passphrase, &result.passwordsLeftOut)) {
            result.error = tr("The device passwords could not be sealed!");
            return result;
        }
    }
    if (!OwnerOnlyFile::createWith(stage.filePath(ConfigArchive::headerName()), ConfigArchive::header(flags))) {
        result.error = tr("The archive could not be written!");
        return result;
    }
    result.ok = ConfigArchive::pack(archive, stage.path(), flags, &result.error);
    return result;
}
