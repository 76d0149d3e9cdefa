#ifndef EVENTBATCHWRITER_H
#define EVENTBATCHWRITER_H

#include "EventDBInfo.h"

#include <QList>
#include <QObject>
#include <QThread>

#include <functional>

class EventBatchQueue;

// Drains the event centre's queue on a thread of its own, so a batch's
// insert and disk sync never hold up the window; the stored records come
// back to the owner's thread. One drain runs at a time: a drain asked for
// while one is under way is left to the next one, which takes what came
// meanwhile.
class EventBatchWriter : public QObject
{
    Q_OBJECT
public:
    using Stored = std::function<void(const QList<EventDBInfo> &stored)>;

    EventBatchWriter(EventBatchQueue &queue, Stored stored, QObject *parent = nullptr);
    ~EventBatchWriter() override;

    void drain();
    bool isDraining() const { return m_draining; }
    // Waits for the drain under way, stores what is left and ends the
    // thread; later drains store on the calling thread.
    void finish();

private:
    EventBatchQueue &m_queue;
    Stored m_stored;
    QThread m_thread;
    QObject *m_worker = nullptr;
    bool m_draining = false;
};

#endif
