#ifndef CONFIGARCHIVE_H
#define CONFIGARCHIVE_H

#include <QCoreApplication>
#include <QString>

#include <functional>

// The configuration archive on disk: a zip file holding "config" (the magic
// and the kind flags, 8 bytes big-endian) and one store file per kind under
// its bare name.
//
// Reading takes the entries one by one into a folder of the caller's: only
// the names the flag word calls for, each once, plain deflated or stored
// files, no folders, links, special or encrypted entries. The entry count
// and the sizes the archive declares are bounded before anything is
// inflated, free space is checked for them, and no entry is inflated beyond
// its declared size. Writing goes
// to a private file beside the target that is renamed into place when
// complete, so a failure leaves no archive behind.
class ConfigArchive
{
    Q_DECLARE_TR_FUNCTIONS(ConfigArchive)
public:
    static constexpr quint32 Magic = 0xE1E2E3E5u;
    static constexpr quint32 OldMagic = 0xE1E2E3E4u;
    static QString headerName() { return QStringLiteral("config"); }

    struct Limits
    {
        int maxEntries = 9;
        qint64 maxEntryBytes = qint64(2) << 30;
        qint64 maxTotalBytes = qint64(4) << 30;
        // Passwords sealed under the archive's passphrase.
        int maxSealedSecrets = 10000;
        // The bound on the total from "[archive] maxbytes" of config.ini in
        // the working directory, when set; each entry then has the same bound.
        static Limits fromSettings();
    };

    static QByteArray header(quint32 flags);
    enum HeaderState { Current, Old, Invalid };
    static HeaderState readHeader(const QByteArray &bytes, quint32 *flags);

    // Takes every entry of archive into folder (which should be empty and
    // private). False with a message for the operator when the archive is
    // refused; folder may then hold part of the entries.
    // progress is told the bytes unpacked of the declared total (from the
    // calling thread); false cancels, with the message cancelledText().
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    static bool unpack(const QString &archive, const QString &folder, const Limits &limits, quint32 *flags,
                       QString *error, const Progress &progress = Progress());
    static QString cancelledText() { return tr("The import was cancelled."); }

    // Zips folder's "config" and the entries of flags into archive, owner-only.
    static bool pack(const QString &archive, const QString &folder, quint32 flags, QString *error);
};

#endif
