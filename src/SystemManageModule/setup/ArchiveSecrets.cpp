#include "ArchiveSecrets.h"

#include "SecretSeal.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreConnection.h"

#include <QHash>
#include <QSqlQuery>

#include <functional>

namespace {

struct SecretColumn
{
    const char *table;
    const char *column;
};

// Fixed names only: nothing from outside reaches the SQL text.
const SecretColumn kColumns[] = {{"DeviceTable", "passwd"}, {"NvdNodeTable", "pass"}};

using Rewrite = std::function<bool(const QString &stored, QString *replacement)>;

bool tableExists(QSqlDatabase &db, const char *table)
{
    QSqlQuery q(db);
    return SqlStatement::exec(q, QStringLiteral("select 1 from sqlite_master where type='table' and name=?"),
                              {QString::fromLatin1(table)}, "ArchiveSecrets::tableExists")
           && q.next();
}

// Rewrites every non-empty secret in one transaction; all or nothing.
bool rewriteAll(const QString &file, const Rewrite &rewrite)
{
    StoreConnection conn(QStringLiteral("archive_secrets"), file);
    if (!conn.open(file))
        return false;
    QSqlDatabase &db = conn.db();
    SqlTransaction tx(db);
    if (!tx.isActive())
        return false;
    for (const SecretColumn &c : kColumns) {
        if (!tableExists(db, c.table))
            continue;
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        QSqlQuery rows(db);
        if (!rows.exec(QStringLiteral("select rowid, %1 from %2").arg(column, table)))
            return false;
        while (rows.next()) {
            const QString stored = rows.value(1).toString();
            if (stored.isEmpty())
                continue;
            QString replacement;
            if (!rewrite(stored, &replacement))
                return false;
            if (!SqlStatement::exec(db, QStringLiteral("update %1 set %2=? where rowid=?").arg(table, column),
                                    {replacement, rows.value(0)}, "ArchiveSecrets::rewriteAll"))
                return false;
        }
    }
    return tx.commit();
}

} // namespace

bool ArchiveSecrets::sealForArchive(const QString &deviceStore, const QString &passphrase, int *leftOut)
{
    int dropped = 0;
    const QByteArray salt = SecretSeal::randomBytes(SecretSeal::SaltBytes);
    const QByteArray key = passphrase.isEmpty() ? QByteArray() : SecretSeal::deriveKey(passphrase, salt);
    if (!passphrase.isEmpty() && key.isEmpty())
        return false;
    const QString prefix = tag() + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$');
    const bool ok = rewriteAll(deviceStore, [&](const QString &stored, QString *out) {
        bool opened = false;
        const QString plain = SecretSeal::open(stored, &opened);
        if (key.isEmpty() || !opened) {
            ++dropped;
            out->clear();
            return true;
        }
        bool sealed = false;
        *out = prefix + SecretSeal::sealWith(key, plain, &sealed);
        return sealed;
    });
    if (leftOut)
        *leftOut = dropped;
    return ok;
}

bool ArchiveSecrets::hasArchiveSeals(const QString &deviceStore)
{
    bool found = false;
    // A rewrite that refuses at the first sealed value changes nothing.
    rewriteAll(deviceStore, [&](const QString &stored, QString *) {
        found = found || stored.startsWith(tag());
        return !found;
    });
    return found;
}

bool ArchiveSecrets::openFromArchive(const QString &deviceStore, const QString &passphrase, int *leftOut,
                                     bool *wrongPassphrase)
{
    int dropped = 0;
    bool wrong = false;
    QHash<QString, QByteArray> keys; // one derivation per salt
    const bool ok = rewriteAll(deviceStore, [&](const QString &stored, QString *out) {
        if (!stored.startsWith(tag())) {
            // Not from an archive: keep it only when it opens here.
            bool opened = false;
            SecretSeal::open(stored, &opened);
            if (!opened) {
                ++dropped;
                out->clear();
                return true;
            }
            *out = stored;
            return true;
        }
        if (passphrase.isEmpty()) {
            ++dropped;
            out->clear();
            return true;
        }
        const int split = stored.indexOf(QLatin1Char('$'), tag().size());
        if (split < 0) {
            wrong = true;
            return false;
        }
        const QString saltText = stored.mid(tag().size(), split - tag().size());
        if (!keys.contains(saltText))
            keys.insert(saltText, SecretSeal::deriveKey(passphrase, QByteArray::fromBase64(saltText.toLatin1())));
        bool opened = false;
        const QString plain = SecretSeal::openWith(keys.value(saltText), stored.mid(split + 1), &opened);
        if (!opened) {
            wrong = true;
            return false;
        }
        bool sealed = false;
        *out = SecretSeal::seal(plain, &sealed);
        return sealed;
    });
    if (leftOut)
        *leftOut = dropped;
    if (wrongPassphrase)
        *wrongPassphrase = wrong;
    return ok;
}
