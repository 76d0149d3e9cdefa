#ifndef SQLWNDSPLITDATABASE_H
#define SQLWNDSPLITDATABASE_H

#include "StoreConnection.h"
#include "WndSplit.h"

#include <QList>
#include <QString>

// The operator's custom window splits ("db_split.db"); process-wide.
class SqlWndSplitDatabase
{
public:
    static SqlWndSplitDatabase *instance();
    static void release();

    bool open(const QString &fileName = QString());
    bool createTables();

    // Replaces every stored split and cell with the given list in one
    // transaction; false (nothing changed) when any statement fails.
    bool saveWndSplits(const QList<WndSplit> &splits);

    bool addWndSplit(const QList<WndSplit> &splits);
    bool addWndSplitDetail(const WndSplit &split);
    // Rows of the filter's pid, every row when pid <= 0.
    bool deleteWndSplit(const WndSplit &filter);
    bool deleteWndSplitDetail(const WndSplitCell &filter);
    bool deleteWndSplitDetail(const WndSplit &filter);
    // Splits of the filter's pid (every split when pid <= 0), each with its
    // cells; released with freeWndSplits. *list must be null on entry.
    int queryWndSplits(const WndSplit &filter, WndSplit **list, int *count);
    int queryWndSplitDetails(const WndSplitCell &filter, WndSplitCell **list, int *count);
    bool freeWndSplits(WndSplit *list, int count);
    bool freeWndSplitDetails(WndSplitCell *list, int count);

private:
    SqlWndSplitDatabase();
    ~SqlWndSplitDatabase();

    bool insertSplits(const QList<WndSplit> &splits);
    bool insertCells(const WndSplit &split);
    bool deleteByPid(const char *table, int pid);
    QList<WndSplitCell> cellsOf(int pid, bool exact, bool *ok);

    StoreConnection m_conn;
    static SqlWndSplitDatabase *s_instance;
};

#endif
