/*
 * Ties one named Qt connection to one store file. open() registers the name if needed, has the
 * file created and then opens it with a five-second busy wait; close() keeps the registration,
 * while release() gives it up, also from the destructor.
 */
#include "StoreConnection.h"

#include "OwnerOnlyFile.h"

#include <QAtomicInt>
#include <QDebug>
#include <QSqlError>

namespace {
QAtomicInt g_serial;
}

StoreConnection::StoreConnection(const QString &baseName, const QString &defaultFile, Mode mode)
    : m_baseName(baseName)
    , m_defaultFile(defaultFile)
{
    // The counter returns its old value, so the first PerObject store with base name "x" becomes
    // "x#1".
    m_name = mode == Shared ? baseName
                            : QStringLiteral("%1#%2").arg(baseName).arg(g_serial.fetchAndAddRelaxed(1) + 1);
    m_file = defaultFile;
}

StoreConnection::~StoreConnection()
{
    release();
}

bool StoreConnection::driverAvailable()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}

bool StoreConnection::attach()
{
    if (m_db.isValid())
        return true;
    // The false keeps Qt from opening a reused connection before open() has set its file.
    if (QSqlDatabase::contains(m_name))
        m_db = QSqlDatabase::database(m_name, false);
    else
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    return m_db.isValid();
}

bool StoreConnection::open(const QString &fileName)
{
    if (!attach())
        return false;
    if (m_db.isOpen())
        return true;
    m_file = fileName.isEmpty() ? m_defaultFile : fileName;
    if (!OwnerOnlyFile::ensureExists(m_file)) {
        qDebug() << "store file cannot be created:" << m_file;
        return false;
    }
    m_db.setDatabaseName(m_file);
    // Several objects may hold the same file; wait briefly instead of failing.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open()) {
        qDebug() << "store open failed:" << m_name << m_db.lastError().text();
        return false;
    }
    return true;
}

void StoreConnection::close()
{
    if (m_db.isValid() && m_db.isOpen())
        m_db.close();
}

void StoreConnection::release()
{
    const bool registered = m_db.isValid() || QSqlDatabase::contains(m_name);
    close();
    // Drops this handle first, since removeDatabase() warns that the connection is still in use
    // while a copy refers to it.
    m_db = QSqlDatabase();
    if (registered && QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}
