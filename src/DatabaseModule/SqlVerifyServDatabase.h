#ifndef SQLVERIFYSERVDATABASE_H
#define SQLVERIFYSERVDATABASE_H

#include "StoreBatch.h"
#include "StoreConnection.h"
#include "VerifyServerInfo.h"

#include <QString>

// The store of "db_faceserver.db": face-verification servers and the camera
// channels bound to them. Server passwords are kept sealed (SecretSeal) and
// handed back plain. Process-wide; GUI thread only.
class SqlVerifyServDatabase
{
public:
    static SqlVerifyServDatabase *instance();
    // Closes and forgets the instance (shutdown and tests).
    static void release();

    bool open(const QString &fileName = QString());
    bool isOpen() const { return m_conn.isOpen(); }
    bool createTables();

    // Another server (other id) with the same address and port, or the same name.
    bool isVerifyServerExist(const VerifyServerInfo &server);
    bool addVerifyServer(VerifyServerInfo &server);
    bool modifyVerifyServer(const VerifyServerInfo &server);
    bool deleteVerifyServer(const VerifyServerInfo &filter);
    int queryVerifyServers(const VerifyServerInfo &filter, VerifyServerInfo **out, int *count);
    bool getVerifyServerById(VerifyServerInfo *server, int id);
    bool freeVerifyServers(VerifyServerInfo *array, int count);

    bool isVerifyChannelExist(const VerifyChannelInfo &channel);
    bool addVerifyChannel(VerifyChannelInfo &channel);
    bool modifyVerifyChannel(const VerifyChannelInfo &channel);
    bool deleteVerifyChannel(const VerifyChannelInfo &filter);
    int queryVerifyChannels(const VerifyChannelInfo &filter, VerifyChannelInfo **out, int *count);
    bool freeVerifyChannels(VerifyChannelInfo *array, int count);

    // The libraryid column: the 132-byte library records back to back.
    static QByteArray librariesToBlob(const QList<VerifyLibraryInfo> &libraries);
    static QList<VerifyLibraryInfo> librariesFromBlob(const QByteArray &blob);

    // Many bindings written to the disk at once (see StoreBatch).
    StoreBatch &batch() { return m_batch; }

private:
    SqlVerifyServDatabase();
    ~SqlVerifyServDatabase();
    SqlVerifyServDatabase(const SqlVerifyServDatabase &) = delete;
    SqlVerifyServDatabase &operator=(const SqlVerifyServDatabase &) = delete;

    static SqlVerifyServDatabase *s_instance;
    StoreConnection m_conn;
    StoreBatch m_batch{m_conn.db()};
};

#endif
