#ifndef LEFTLOGLISTWIDGET_H
#define LEFTLOGLISTWIDGET_H

#include "LogDBInfo.h"
#include "LogPagePlan.h"
#include "SearchEventInfo.h"

#include <QMutex>
#include <QVector>
#include <QWidget>

class EventPagingBar;
class QModelIndex;
class QTableWidget;

// The event-processing window's system-log list: a search counts the records
// it finds and reads the page shown, fifty records, from the store; Export
// All streams them from the store.
class LeftLogListWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = LogPagePlan::kPageSize;

    explicit LeftLogListWidget(QWidget *parent = nullptr);

    void searchLogs(const SearchEventInfo &condition);
    void clearLogs();
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    int total() const { return m_total; }
    QString pageLabelText() const;
    QTableWidget *table() const { return m_table; }
    void showPage(int page);
    void exportPage(const QString &fileName);
    void exportAll(const QString &fileName);

public slots:
    void onClickedFavorateItem(int row, bool checked);
    void onSlotTablePressed(const QModelIndex &index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void insertLogRow(int row, const LogDBInfo *record);
    void updatePagingTexts();
    void onClickedExportThisPage(bool all);
    QStringList sheetRow(int number, const LogDBInfo &record) const;

    QTableWidget *m_table = nullptr;
    EventPagingBar *m_bar = nullptr;
    QVector<LogDBInfo> m_page; // the rows shown, newest first
    mutable QMutex m_mutex;
    SearchEventInfo m_condition;
    LogDBInfo m_filter;
    int m_upToId = 0; // the newest record when searched: later ones join the next search
    int m_total = 0;
    LogPagePlan::Shown m_shown;
    int m_pageCount = 0;
    int m_currentPage = 1;
};

#endif
