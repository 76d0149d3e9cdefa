/*
 * Reads and writes the account for discovered devices in the installation's settings, opening them
 * anew for each call. The password passes through SecretSeal both ways.
 */
#include "DiscoveryAccount.h"

#include "GlobalDataCenter.h"
#include "SecretSeal.h"

#include <QSettings>

QString DiscoveryAccount::user()
{
    const auto config = GlobalDataCenter::instance()->openConfig();
    const QString u = config->value(QLatin1String(userKey())).toString();
    return u.isEmpty() ? QStringLiteral("admin") : u;
}

QString DiscoveryAccount::password()
{
    const auto config = GlobalDataCenter::instance()->openConfig();
    const QString stored = config->value(QLatin1String(passwordKey())).toString();
    bool ok = false;
    const QString plain = SecretSeal::open(stored, &ok);
    return ok ? plain : QString();
}

bool DiscoveryAccount::store(const QString &user, const QString &password)
{
    // Sealing comes first, so a failure leaves the old user and password together.
    bool ok = false;
    const QString sealed = SecretSeal::seal(password, &ok);
    if (!ok)
        return false;
    const auto config = GlobalDataCenter::instance()->openConfig();
    config->setValue(QLatin1String(userKey()), user);
    config->setValue(QLatin1String(passwordKey()), sealed);
    // Written out now, so that status() reports a failed write to the caller.
    config->sync();
    return config->status() == QSettings::NoError;
}
