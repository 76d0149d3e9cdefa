#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <deque>

// The scene requests (1016) a decoder's virtual matrix asks for, sent one at
// a time. Each carries a scene buffer of many megabytes, so a buffer exists
// only while its own request is out: the next screen's request goes out when
// the previous one is answered, or when its answer is overdue.
class WallSceneRequests
{
public:
    struct Scene
    {
        QByteArray decoder;
        QByteArray screen;
    };
    // An answer later than this is taken as lost and the next screen goes out.
    enum { OverdueSeconds = 60 };

    // Queues the screens of a decoder's matrix, each once, in place of the
    // screens still waiting for that decoder.
    void queue(const QByteArray &decoder, const QList<QByteArray> &screens);
    // The next scene to ask, marked as out; false while one is out (and not
    // yet overdue at now, in seconds) or none waits.
    bool takeNext(qint64 now, Scene *next);
    // The scene out was answered, or could not be sent: true when it was
    // that one, and the next may go.
    bool answered(const QByteArray &decoder, const QByteArray &screen);
    int waitingCount() const { return int(m_waiting.size()); }
    bool isOut() const { return m_out; }
    // When the request out counts as lost (seconds).
    qint64 overdueAt() const { return m_sentAt + OverdueSeconds; }

private:
    std::deque<Scene> m_waiting;
    Scene m_current;
    bool m_out = false;
    qint64 m_sentAt = 0;
};
