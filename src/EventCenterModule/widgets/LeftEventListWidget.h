#ifndef LEFTEVENTLISTWIDGET_H
#define LEFTEVENTLISTWIDGET_H

#include "EventDBInfo.h"
#include "SearchEventInfo.h"

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QMutex>
#include <QWidget>

#include <functional>

class DealwithTabWidget;
class EventGradeWidget;
class EventPagingBar;
class QTableWidget;

// The event-processing window's stored-alarm list: fifty alarms a page,
// marked ones first, then favoured, then the others; the pinned mode shows
// the marked alarms only, the search mode a search's result behind them.
class LeftEventListWidget : public QWidget
{
    Q_OBJECT
public:
    enum Mode { Pinned = 0, Search = 1 };
    enum Category { Marked, Favoured, Other };
    using Clock = std::function<QDateTime()>;
    using OpenHandling = std::function<void(const EventDBInfo &event)>;

    explicit LeftEventListWidget(QWidget *parent = nullptr);
    ~LeftEventListWidget() override;

    // Where a double-clicked alarm is opened for handling; the list's own
    // handling pop-up unless set.
    void setOpenHandling(OpenHandling open) { m_openHandling = std::move(open); }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    void resetList();
    Mode mode() const { return m_mode; }
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    long long total() const { return m_total; }
    QString pageLabelText() const;
    QTableWidget *table() const { return m_table; }
    // The alarm shown in a row (null outside the rows).
    const EventDBInfo *rowEvent(int row) const;
    // The row showing the alarm with that id, -1 when none.
    int rowOfEvent(int id) const;
    // An event handed over from the event centre that is not on the page:
    // its row is appended, owned by the list like every other; the label's
    // total counts it only when it is in no stored count (not on another page).
    int appendHandedOver(const EventDBInfo &event);
    // The row's cells shown again from the event (grade, star, texts).
    void refreshRow(int row, const EventDBInfo &event);
    void selectRow(int row);
    // The handling pop-up, once an alarm was opened in it.
    DealwithTabWidget *handlingPopup() const { return m_handling; }

public slots:
    void onClickedSearchLog(SearchEventInfo &condition);
    void TopFixedMarkedAlarm();
    void showPage(int page);
    void onClickedFavorateItem(int id, bool checked);
    void onDoubleClickedTableItem(int row, int column);
    void onSlotEventChanged(EventDBInfo info);
    void exportPage(const QString &fileName);
    void exportAll(const QString &fileName);

private slots:
    void onPageEntered(int page, bool ok);
    void onClickedExportThisPage(bool all);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row
    {
        EventDBInfo event;
        Category category;
        // Handed over from the event centre: on the page but in no count.
        bool handedOver = false;
    };

    void buildTable();
    void clearRows();
    void countCategories();
    void fillPage(int page);
    void fillCategory(Category category, int page, long long before, long long size);
    void insertEventRow(int row, const EventDBInfo &event, Category category);
    // Row numbers and the selected row's look of the grade cells.
    void refreshGradeCells();
    void updatePagingTexts();
    // Whether the alarm is among those the pages run over (on any page).
    bool inStoredCounts(int id) const;
    void jumpTo(int page);
    EventDBInfo conditionRecord(Category category) const;
    // The category's condition under the newest id the pages run below.
    EventDBInfo pageCondition(Category category) const;
    QStringList sheetRow(int number, const EventDBInfo &event) const;
    EventGradeWidget *gradeCell(int row) const;
    void showHandlingPopup(const EventDBInfo &event);

    QTableWidget *m_table = nullptr;
    EventPagingBar *m_bar = nullptr;
    DealwithTabWidget *m_handling = nullptr;

    Mode m_mode = Pinned;
    SearchEventInfo m_condition;
    long long m_total = 0;
    long long m_counts[3] = {0, 0, 0};
    int m_pageCount = 0;
    int m_currentPage = 0;
    int m_newestId = 0;
    // The alarms of the rows on the page, in row order; each row owns its copy.
    QList<Row> m_rows;
    mutable QMutex m_mutex;
    OpenHandling m_openHandling;
    Clock m_clock;
    // The favourite star, plain and favoured: read once, since making an
    // icon from its file looks up the file's type and reads the picture.
    const QIcon m_stars[2];
};

#endif
