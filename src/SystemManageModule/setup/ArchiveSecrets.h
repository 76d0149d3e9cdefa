#ifndef ARCHIVESECRETS_H
#define ARCHIVESECRETS_H

#include <QString>

// Device and decoder-node passwords of a staged device store. At home they
// are sealed with the installation key, which no other machine has; in an
// archive they travel sealed under a key derived from the operator's
// passphrase, as "$sp1$<salt>$<sealed value>". Without a passphrase they are
// left out. The passphrase is never stored or logged.
class ArchiveSecrets
{
public:
    static QString tag() { return QStringLiteral("$sp1$"); }

    // Export: re-seals every password of the staged file under passphrase, or
    // empties them when passphrase is empty (*leftOut counts those).
    static bool sealForArchive(const QString &deviceStore, const QString &passphrase, int *leftOut);

    // True when the staged file carries passwords sealed under a passphrase.
    static bool hasArchiveSeals(const QString &deviceStore);

    // Import: opens the archive's passwords with passphrase and seals them
    // with this installation's key; an empty passphrase empties them
    // (*leftOut counts those). *wrongPassphrase is set when one does not
    // open; *refused when the values are not sealed as an export seals them
    // (one salt for all) or more than maxSealed are. The file is then left
    // unchanged. The key is derived once.
    static bool openFromArchive(const QString &deviceStore, const QString &passphrase, int *leftOut,
                                bool *wrongPassphrase, int maxSealed, bool *refused = nullptr);
};

#endif
