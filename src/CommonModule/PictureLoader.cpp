/*
 * Gives each request a ticket, an entry in the waiting table and a job on the pool; the worker
 * posts its picture back to the loader's thread, where finish() takes the entry out and calls its
 * callback. Cancelling sets the flag the worker shares and removes the entry, so a picture already
 * posted finds nothing to call.
 */
#include "PictureLoader.h"

#include <QCoreApplication>

namespace {

QPointer<PictureLoader> s_shared;

}  // namespace

PictureLoader::PictureLoader(QObject *parent)
    : QObject(parent),
      m_read([](const QString &path, const QSize &shown, Qt::AspectRatioMode mode, const PictureFile::Stop &stop) {
          return PictureFile::read(path, PictureFile::photos(), shown, mode, nullptr, nullptr, stop);
      })
{
    m_pool.setMaxThreadCount(Threads);
}

PictureLoader::~PictureLoader()
{
    // No decode may answer an object that has gone.
    m_pool.clear();
    // Running jobs still use this loader to post their pictures, so it must outlive them; clear()
    // has only dropped those not yet started.
    m_pool.waitForDone();
}

PictureLoader *PictureLoader::shared()
{
    // The guarded pointer turns null once the loader is deleted, so the exit routine's delete then
    // does nothing.
    if (!s_shared) {
        s_shared = new PictureLoader(QCoreApplication::instance());
        // Before the application tears down what the decoders use.
        qAddPostRoutine([] { delete s_shared.data(); });
    }
    return s_shared;
}

quint64 PictureLoader::load(QObject *receiver, const QString &path, const QSize &shown, Qt::AspectRatioMode mode,
                            Done done)
{
    return run(
        receiver,
        [read = m_read, path, shown, mode](const PictureFile::Stop &stop) { return read(path, shown, mode, stop); },
        std::move(done));
}

quint64 PictureLoader::decode(QObject *receiver, const QByteArray &bytes, const QSize &shown,
                              Qt::AspectRatioMode mode, Done done)
{
    return run(
        receiver,
        [bytes, shown, mode](const PictureFile::Stop &stop) {
            return PictureFile::decode(bytes, PictureFile::photos(), shown, mode, nullptr, stop);
        },
        std::move(done));
}

quint64 PictureLoader::run(QObject *receiver, Job job, Done done)
{
    const quint64 ticket = ++m_lastTicket;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    watch(receiver);
    // The receiver is stored twice: the plain address lets cancel() match it after the guarded
    // pointer has turned null, and the guarded pointer tells finish() whether it still lives.
    m_waiting.insert(ticket, Waiting{receiver, receiver, std::move(done), cancelled});
    m_pool.start([this, ticket, cancelled, job = std::move(job)] {
        if (*cancelled)
            return;
        const QImage picture = job([&cancelled] { return cancelled->load(); });
        // Posted to the loader, which waits for its workers before it goes.
        QMetaObject::invokeMethod(
            this, [this, ticket, picture] { finish(ticket, picture); }, Qt::QueuedConnection);
    });
    return ticket;
}

void PictureLoader::cancel(QObject *receiver)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (it->owner == receiver) {
            *it->cancelled = true;
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
}

void PictureLoader::watch(QObject *receiver)
{
    if (!receiver || m_watched.contains(receiver))
        return;
    m_watched.insert(receiver);
    // Its guarded pointers are already null here: its requests are found by
    // the address, which no other object can hold before this one is gone.
    connect(receiver, &QObject::destroyed, this, [this](QObject *gone) {
        m_watched.remove(gone);
        cancel(gone);
    });
}

void PictureLoader::finish(quint64 ticket, const QImage &picture)
{
    // Taken out before the callback runs, so the callback may itself load or cancel. An unknown
    // ticket yields an empty entry, which the next test drops.
    const Waiting waiting = m_waiting.take(ticket);
    if (waiting.receiver && waiting.done)
        waiting.done(ticket, picture);
}

void PictureLoader::waitForDone()
{
    m_pool.waitForDone();
}
