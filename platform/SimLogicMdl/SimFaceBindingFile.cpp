/*
 * Keeps face bindings in a binary file through SimKeptFile, which supplies the data stream and the
 * steps around it. write() streams each entry as three texts, five fixed values and the library
 * ids; read() takes them back in the same order. The two methods must change together, or files
 * already written can no longer be read.
 */
#include "SimFaceBindingFile.h"

#include "SimKeptFile.h"

namespace {

const quint32 kMagic = 0x53464231;  // "SFB1"
// Bounds of a file read back: far above any site, far below a memory exhaustion.
const qint32 kMaxEntries = 100000;
const qint32 kMaxLibraries = 1000;

} // namespace

bool SimFaceBindingFile::read(const QString &file, QList<Entry> *out, QString *error)
{
    out->clear();
    SimKeptFile kept(file, kMagic, QStringLiteral("the face bindings"));
    qint32 count = 0;
    if (!kept.openToRead(kMaxEntries, &count, error))
        return false;
    QDataStream &in = kept.stream();
    bool ok = true;
    // Entries gather here first, so a file damaged halfway leaves the caller's list empty rather
    // than partly filled.
    QList<Entry> read;
    for (qint32 i = 0; ok && i < count; ++i) {
        Entry e;
        qint32 port = 0, channel = 0, sourceType = 0, libraries = -1;
        bool analysing = false;
        ok = kept.readText(&e.serverKey) && kept.readText(&e.binding.code) && kept.readText(&e.binding.address);
        in >> port >> channel >> sourceType >> analysing >> libraries;
        // The library count is checked before the loop uses it, so a damaged count cannot make the
        // loop run on.
        ok = ok && in.status() == QDataStream::Ok && libraries >= 0 && libraries <= kMaxLibraries;
        for (qint32 l = 0; ok && l < libraries; ++l) {
            QString id;
            ok = kept.readText(&id);
            e.binding.libraries << id;
        }
        ok = ok && in.status() == QDataStream::Ok;
        e.binding.port = port;
        e.binding.channel = channel;
        e.binding.sourceType = sourceType;
        e.binding.analysing = analysing;
        read << e;
    }
    if (!kept.endRead(ok, error))
        return false;
    *out = read;
    return true;
}

bool SimFaceBindingFile::write(const QString &file, const QList<Entry> &entries)
{
    SimKeptFile kept(file, kMagic, QStringLiteral("the face bindings"));
    if (!kept.openToWrite(qint32(entries.size())))
        return false;
    QDataStream &out = kept.stream();
    for (const Entry &e : entries) {
        const SimFaceBinding &b = e.binding;
        // The casts fix each number at 32 bits, the width read() expects.
        out << e.serverKey << b.code << b.address << qint32(b.port) << qint32(b.channel) << qint32(b.sourceType)
            << b.analysing << qint32(b.libraries.size());
        for (const QString &id : b.libraries)
            out << id;
    }
    return kept.commit();
}
