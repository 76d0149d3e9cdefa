/*
 * Declares a pager that only reports the direction asked for and leaves the page count to its
 * user.
 */
#ifndef ZTURNPAGE_H
#define ZTURNPAGE_H

#include <QWidget>

class QPushButton;

// "Pre" and "Next" under a paged table.
class ZTurnPage : public QWidget
{
    Q_OBJECT
public:
    explicit ZTurnPage(QWidget *parent = nullptr);

    void translateLanguage();
    // Gives the user of the pager access to the button itself, for instance to disable it.
    QPushButton *previousButton() const { return m_pre; }
    QPushButton *nextButton() const { return m_next; }

signals:
    void signalTurnPage(int page);
    void signalNextPage();
    void signalPrePage();

private:
    QPushButton *m_pre;
    QPushButton *m_next;
};

#endif
