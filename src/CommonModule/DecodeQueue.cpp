/*
 * Runs decode jobs one at a time. add() appends an entry, startNext() moves the front one to the
 * loader, and its answer either clears the rest or starts the next. m_running keeps a second job
 * from starting meanwhile, and m_round lets the callbacks notice a drop() that happened in
 * between.
 */
#include "DecodeQueue.h"

DecodeQueue::DecodeQueue(PictureLoader *loader) : m_loader(loader ? loader : PictureLoader::shared()) {}

DecodeQueue::~DecodeQueue()
{
    drop();
}

bool DecodeQueue::addFile(const QString &path, QImage::Format format, Begin begin, Done done)
{
    if (!m_loader)
        return false;
    return add(
        [read = m_loader->reader(), path, format](const PictureFile::Stop &stop) {
            const QImage whole = read(path, QSize(), Qt::IgnoreAspectRatio, stop);
            return format == QImage::Format_Invalid ? whole : whole.convertToFormat(format);
        },
        std::move(begin), std::move(done));
}

bool DecodeQueue::add(PictureLoader::Job job, Begin begin, Done done)
{
    if (!m_loader)
        return false;
    m_waiting.push_back(Entry{std::move(job), std::move(begin), std::move(done)});
    if (!m_running)
        startNext();
    return true;
}

void DecodeQueue::drop()
{
    ++m_round;
    m_waiting.clear();
    if (m_running && m_loader)
        m_loader->cancel(&m_receiver);
    m_running = false;
}

void DecodeQueue::startNext()
{
    if (m_waiting.empty() || !m_loader)
        return;
    // Moved out of the queue before begin() is called, since begin() may call drop(), which clears
    // m_waiting and would destroy the callback while it runs.
    Entry next = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_running = true;
    const quint64 round = m_round;
    if (next.begin) {
        next.begin();
        // Dropped by the owner as it was told.
        if (round != m_round)
            return;
    }
    m_loader->run(&m_receiver, std::move(next.job),
                  [this, round, done = std::move(next.done)](quint64, const QImage &picture) {
                      if (round != m_round)
                          return;
                      // m_receiver is a member, so this pointer on the stack turns null when
                      // done() destroys the queue. It must be tested before m_round, which would
                      // then be gone too.
                      QPointer<QObject> alive(&m_receiver);
                      const bool taken = done(picture);
                      // The owner may have gone with the answer, or dropped
                      // and begun anew while it was told.
                      if (!alive || round != m_round)
                          return;
                      // Still true during done(), so an add() made from there only queues its
                      // picture; if done() then returns true, that picture is cleared with the
                      // others.
                      m_running = false;
                      if (taken)
                          m_waiting.clear();
                      startNext();
                  });
}
