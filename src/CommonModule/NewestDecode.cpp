/*
 * Runs one decode at a time on the loader and uses the ticket of the latest run to decide which
 * answer reaches the owner.
 */
#include "NewestDecode.h"

NewestDecode::NewestDecode(PictureLoader *loader) : m_loader(loader ? loader : PictureLoader::shared()) {}

NewestDecode::~NewestDecode()
{
    drop();
}

bool NewestDecode::startFile(const QString &path, Done done)
{
    // Tested here as well as in start, because reader() is called before start runs.
    if (!m_loader)
        return false;
    return start([read = m_loader->reader(), path] { return read(path, QSize(), Qt::IgnoreAspectRatio); },
                 std::move(done));
}

bool NewestDecode::start(PictureLoader::Job job, Done done)
{
    drop();
    if (!m_loader)
        return false;
    m_ticket = m_loader->run(&m_receiver, std::move(job),
                             [this, done = std::move(done)](quint64 ticket, const QImage &picture) {
                                 if (ticket != m_ticket)
                                     return;
                                 // Cleared before the callback, so done sees isBusy() false and a
                                 // decode it starts keeps its own ticket.
                                 m_ticket = 0;
                                 done(picture);
                             });
    return true;
}

void NewestDecode::drop()
{
    if (m_ticket && m_loader)
        m_loader->cancel(&m_receiver);
    m_ticket = 0;
}
