#ifndef SQLCOMPAREDATABASE_H
#define SQLCOMPAREDATABASE_H

#include "FaceTargetInfo.h"
#include "StoreBatch.h"
#include "StoreConnection.h"

#include <QString>

#include <memory>

class QSqlQuery;

// The store of "db_incompare.db": comparison targets seen in face results,
// looked up by target id to complete later results. Process-wide; GUI thread.
class SqlCompareDatabase
{
public:
    static SqlCompareDatabase *instance();
    static void release();

    bool open(const QString &fileName = QString());
    bool isOpen() const { return m_conn.isOpen(); }
    bool createTables();

    bool addCompareTarget(const FaceTargetInfo &target);
    // Rewrites every row of the record's target id.
    bool updateCompareTarget(const FaceTargetInfo &target);
    // Rows of that target id; every row for a null or empty id.
    int queryCompareTargets(const QString &targetId, FaceTargetInfo **out, int *count);
    int queryCompareTargets(const char *targetId, FaceTargetInfo **out, int *count);
    int queryCompareTargets(const FaceTargetInfo &filter, FaceTargetInfo **out, int *count);
    bool freeCompareTargets(FaceTargetInfo *array, int count);
    // The first stored row of that target id (the one queryCompareTargets
    // lists first), read alone; false when there is none or the id is empty.
    bool firstCompareTarget(const QString &targetId, FaceTargetInfo *out);
    // The same among the rows that have a name: a row stored from a hit
    // that came without one names nobody.
    bool firstNamedCompareTarget(const QString &targetId, FaceTargetInfo *out);

    // A burst of results written to the disk at once (see StoreBatch).
    StoreBatch &batch() { return m_batch; }

private:
    SqlCompareDatabase();
    ~SqlCompareDatabase();
    SqlCompareDatabase(const SqlCompareDatabase &) = delete;
    SqlCompareDatabase &operator=(const SqlCompareDatabase &) = delete;

    // The statement kept in 'query', prepared on first use; null when the
    // store is closed or the statement does not prepare.
    QSqlQuery *kept(std::unique_ptr<QSqlQuery> &query, const QString &sql, const char *context);

    static SqlCompareDatabase *s_instance;
    StoreConnection m_conn;
    StoreBatch m_batch{m_conn.db()};
    // Each hit of a face result runs both: prepared once, not per hit.
    std::unique_ptr<QSqlQuery> m_insertTarget;
    std::unique_ptr<QSqlQuery> m_firstTarget;
    std::unique_ptr<QSqlQuery> m_firstNamedTarget;
    bool first(std::unique_ptr<QSqlQuery> &query, const QString &sql, const QString &targetId, FaceTargetInfo *out);
};

#endif
