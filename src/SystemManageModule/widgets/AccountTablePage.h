#ifndef ACCOUNTTABLEPAGE_H
#define ACCOUNTTABLEPAGE_H

#include <QStringList>
#include <QWidget>

class QPushButton;
class QTableWidget;

// What the user and the role table share: one table whose last column's
// header carries the add button, rows of centred texts and an operate cell
// offering modify and delete.
class AccountTablePage : public QWidget
{
    Q_OBJECT
public:
    QTableWidget *table() const { return m_table; }
    QPushButton *addButton() const { return m_add; }

signals:
    void modifyRequested(int row);
    void deleteRequested(int row);

public slots:
    void onSelectedItem(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected:
    AccountTablePage(QWidget *parent, int columns);

    void setHeaders(const QStringList &headers, const QString &addText);
    void clearRows();
    // Appends a row of texts, each also its tooltip, and the operate cell.
    void appendRow(const QStringList &texts);
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeAddButton();

    QTableWidget *m_table = nullptr;
    QPushButton *m_add = nullptr;
};

#endif
