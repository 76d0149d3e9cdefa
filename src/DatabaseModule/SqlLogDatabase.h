#ifndef SQLLOGDATABASE_H
#define SQLLOGDATABASE_H

#include "LogDBInfo.h"
#include "PlaybackDBInfo.h"
#include "SearchHistoryQueue.h"
#include "StoreConnection.h"
#include "UserDBInfo.h"

#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>

// The store of "db_log.db": operation log, users and roles, channel rights,
// record marks, downloads, kept clips and saved alarm searches.
// Process-wide; GUI thread only.
class SqlLogDatabase
{
public:
    static SqlLogDatabase *instance();
    static void release();

    bool open(const QString &fileName = QString());
    bool isOpen() const { return m_conn.isOpen(); }
    bool createTables();
    // Highest id of one of the store's tables, 0 when none.
    int getLastId(const QString &table);

    // Operation log.
    bool addLog(LogDBInfo &log);
    bool addLog(LogDBInfo *log) { return log && addLog(*log); }
    int queryLogs(const LogDBInfo &filter, LogDBInfo **out, int *count);
    // A search of the log pages through its rows newest first (time, then
    // id) without reading them all: the filter's type and time range, ids up
    // to upToId only (0: any), so the pages keep their rows while new entries
    // come in.
    struct LogPlace // a row's place in that order, by its id: the store reads
    {               // the row's time itself, never cut as a record's copy may be
        int id = 0;
    };
    struct LogStretch
    {
        bool fromOldest = false; // read from the oldest end, going back
        LogPlace after;          // when its id is 1 or more: only rows past it in the reading direction
                                 // (none when that row is gone)
        int offset = 0;          // rows skipped first
        int limit = -1;          // -1: every row
    };
    // -1 on failure.
    int countLogs(const LogDBInfo &filter, int upToId);
    // Hands the stretch's rows to take one at a time, in the reading
    // direction; false when the store cannot be read or take returns false.
    bool readLogs(const LogDBInfo &filter, int upToId, const LogStretch &stretch,
                  const std::function<bool(const LogDBInfo &)> &take);
    bool updateLogFavorite(const LogDBInfo &log);
    bool deleteChanRight(const ChanRightDBInfo &filter);
    // Empties every record table; users and roles stay (configuration import).
    void clearRecordTables();

    // Roles.
    bool addRole(RoleDBInfo &role);
    bool addRole(RoleDBInfo *role) { return role && addRole(*role); }
    bool isRoleExist(const RoleDBInfo &role);
    bool hasRoleName(const QString &name);
    int queryRoles(const RoleDBInfo &filter, RoleDBInfo **out, int *count);
    bool freeRoles(RoleDBInfo *array, int count);
    bool updateRole(const RoleDBInfo &role);
    bool deleteRole(const RoleDBInfo &filter);

    // Users. Passwords are kept as salted hashes (UserPasswordHash): adds and
    // updates hash a value that is not hashed yet, and an update with an empty
    // password keeps the stored one. Queries never hand back an old plain
    // value: such a record comes back with an empty password.
    bool addUser(UserDBInfo &user);
    bool addUser(UserDBInfo *user) { return user && addUser(*user); }
    bool isUserExist(const UserDBInfo &user);
    bool hasUserName(const QString &name);
    int queryUsers(const UserDBInfo &filter, UserDBInfo **out, int *count);
    bool freeUsers(UserDBInfo *array, int count);
    bool updateUser(UserDBInfo &user);
    bool updateUserRightByRole(int right, int roleId);
    bool deleteUser(const UserDBInfo &filter);
    // Login: tries every user of that name; an old plain value that matches is
    // re-hashed at once. On success *user holds the matching row.
    bool verifyLogin(const QString &name, const QString &password, UserDBInfo *user = nullptr);
    // Checks the password of one user (lock screen).
    bool verifyPassword(int userId, const QString &password);

    // Record marks.
    bool addMark(MarkDBInfo &mark);
    bool isMarkExist(const MarkDBInfo &mark);
    bool deleteMark(const MarkDBInfo &filter);
    int queryMarks(const MarkDBInfo &filter, MarkDBInfo **out, int *count);

    // Downloads.
    bool addDownload(DownloadDBInfo &download);
    bool isDownloadExist(const DownloadDBInfo &download);
    bool deleteDownload(const DownloadDBInfo &filter);
    int queryDownloads(const DownloadDBInfo &filter, DownloadDBInfo **out, int *count);

    // Kept clips.
    int queryKeeps(const KeepDBInfo &filter, KeepDBInfo **out, int *count);
    bool deleteKeep(const KeepDBInfo &filter);

    // Saved alarm searches.
    bool addSearchLog(SearchLogDBInfo &search);
    bool addSearchLog(const SearchLogDBInfo &search) { SearchLogDBInfo c = search; return addSearchLog(c); }
    bool isSearchLogExist(const SearchLogDBInfo &search);
    // The rows of one search, each as addSearchLog takes it, in order and in
    // one transaction; the number inserted, with their ids. Beside another
    // writer the store is waited for only briefly: 0 and every id 0 when it
    // refused (or searches kept before took the turn), and the rows are kept
    // and written, in order, at later turns once it frees (the search
    // history's queue).
    int addSearchLogs(QVector<SearchLogDBInfo> &searches);
    const SearchHistoryQueue &searchHistoryQueue() const { return m_searchHistory; }
    SearchHistoryQueue &searchHistoryQueue() { return m_searchHistory; }
    // A turn of the search history's queue (its timer's).
    bool retrySearchLogs() { return m_searchHistory.retry(); }
    // Both also give up the rows kept for a later write that they cover (an
    // entry's duplicates, the filter's rows, every row), which would bring
    // the deleted entries back; false, nothing given up, when the store
    // refused.
    bool deleteSearchLog(const SearchLogDBInfo &filter);
    bool clearSearchLogs();
    int querySearchLogs(const SearchLogDBInfo &filter, SearchLogDBInfo **out, int *count);

    // Releases an array delivered by a query of this store.
    bool freeBuffer(LogDBInfo *array, int count);
    bool freeBuffer(MarkDBInfo *array, int count);
    bool freeBuffer(DownloadDBInfo *array, int count);
    bool freeBuffer(KeepDBInfo *array, int count);
    bool freeBuffer(SearchLogDBInfo *array, int count);

private:
    SqlLogDatabase();
    ~SqlLogDatabase();
    SqlLogDatabase(const SqlLogDatabase &) = delete;
    SqlLogDatabase &operator=(const SqlLogDatabase &) = delete;

    bool insert(const QString &sql, const QVariantList &values, const QString &table, int *id,
                const char *context);
    bool exists(const QString &sql, const QVariantList &values, const char *context);
    bool storePassword(int userId, const QByteArray &hash);
    bool writeSearchLogs(QVector<SearchLogDBInfo> &searches, int waitMs);

    static SqlLogDatabase *s_instance;
    StoreConnection m_conn;
    SearchHistoryQueue m_searchHistory;
};

#endif
