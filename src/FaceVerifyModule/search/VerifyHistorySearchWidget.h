// The "history" tab of the face search page: the comparisons a face server
// recorded, searched by time range and keyword ten a page; fetched pages are
// kept and shown again without asking; a row opens the detail window. Until
// the operator sets a stop time of their own, a search runs up to the moment
// it is made, so comparisons recorded since the tab was built are found.
#pragma once

#include "ComparePageCache.h"
#include "SearchWaitBox.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class FaceNoticeView;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class VerifySearchDetailWidget;

class VerifyHistorySearchWidget : public QWidget
{
    Q_OBJECT
public:
    enum { PageRecords = ComparePageCache::PageRecords, RowHeight = 82, ColumnCount = 7 };

    explicit VerifyHistorySearchWidget(QWidget *parent = nullptr);
    ~VerifyHistorySearchWidget() override;

    void setClock(SearchWait::Clock nowMs) { m_waitBox->setClock(std::move(nowMs)); }
    // How work is put off for a while (an answer's rows): a timer unless set.
    using Later = std::function<void(int ms, std::function<void()> work)>;
    void setLater(Later later) { m_later = std::move(later); }
    // The moment a search takes as its stop time while the operator has set none.
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }
    bool checkTimeRange(const QDateTime &start, const QDateTime &stop);
    void clearTable();
    void insertResultRow(const QueryAlamrResult &record);
    void updatePageLabels(int pages, int current);
    void translateLanguage();

    bool isSearching() const { return m_waitBox->isWaiting(); }
    SearchWaitBox *waitBox() const { return m_waitBox; }
    int pageCount() const { return m_pages; }
    int currentPage() const { return m_current; }
    int rowsShown() const { return m_rowsShown; }
    QDateTimeEdit *startEdit() const { return m_start; }
    QDateTimeEdit *stopEdit() const { return m_stop; }
    QLineEdit *keywordEdit() const { return m_keyword; }
    QComboBox *serverBox() const { return m_servers; }
    QTableWidget *table() const { return m_table; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *currentLabel() const { return m_currentLabel; }
    QPushButton *searchButton() const { return m_search; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }
    VerifySearchDetailWidget *detailWindow() const { return m_detail; }

signals:
    void signalToCloseWait();

public slots:
    void updateDeviceComobox();
    void onSlotSearchHistoryFunc();
    void onSlotClickedPageup(bool checked = false);
    void onSlotClickedPagedown(bool checked = false);
    void onSlotSelectRowFunc(int rowIndex);
    void onSlotTimeoutWaitFunc();
    void onSlotInsertTableRowsFunc();

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onAnswer(const FaceNoticeView &answer);
    void onSlotClickedToShowDetailInfo(const QueryAlamrResult *record, int row);

private:
    // Sends 806 for the current page under the conditions as they stand.
    void requestPage();
    // The rows of an answer, put off after it: shown, and the wait ended,
    // only when no request went out since and its page is still the one shown.
    void insertRowsOfAnswer(quint64 request, int page);
    void showCachedPage();
    void renumberRows();

    QDateTimeEdit *m_start = nullptr;
    QDateTimeEdit *m_stop = nullptr;
    QLineEdit *m_keyword = nullptr;
    QComboBox *m_servers = nullptr;
    QPushButton *m_search = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_currentLabel = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QList<QLabel *> m_captions;
    SearchWaitBox *m_waitBox = nullptr;
    VerifySearchDetailWidget *m_detail = nullptr;
    ComparePageCache m_cache;
    int m_pages = 0;
    int m_current = 1;
    int m_rowsShown = 0;
    quint64 m_requestsSent = 0;  // names the request an answer belongs to
    Later m_later;
    std::function<QDateTime()> m_now = &QDateTime::currentDateTime;
    bool m_stopFollowsSearch = true;  // until the operator sets a stop time
};
