#pragma once

#include "ISlaveStore.h"
#include "StoreConnection.h"

#include <QString>

// The file "db_substation.db" (connection "SLAVE"). Passwords are sealed at
// rest; a row whose sealed password does not open is loaded with an empty
// one, so the operator types it again. GUI thread only.
class SqlSlaveStore : public ISlaveStore
{
public:
    explicit SqlSlaveStore(const QString &fileName = QStringLiteral("db_substation.db"));

    bool isOpen() const { return m_conn.isOpen(); }
    QString fileName() const { return m_conn.fileName(); }

    bool load(Contents &out) override;
    bool write(int replacedId, const SlaveDBInfo &slave, const QList<SlaveLinkDBInfo> &links,
               const QList<SlaveUserDBInfo> &users) override;
    bool remove(int id) override;
    bool removeLinks(const QList<int> &channelKeys) override;

private:
    bool open();
    bool deleteRows(int id);

    StoreConnection m_conn;
    QString m_file;
};
