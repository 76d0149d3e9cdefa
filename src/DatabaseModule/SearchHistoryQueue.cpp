#include "SearchHistoryQueue.h"

#include <QDebug>

SearchHistoryQueue::SearchHistoryQueue(Write write)
    : m_write(std::move(write))
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryPauseMs);
    QObject::connect(&m_retry, &QTimer::timeout, [this] { retry(); });
}

int SearchHistoryQueue::add(QVector<SearchLogDBInfo> &rows)
{
    for (SearchLogDBInfo &s : rows)
        s.id = 0;
    const int before = m_kept.size();
    m_kept += rows;
    QVector<SearchLogDBInfo> written;
    if (!writeKept(ShortWaitMs, &written)) {
        qDebug() << "SearchHistoryQueue: the log store is busy;" << rows.size()
                 << "rows of the search history are kept," << m_kept.size() << "in all, until it frees";
        m_retry.start();
        return 0;
    }
    // The rows kept before went first: the search's are the last.
    int added = 0;
    for (int i = 0; i < rows.size(); ++i) {
        rows[i].id = written.at(before + i).id;
        added += rows[i].id > 0 ? 1 : 0;
    }
    return added;
}

bool SearchHistoryQueue::retry()
{
    QVector<SearchLogDBInfo> written;
    if (writeKept(ShortWaitMs, &written)) {
        if (!written.isEmpty())
            qDebug() << "SearchHistoryQueue: the search history kept is written," << written.size() << "rows";
        return true;
    }
    m_retry.start();
    return false;
}

void SearchHistoryQueue::finish()
{
    m_retry.stop();
    QVector<SearchLogDBInfo> written;
    if (writeKept(-1, &written))
        return;
    qDebug() << "SearchHistoryQueue: the search history was not stored," << m_kept.size() << "rows";
    m_kept.clear();
}

bool SearchHistoryQueue::writeKept(int waitMs, QVector<SearchLogDBInfo> *written)
{
    m_retry.stop();
    if (m_kept.isEmpty())
        return true;
    QVector<SearchLogDBInfo> rows = m_kept;
    if (!m_write || !m_write(rows, waitMs))
        return false;
    *written = rows;
    m_kept.clear();
    return true;
}
