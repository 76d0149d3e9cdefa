#ifndef CONFIGEXPORT_H
#define CONFIGEXPORT_H

#include <QCoreApplication>
#include <QString>

// Writes a configuration archive of the chosen kinds from the stores of the
// data folder: a consistent snapshot of each store in a fresh private
// staging folder, the passwords re-sealed under the passphrase (or left
// out), then the archive renamed into place. A failure leaves no archive.
class ConfigExport
{
    Q_DECLARE_TR_FUNCTIONS(ConfigExport)
public:
    struct Result
    {
        bool ok = false;
        int passwordsLeftOut = 0;
        QString error;
    };

    static Result run(const QString &dataFolder, const QString &archive, quint32 flags, const QString &passphrase);
};

#endif
