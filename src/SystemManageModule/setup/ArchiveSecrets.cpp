/*
 * Converts the passwords in a staged device store between the installation's own seal and a seal
 * made from a passphrase. Both directions go through rewriteAll, which walks the columns in
 * kColumns and lets a callback choose the replacement for each stored value or stop the whole
 * rewrite. Export opens a value with the local key and seals it anew behind the tag and the salt.
 * Import first reads the values to check count and salt, derives one key, then opens each value
 * and seals it locally.
 */
#include "ArchiveSecrets.h"

#include "SecretSeal.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreConnection.h"

#include <QStringList>
#include <QSqlQuery>

#include <functional>

namespace {

// A table and column that hold a secret. A further pair in kColumns is picked up by both readAll
// and rewriteAll.
struct SecretColumn
{
    const char *table;
    const char *column;
};

// Fixed names only: nothing from outside reaches the SQL text.
const SecretColumn kColumns[] = {{"DeviceTable", "passwd"}, {"NvdNodeTable", "pass"}};

using Rewrite = std::function<bool(const QString &stored, QString *replacement)>;

// Lets a store without one of the tables pass: its column is skipped instead of failing the whole
// read or rewrite. A failed query also counts as no table.
bool tableExists(QSqlDatabase &db, const char *table)
{
    QSqlQuery q(db);
    return SqlStatement::exec(q, QStringLiteral("select 1 from sqlite_master where type='table' and name=?"),
                              {QString::fromLatin1(table)}, "ArchiveSecrets::tableExists")
           && q.next();
}

// Every non-empty secret of the file, read only; false when it cannot be read.
bool readAll(const QString &file, QStringList *secrets)
{
    // This connection ends with the function, before the later rewrite opens its own on the same
    // file.
    StoreConnection conn(QStringLiteral("archive_secrets_read"), file);
    if (!conn.open(file))
        return false;
    for (const SecretColumn &c : kColumns) {
        if (!tableExists(conn.db(), c.table))
            continue;
        QSqlQuery rows(conn.db());
        if (!rows.exec(QStringLiteral("select %1 from %2").arg(QString::fromLatin1(c.column), QString::fromLatin1(c.table))))
            return false;
        while (rows.next()) {
            const QString stored = rows.value(0).toString();
            if (!stored.isEmpty())
                secrets->append(stored);
        }
    }
    return true;
}

// Rewrites every non-empty secret in one transaction; all or nothing.
bool rewriteAll(const QString &file, const Rewrite &rewrite)
{
    StoreConnection conn(QStringLiteral("archive_secrets"), file);
    if (!conn.open(file))
        return false;
    QSqlDatabase &db = conn.db();
    SqlTransaction tx(db, SqlTransaction::Write); // every value is read before it is rewritten
    if (!tx.isActive())
        return false;
    for (const SecretColumn &c : kColumns) {
        if (!tableExists(db, c.table))
            continue;
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        QSqlQuery rows(db);
        // The rowid is fetched with the value so that the update below hits exactly this row, even
        // where two rows hold the same secret.
        if (!rows.exec(QStringLiteral("select rowid, %1 from %2").arg(column, table)))
            return false;
        while (rows.next()) {
            const QString stored = rows.value(1).toString();
            if (stored.isEmpty())
                continue;
            QString replacement;
            // Leaving here skips the commit, so replacements already made for earlier rows are not
            // kept.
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
    // One fresh salt for each export, shared by its values, so that the import has to derive a
    // single key.
    const QByteArray salt = SecretSeal::randomBytes(SecretSeal::SaltBytes);
    const QByteArray key = passphrase.isEmpty() ? QByteArray() : SecretSeal::deriveKey(passphrase, salt);
    // An empty key stands for "no passphrase" further down. A failed derivation must stop here, or
    // the export would empty the passwords and still report success.
    if (!passphrase.isEmpty() && key.isEmpty())
        return false;
    const QString prefix = tag() + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$');
    const bool ok = rewriteAll(deviceStore, [&](const QString &stored, QString *out) {
        bool opened = false;
        const QString plain = SecretSeal::open(stored, &opened);
        // A value that does not open with the local key is emptied and counted as well, so
        // *leftOut can be above 0 even with a passphrase.
        if (key.isEmpty() || !opened) {
            ++dropped;
            out->clear();
            return true;
        }
        bool sealed = false;
        *out = prefix + SecretSeal::sealWith(key, plain, &sealed);
        // False when sealing failed; this ends the rewrite, so a half-made value is not stored.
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
                                     bool *wrongPassphrase, int maxSealed, bool *refused)
{
    // The results are reset before the first return, so the caller never reads old values after an
    // early failure.
    if (leftOut)
        *leftOut = 0;
    if (wrongPassphrase)
        *wrongPassphrase = false;
    if (refused)
        *refused = false;
    // An export seals every password under one salt: one key for the whole
    // archive. More salts or more sealed values than a directory holds cost
    // a key derivation each and are refused before any is derived.
    QStringList secrets;
    if (!readAll(deviceStore, &secrets))
        return false;
    QString saltText;
    int sealed = 0;
    for (const QString &stored : qAsConst(secrets)) {
        if (!stored.startsWith(tag()))
            continue;
        // The salt runs from the end of the tag to the next '$', which Base64 never contains. In
        // "$sp1$QUJD$xyz" the tag takes 5 characters, the search from there finds '$' at 9, and
        // mid(5, 4) gives "QUJD". Without a second '$' the salt is empty and the archive is
        // refused.
        const int split = stored.indexOf(QLatin1Char('$'), tag().size());
        const QString salt = split < 0 ? QString() : stored.mid(tag().size(), split - tag().size());
        // The count rises before the comparison: with maxSealed 2 the third sealed value makes 3 >
        // 2 and is refused. The first salt found becomes the one the others must equal.
        if (++sealed > maxSealed || salt.isEmpty() || (!saltText.isEmpty() && salt != saltText)) {
            if (refused)
                *refused = true;
            return false;
        }
        saltText = salt;
    }
    // No key is derived when nothing is sealed or no passphrase was given; the callback below does
    // not use the key in those cases.
    const QByteArray key = sealed > 0 && !passphrase.isEmpty()
                               ? SecretSeal::deriveKey(passphrase, QByteArray::fromBase64(saltText.toLatin1()))
                               : QByteArray();

    int dropped = 0;
    bool wrong = false;
    const bool ok = rewriteAll(deviceStore, [&](const QString &stored, QString *out) {
        if (!stored.startsWith(tag())) {
            // Not from an archive: keep it only when it opens here.
            bool opened = false;
            // Only the opened flag matters here; the plain text is dropped and the stored value is
            // kept as it stands.
            SecretSeal::open(stored, &opened);
            if (!opened) {
                ++dropped;
                out->clear();
                return true;
            }
            *out = stored;
            return true;
        }
        // Without a passphrase the import still succeeds; the sealed values are emptied and
        // counted for the caller.
        if (passphrase.isEmpty()) {
            ++dropped;
            out->clear();
            return true;
        }
        bool opened = false;
        // Skips tag, salt and the second '$': in "$sp1$QUJD$xyz" that '$' is at 9, so the sealed
        // value starts at 10.
        const QString plain = SecretSeal::openWith(key, stored.mid(stored.indexOf(QLatin1Char('$'), tag().size()) + 1), &opened);
        // One value that does not open ends the whole rewrite, so no store is left with some
        // passwords converted and others not. The flag tells this apart from a database error.
        if (!opened) {
            wrong = true;
            return false;
        }
        bool resealed = false;
        *out = SecretSeal::seal(plain, &resealed);
        return resealed;
    });
    if (leftOut)
        *leftOut = dropped;
    if (wrongPassphrase)
        *wrongPassphrase = wrong;
    return ok;
}
