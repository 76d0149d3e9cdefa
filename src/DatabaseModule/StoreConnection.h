#ifndef STORECONNECTION_H
#define STORECONNECTION_H

#include <QSqlDatabase>
#include <QString>

// The SQLite connection of one store object.
//
// Shared: the connection is registered under the store's fixed name and
// reused by name (the process-wide stores, which exist once).
// PerObject: the object registers a connection of its own under the store's
// name plus a unique suffix, so destroying one local store object never takes
// the connection away from another one on the same file.
//
// In both modes the connection stays registered for as long as the object
// lives; the destructor closes and removes it. The database file is created
// with mode 0600 before SQLite opens it.
class StoreConnection
{
public:
    enum Mode { Shared, PerObject };

    StoreConnection(const QString &baseName, const QString &defaultFile, Mode mode = PerObject);
    ~StoreConnection();

    StoreConnection(const StoreConnection &) = delete;
    StoreConnection &operator=(const StoreConnection &) = delete;

    // Attaches the handle (takes or adds the registration) when needed and
    // opens the file (an empty name selects the default file). An open
    // connection is left as it is. True when the connection is open afterwards.
    bool open(const QString &fileName = QString());
    void close();
    // Closes and removes the registration; a later open() registers again.
    void release();

    bool isValid() const { return m_db.isValid(); }
    bool isOpen() const { return m_db.isValid() && m_db.isOpen(); }
    QSqlDatabase &db() { return m_db; }
    const QSqlDatabase &db() const { return m_db; }
    QString connectionName() const { return m_name; }
    QString baseName() const { return m_baseName; }
    QString fileName() const { return m_file; }

    // The SQLite driver may be missing from the installation.
    static bool driverAvailable();

private:
    bool attach();

    QString m_baseName;
    QString m_defaultFile;
    QString m_name;
    QString m_file;
    QSqlDatabase m_db;
};

#endif
