/*
 * Packs staged store files into a zip and unpacks such a zip under strict bounds. unpack() goes
 * over the archive twice: first the directory alone, for names, kinds and declared sizes, then the
 * data, inflated entry by entry through copyEntry(). The flag word is read from the unpacked
 * header afterwards and must call for exactly the entries found. pack() builds the reverse under a
 * temporary name. Failures go through setError(), so each step can return its message and false in
 * one statement.
 */
#include "ConfigArchive.h"

#include "ConfigKinds.h"
#include "OwnerOnlyFile.h"
#include "StreamCopy.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSettings>
#include <QStorageInfo>

#include <cstdio>
#include <limits>

namespace {

// Room left for the stores' own growth when the staged files are counted.
const qint64 kSpareBytes = qint64(16) << 20;

// Unix file type bits of a zip entry made on a Unix system; 0 when none.
quint32 unixType(const QuaZipFileInfo64 &info)
{
    // The upper 16 bits hold the Unix mode: 0100644 gives 0100000, a regular file, and a symbolic
    // link gives 0120000.
    return (info.externalAttr >> 16) & 0170000u;
}

bool isPlainEntry(const QuaZipFileInfo64 &info)
{
    // Type 0 is accepted as well as a regular file, since archives made on other systems carry no
    // Unix mode.
    const quint32 type = unixType(info);
    const bool encrypted = info.flags & 1u;
    const bool knownMethod = info.method == 0 || info.method == Z_DEFLATED;
    return !encrypted && knownMethod && (type == 0 || type == 0100000u) && !info.isSymbolicLink()
           && !(info.externalAttr & 0x10u); // the DOS folder bit
}

bool setError(QString *error, const QString &text)
{
    // Callers may pass no error pointer; the return value alone then tells of the failure.
    if (error)
        *error = text;
    return false;
}

// Inflates exactly the declared size; an entry holding more or less is refused.
bool copyEntry(QuaZipFile &in, const QString &target, qint64 declared, qint64 *total, qint64 totalBound,
               QString *error, const ConfigArchive::Progress &progress)
{
    // The empty file is made through OwnerOnlyFile before QFile opens it, so that QFile does not
    // create it with default permissions.
    if (!OwnerOnlyFile::createWith(target, QByteArray()))
        return setError(error, ConfigArchive::tr("The archive could not be unpacked!"));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return setError(error, ConfigArchive::tr("The archive could not be unpacked!"));
    // Counted while inflating: the sizes an archive declares may lie.
    qint64 size = 0;
    // Fixed before the copy starts, so progress runs on across entries: with 100 bytes done
    // earlier and 50 copied now, 150 is reported.
    const qint64 before = *total;
    // The copy stops at the smaller of the entry's declared size and what is left of the total:
    // 500 declared with 900 of 1200 used allows 300.
    const StreamCopy::Result result =
        StreamCopy::copy(in, out, qMin(declared, totalBound - *total), &size, [&](qint64 copied) {
            return !progress || progress(before + copied, totalBound);
        });
    *total += size;
    if (result == StreamCopy::TooLarge)
        return setError(error, ConfigArchive::tr("The archive is larger than allowed!"));
    if (result == StreamCopy::ReadFailed)
        return setError(error, ConfigArchive::tr("invalid config file!"));
    if (result == StreamCopy::Cancelled)
        return setError(error, ConfigArchive::cancelledText());
    // Buffered bytes may reach the disk only at flush(), so a full disk can first show here.
    if (result != StreamCopy::Done || !out.flush())
        return setError(error, ConfigArchive::tr("The archive could not be unpacked!"));
    // An entry that ends early still copies without an error; only this comparison finds it.
    if (size != declared)
        return setError(error, ConfigArchive::tr("invalid config file!"));
    return true;
}

bool addFile(QuaZip &zip, const QString &name, const QString &source)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QuaZipFile out(&zip);
    QuaZipNewInfo info(name, source);
    // Records owner read and write in the entry, whatever mode the staged file has.
    info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED))
        return false;
    if (StreamCopy::copy(in, out, std::numeric_limits<qint64>::max()) != StreamCopy::Done)
        return false;
    // Closing finishes the entry but returns nothing, so the error has to be asked for afterwards.
    out.close();
    return out.getZipError() == ZIP_OK;
}

} // namespace

ConfigArchive::Limits ConfigArchive::Limits::fromSettings()
{
    Limits limits;
    bool ok = false;
    const qint64 bound =
        QSettings(QStringLiteral("config.ini"), QSettings::IniFormat).value(QStringLiteral("archive/maxbytes")).toLongLong(&ok);
    // A missing, non-numeric, zero or negative value keeps the built-in bounds.
    if (ok && bound > 0) {
        limits.maxTotalBytes = bound;
        limits.maxEntryBytes = bound;
    }
    return limits;
}

QByteArray ConfigArchive::header(quint32 flags)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_4); // version 15
    out.setByteOrder(QDataStream::BigEndian);
    // Only the low 8 bits of the flags travel: flags 5 give the bytes E1 E2 E3 E5 00 00 00 05.
    out << qint32(Magic) << qint32(flags & 0xFFu);
    return bytes;
}

ConfigArchive::HeaderState ConfigArchive::readHeader(const QByteArray &bytes, quint32 *flags)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_4);
    in.setByteOrder(QDataStream::BigEndian);
    qint32 magic = 0;
    qint32 word = 0;
    in >> magic;
    // Tested before the length, so an old header of another size still gets its own answer. Fewer
    // than four bytes leave magic at 0, which ends as Invalid.
    if (quint32(magic) == OldMagic)
        return Old;
    if (quint32(magic) != Magic || bytes.size() != 8)
        return Invalid;
    in >> word;
    if (flags)
        *flags = quint32(word) & 0xFFu;
    return Current;
}

bool ConfigArchive::unpack(const QString &archive, const QString &folder, const Limits &limits, quint32 *flags,
                           QString *error, const Progress &progress)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return setError(error, tr("invalid config file!"));
    // The count from the archive's end record: a long directory is never read.
    const int count = zip.getEntriesCount();
    if (count <= 0)
        return setError(error, tr("invalid config file!"));
    if (count > limits.maxEntries)
        return setError(error, tr("The archive holds more entries than allowed!"));
    const QList<QuaZipFileInfo64> infos = zip.getFileInfoList64();
    // The list comes from the directory itself, so its length is tested again and not taken from
    // the end record's count.
    if (infos.isEmpty() || infos.size() > limits.maxEntries)
        return setError(error, tr("invalid config file!"));

    // Names, kinds and declared sizes first, so that nothing is inflated
    // from a refused archive.
    QHash<QString, qint64> declared;
    qint64 total = 0;
    for (const QuaZipFileInfo64 &info : infos) {
        const QString &name = info.name;
        const bool known = name == headerName() || ConfigKinds::kindOfEntry(name) >= 0;
        // A name must be the header's or one ConfigKinds knows, because it becomes the file name
        // below folder. A repeated name is refused, as declared keeps one size per name.
        if (!known || declared.contains(name) || !isPlainEntry(info))
            return setError(error, tr("invalid config file!"));
        const quint64 size = info.uncompressedSize;
        const quint64 bound = quint64(name == headerName() ? 8 : limits.maxEntryBytes);
        // Comparing with the room left avoids an overflowing sum: with a 4 GiB bound and 3 GiB
        // counted, 1.5 GiB is refused. The size stays unsigned until it has passed, so a huge
        // value cannot turn negative.
        if (size > bound || size > quint64(limits.maxTotalBytes - total))
            return setError(error, tr("The archive is larger than allowed!"));
        total += qint64(size);
        declared.insert(name, qint64(size));
    }
    if (!declared.contains(headerName()))
        return setError(error, tr("invalid config file!"));
    QStorageInfo volume(folder);
    // 100 MiB declared needs 116 MiB free. When the volume cannot be determined the test is
    // skipped, and a full disk shows up as a failed copy.
    if (volume.isValid() && volume.bytesAvailable() < total + kSpareBytes)
        return setError(error, tr("There is not enough free disk space to unpack the archive!"));

    qint64 written = 0;
    // goToNextFile() returns false both after the last entry and on an error; the zip error tested
    // after the loop tells the two apart.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile in(&zip);
        if (!in.open(QIODevice::ReadOnly))
            return setError(error, tr("invalid config file!"));
        const QString name = zip.getCurrentFileName();
        // Never more than the entry said it holds.
        if (progress && !progress(written, total))
            return setError(error, cancelledText());
        if (!copyEntry(in, QDir(folder).filePath(name), declared.value(name), &written, total, error, progress))
            return false;
        // The checksum of a fully read entry is compared on closing, so its error can only be
        // asked for after this call.
        in.close();
        if (in.getZipError() != UNZ_OK)
            return setError(error, tr("invalid config file!")); // a bad checksum
    }
    if (zip.getZipError() != UNZ_OK)
        return setError(error, tr("invalid config file!"));

    // The header entry may stand anywhere in the zip, so it is read from the folder once
    // everything is unpacked.
    const QByteArray head = OwnerOnlyFile::read(QDir(folder).filePath(headerName()), 8);
    quint32 word = 0;
    switch (readHeader(head, &word)) {
    case Old:
        return setError(error, tr("This version don't support old version config file!"));
    case Invalid:
        return setError(error, tr("invalid config file!"));
    case Current:
        break;
    }
    // The entries are exactly those of the flag word.
    QStringList expected = ConfigKinds::entriesOf(word);
    expected << headerName();
    const QList<QString> names = declared.keys();
    // Compared as sets because the order in the zip is free. A missing entry and an extra one both
    // fail: a word calling for two entries needs exactly three names, "config" included.
    if (QSet<QString>(names.begin(), names.end()) != QSet<QString>(expected.begin(), expected.end()))
        return setError(error, tr("The archive's contents do not match its header!"));
    // Set on success only; after a refusal the caller's value is untouched.
    if (flags)
        *flags = word;
    return true;
}

bool ConfigArchive::pack(const QString &archive, const QString &folder, quint32 flags, QString *error)
{
    const QString part = archive + QStringLiteral(".part");
    // Clears what an interrupted run may have left under this name.
    QFile::remove(part);
    if (!OwnerOnlyFile::createWith(part, QByteArray()))
        return setError(error, tr("The archive could not be written!"));
    bool ok = true;
    {
        // The block ends the QuaZip object's life before the file is renamed or removed.
        QuaZip zip(part);
        ok = zip.open(QuaZip::mdCreate);
        QStringList names{headerName()};
        names << ConfigKinds::entriesOf(flags);
        for (const QString &name : names) {
            if (ok)
                ok = addFile(zip, name, QDir(folder).filePath(name));
        }
        zip.close();
        // Closing writes the zip's directory, without which the file cannot be read, so an error
        // here must also stop the rename.
        ok = ok && zip.getZipError() == ZIP_OK;
    }
    // On POSIX systems std::rename() replaces an existing archive in one step, whereas
    // QFile::rename() refuses when the target exists.
    ok = ok && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(archive).constData()) == 0;
    if (!ok) {
        QFile::remove(part);
        return setError(error, tr("The archive could not be written!"));
    }
    return true;
}
