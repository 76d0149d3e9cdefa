// The wait of a search tab for its answer: the busy indicator over the tab,
// and the time-out that gives the tab back after SearchWait::AnswerWaitMs
// with a message (checked once a second; the answer may still come later).
#pragma once

#include "SearchWait.h"

#include <QObject>

class BusyWidget;
class QTimer;
class QWidget;

class SearchWaitBox : public QObject
{
    Q_OBJECT
public:
    explicit SearchWaitBox(QWidget *page);

    void setClock(SearchWait::Clock nowMs) { m_wait.setClock(std::move(nowMs)); }
    bool isWaiting() const { return m_wait.isWaiting(); }
    BusyWidget *indicator() const { return m_indicator; }

public slots:
    void begin();
    void end();
    // Ends an expired wait and tells the operator; true when it did.
    bool giveUpIfExpired();

private:
    QWidget *m_page;
    BusyWidget *m_indicator = nullptr;
    QTimer *m_tick = nullptr;
    SearchWait m_wait;
};
