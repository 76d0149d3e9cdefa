// The wait of a page for a face server's answer: the loop indicator over the
// page (or where the page places it), and the time-out that gives the page
// back after SearchWait::AnswerWaitMs with a message (checked once a second;
// an answer that comes later is no longer the page's).
#pragma once

#include "SearchWait.h"

#include <QObject>
#include <QSize>
#include <QSizePolicy>
#include <QString>

class LoopWaitBox;
class QTimer;
class QWidget;

class SearchWaitBox : public QObject
{
    Q_OBJECT
public:
    // Between the box placed left of a widget and that widget.
    enum { BesideGap = 10 };
    // shownSize: the indicator's size at each wait, an empty size keeping its
    // own; expiredMessage: what the operator is told when the wait gives up
    // (empty: that the server did not answer in time).
    explicit SearchWaitBox(QWidget *page, QSizePolicy::Policy labelPolicy = QSizePolicy::Ignored,
                           const QSize &shownSize = QSize(200, 200), const QString &expiredMessage = QString());

    // Where the box shows: centred over this widget of the page (the page
    // itself unless said), left of it, or on the screen under the mouse cursor.
    void placeOver(QWidget *area) { m_area = area; m_leftOf = false; }
    void placeLeftOf(QWidget *anchor) { m_area = anchor; m_leftOf = true; }
    void placeOnScreenUnderCursor() { m_area = nullptr; }

    void setClock(SearchWait::Clock nowMs) { m_wait.setClock(std::move(nowMs)); }
    bool isWaiting() const { return m_wait.isWaiting(); }
    // An answer arrived: whose it is (an answer of a wait that gave up is
    // dropped by the page).
    SearchWait::Answer takeAnswer() { return m_wait.takeAnswer(); }
    LoopWaitBox *indicator() const { return m_indicator; }

signals:
    // The wait gave up, before the operator is told.
    void expired();

public slots:
    void begin();
    void end();
    // Ends an expired wait and tells the operator; true when it did.
    bool giveUpIfExpired();

protected:
    // The box is a window of its own: it goes out of sight with its page
    // and comes back with it while the wait lasts.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showIndicator();

    QWidget *m_page;
    QWidget *m_area;
    bool m_leftOf = false;
    LoopWaitBox *m_indicator = nullptr;
    QTimer *m_tick = nullptr;
    QSize m_shownSize;
    QString m_expiredMessage;
    SearchWait m_wait;
};
