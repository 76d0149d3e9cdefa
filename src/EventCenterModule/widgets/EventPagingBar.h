#ifndef EVENTPAGINGBAR_H
#define EVENTPAGINGBAR_H

#include <QWidget>

class LayoutPushButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The bar under the event-processing lists: First, Prev, the page field,
// Next, Last, the page label, "Export Page" and "Export All". The list
// decides what each press does.
class EventPagingBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 36;

    explicit EventPagingBar(QWidget *parent = nullptr);

    // The page field shows page (at least 1), the label the list's state.
    void showPage(int page, const QString &label);
    QString labelText() const;
    QLineEdit *pageField() const { return m_pageEdit; }
    QPushButton *exportPageButton() const { return m_exportPage; }
    QPushButton *exportAllButton() const { return m_exportAll; }

    // The lists' common table look: frameless, whole-row single selection,
    // alternating rows, no grid, no editing.
    static void styleTable(QTableWidget *table);
    // White background, a frame round the list and a line over the bar.
    static void paintListFrame(QWidget *list);

signals:
    void firstClicked();
    void prevClicked();
    void nextClicked();
    void lastClicked();
    // Enter in the page field; ok false when it holds no number.
    void pageEntered(int page, bool ok);
    void exportPageClicked();
    void exportAllClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LayoutPushButton *pageButton(const QString &icon, const QString &tip);

    QLineEdit *m_pageEdit = nullptr;
    int m_shownPage = 1; // the page the list last showed
    QLabel *m_pageLabel = nullptr;
    QPushButton *m_exportPage = nullptr;
    QPushButton *m_exportAll = nullptr;
};

#endif
