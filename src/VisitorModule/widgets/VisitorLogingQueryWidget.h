#ifndef VISITORLOGINGQUERYWIDGET_H
#define VISITORLOGINGQUERYWIDGET_H

#include "VisitLogPages.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class LayoutPushButton;
class PushButton;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class SqlVisitorDatabase;

// The visit log: search by name, pass reason and time range, fifty rows a
// page, and export of the page or of every row found to a workbook.
class VisitorLogingQueryWidget : public QWidget
{
    Q_OBJECT
public:
    // store: the visitor store to read (the program's when null).
    explicit VisitorLogingQueryWidget(QWidget *parent = nullptr, SqlVisitorDatabase *store = nullptr);

    void translateLanguage();
    // The stop time follows the clock (it is set to now at each search)
    // until the operator picks one; this sets it to now and follows again.
    void resetStopTime();
    bool stopFollowsClock() const { return m_stopFollowsClock; }
    void insertRecordRow(int row, const VisitorLogDBInfo &record);
    // The exporter program in place of the client's own (tests).
    void setExporterProgram(const QString &program) { m_exporter = program; }
    // The clock of the time range in place of the wall clock (tests).
    using Clock = std::function<QDateTime()>;
    void setClock(const Clock &clock) { m_clock = clock; }

    const VisitLogPages &pages() const { return m_pages; }
    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *typeBox() const { return m_type; }
    QDateTimeEdit *startEdit() const { return m_start; }
    QDateTimeEdit *stopEdit() const { return m_stop; }
    QLineEdit *pageEdit() const { return m_pageEdit; }
    QLabel *totalLabel() const { return m_total; }
    QTableWidget *table() const { return m_table; }

public slots:
    void onclickedSearchLoginInfo();
    void onclickedGotoPage();
    void onclickedPrevPage();
    void onclickedNextPage();
    void onclickedFirstPage();
    void onclickedLastPage();
    void onclickedExportPage();
    void onclickedExportAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPage(bool moved);
    void setStopToNow();
    void fitColumns();
    // Hands every row to the taker; false when they could not all be read.
    using RowTaker = std::function<void(const QStringList &)>;
    using RowSource = std::function<bool(const RowTaker &)>;
    void exportRows(const RowSource &rows);
    // The error, or empty when written; note gets what the operator should know then.
    QString writeWorkbook(const QString &fileName, const RowSource &rows, QString *note = nullptr) const;

    SqlVisitorDatabase *m_store = nullptr;
    Clock m_clock;
    bool m_stopFollowsClock = true;
    bool m_settingStop = false;
    VisitLogPages m_pages;
    QString m_exporter;
    QLabel *m_title = nullptr;
    QList<QLabel *> m_captions;
    QLineEdit *m_name = nullptr;
    QComboBox *m_type = nullptr;
    QDateTimeEdit *m_start = nullptr;
    QDateTimeEdit *m_stop = nullptr;
    PushButton *m_search = nullptr;
    QTableWidget *m_table = nullptr;
    QLineEdit *m_pageEdit = nullptr;
    PushButton *m_goto = nullptr;
    QLabel *m_total = nullptr;
    LayoutPushButton *m_pageButtons[4] = {};
    QPushButton *m_export = nullptr;
    QPushButton *m_exportAll = nullptr;
};

#endif
