#include "StoreFileCheck.h"

#include "StoreCatalogue.h"
#include "StoreSchema.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

QString checkConnectionName()
{
    static QAtomicInt serial;
    return QStringLiteral("store_file_check_%1").arg(serial.fetchAndAddRelaxed(1));
}

// Beyond this size only the header and the schema are looked at: a full
// check of a large alarm store would hold up every start.
const qint64 kFullCheckBytes = 32 * 1024 * 1024;

quint32 bigEndian(const QByteArray &b, int at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(b.at(at + i));
    return v;
}

// The file header: the magic text, and a file at least as long as the page
// count it states (when that count is marked valid), which a cut copy is not.
bool headerSound(const QByteArray &header, qint64 fileSize, bool journalLeft)
{
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    quint32 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return false;
    const quint32 pages = bigEndian(header, 28, 4);
    const bool countValid = bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    // A crash's journal may still have to restore the file's length.
    if (journalLeft || !countValid || pages == 0)
        return true;
    return fileSize >= qint64(pageSize) * qint64(pages);
}

// The columns of every table db holds, by table name.
QHash<QString, QStringList> tableColumns(QSqlDatabase &db)
{
    QHash<QString, QStringList> tables;
    QSqlQuery names(db);
    if (!names.exec(QStringLiteral("select name from sqlite_master where type='table'")))
        return tables;
    while (names.next()) {
        const QString table = names.value(0).toString();
        QSqlQuery columns(db);
        columns.prepare(QStringLiteral("select name from pragma_table_info(?)"));
        columns.addBindValue(table);
        QStringList list;
        if (columns.exec()) {
            while (columns.next())
                list << columns.value(0).toString().toLower();
        }
        tables.insert(table.toLower(), list);
    }
    return tables;
}

// The tables and columns the client creates for storeFile, made once in memory.
QHash<QString, QStringList> schemaOf(const QString &storeFile)
{
    const std::vector<const char *> &statements = StoreCatalogue::statements(QFile::encodeName(storeFile).constData());
    if (statements.empty())
        return {};
    const QString name = checkConnectionName();
    QHash<QString, QStringList> tables;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open() && StoreSchema::create(db, statements, "StoreFileCheck::schemaOf"))
            tables = tableColumns(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return tables;
}

// Opens read-only, so that looking never changes the file; but a journal left
// by a crash must be rolled back first, which only a writer may do.
StoreFileCheck::State openCheck(const QString &path, bool journalLeft, bool full, const QString &storeFile)
{
    const QString name = checkConnectionName();
    StoreFileCheck::State state = StoreFileCheck::Damaged;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!journalLeft)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            // "ok" as the one row when the file is sound; error rows or a
            // failed statement ("file is not a database") otherwise.
            if (full) {
                if (q.exec(QStringLiteral("pragma quick_check")) && q.next()
                    && q.value(0).toString() == QLatin1String("ok") && !q.next())
                    state = StoreFileCheck::Sound;
            } else if (q.exec(QStringLiteral("select count(*) from sqlite_master")) && q.next()) {
                state = StoreFileCheck::Sound;
            }
            if (state == StoreFileCheck::Sound && !StoreFileCheck::columnsMatch(db, storeFile))
                state = StoreFileCheck::Damaged;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return state;
}

} // namespace

StoreFileCheck::State StoreFileCheck::check(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink())
        return Missing;
    if (!fi.isFile() || !fi.isReadable())
        return Damaged;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Damaged;
    const qint64 size = f.size();
    if (size == 0)
        return Damaged; // a store the client made always holds its tables
    const bool journalLeft = QFileInfo::exists(path + QStringLiteral("-journal"))
                             || QFileInfo::exists(path + QStringLiteral("-wal"));
    const bool header = headerSound(f.read(100), size, journalLeft);
    f.close();
    if (!header)
        return Damaged;
    return openCheck(path, journalLeft, size <= kFullCheckBytes, fi.fileName());
}

bool StoreFileCheck::columnsMatch(QSqlDatabase &db, const QString &storeFile)
{
    const QHash<QString, QStringList> expected = schemaOf(storeFile);
    const QHash<QString, QStringList> found = tableColumns(db);
    for (auto table = expected.constBegin(); table != expected.constEnd(); ++table) {
        if (!found.contains(table.key()))
            continue; // made when the store opens
        for (const QString &column : table.value()) {
            if (!found.value(table.key()).contains(column))
                return false;
        }
    }
    return true;
}

QString StoreFileCheck::moveAside(const QString &path, const QDateTime &now)
{
    const QString base = path + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
        if (n > 1000)
            return QString();
        target = base + QStringLiteral("-%1").arg(n);
    }
    return QFile::rename(path, target) ? target : QString();
}
