/*
 * Lets worker threads and the store's own thread share one file through a read-write lock: run()
 * holds it for reading, so pieces of work can overlap, and close() holds it for writing through a
 * Closed object until that is opened or destroyed. m_closer names the holding thread, while
 * m_closing and m_waiting are counts for observers.
 */
#include "StoreThreadGate.h"

#include "StoreCatalogue.h"
#include "StoreConnection.h"
#include "StoreSchema.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>

StoreThreadGate::StoreThreadGate(const QString &baseName, const QString &file)
    : m_baseName(baseName)
    , m_file(file)
    , m_catalogueName(file.toUtf8())
{
}

bool StoreThreadGate::run(const Work &work, const char *context)
{
    if (m_closer.load() == QThread::currentThread()) {
        qWarning() << context << "- the store is being released or replaced on this thread; nothing written";
        return false;
    }
    ++m_waiting;
    m_lock.lockForRead();
    --m_waiting;
    // Ends after the connection below has closed.
    struct Unlock
    {
        QReadWriteLock &lock;
        ~Unlock() { lock.unlock(); }
    } const unlock{m_lock};
    StoreConnection own(m_baseName, m_file, StoreConnection::PerObject);
    if (!own.open())
        return false;
    // A file put in place while the gate was closed may be a fresh one.
    StoreSchema::create(own.db(), StoreCatalogue::statements(m_catalogueName.constData()), context);
    OpenHook hook;
    {
        // The hook is copied so that it runs without the mutex held and may itself call
        // setOpenHook().
        QMutexLocker lock(&m_hookMutex);
        hook = m_hook;
    }
    if (hook)
        hook(own.db());
    return work(own.db());
}

StoreThreadGate::Closed StoreThreadGate::close()
{
    QThread *self = QThread::currentThread();
    if (m_closer.load() == self)
        return Closed();
    ++m_closing;
    m_lock.lockForWrite();
    m_closer.store(self);
    return Closed(this);
}

void StoreThreadGate::reopen()
{
    // Cleared while the lock is still held; afterwards another thread may have closed the gate and
    // stored itself here.
    m_closer.store(nullptr);
    m_lock.unlock();
    --m_closing;
}

void StoreThreadGate::setOpenHook(OpenHook hook)
{
    QMutexLocker lock(&m_hookMutex);
    m_hook = std::move(hook);
}

StoreThreadGate::Closed::Closed(Closed &&other) noexcept
    : m_gate(other.m_gate)
{
    other.m_gate = nullptr;
}

StoreThreadGate::Closed &StoreThreadGate::Closed::operator=(Closed &&other) noexcept
{
    if (this != &other) {
        // A hold already kept here ends first, or its gate would stay closed for good.
        open();
        m_gate = other.m_gate;
        other.m_gate = nullptr;
    }
    return *this;
}

StoreThreadGate::Closed::~Closed()
{
    open();
}

void StoreThreadGate::Closed::open()
{
    if (m_gate)
        m_gate->reopen();
    m_gate = nullptr;
}
