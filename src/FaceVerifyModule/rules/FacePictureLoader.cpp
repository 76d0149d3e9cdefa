/*
 * Runs picture reads on a pool of its own and posts each result to the loader's thread, where
 * ready is emitted.
 */
#include "FacePictureLoader.h"

#include "FacePictures.h"

FacePictureLoader::FacePictureLoader(QObject *parent) : QObject(parent), m_read(&FacePictures::read)
{
    m_pool.setMaxThreadCount(Threads);
}

FacePictureLoader::~FacePictureLoader()
{
    // Clearing first leaves only running reads to wait for; the wait is needed because those tasks
    // still use this.
    m_pool.clear();
    m_pool.waitForDone();
}

void FacePictureLoader::request(quint64 ticket, const QString &path, const QSize &shown, Qt::AspectRatioMode mode)
{
    // The task takes its own copy of the reader, so a later setReader does not touch one in use on
    // a worker.
    m_pool.start([this, read = m_read, ticket, path, shown, mode] {
        const QImage picture = read(path, shown, mode);
        // Posted to the loader: dropped with it should it go first.
        QMetaObject::invokeMethod(
            this, [this, ticket, picture] { emit ready(ticket, picture); }, Qt::QueuedConnection);
    });
}

void FacePictureLoader::cancelWaiting()
{
    // Reads already running still finish and emit ready.
    m_pool.clear();
}
