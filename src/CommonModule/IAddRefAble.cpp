/*
 * Counts references under a mutex and deletes the object with the last one.
 */
#include "IAddRefAble.h"

IAddRefAble::IAddRefAble()
    : QObject(nullptr)
{
}

IAddRefAble::~IAddRefAble() = default;

int IAddRefAble::AddRef()
{
    QMutexLocker lock(&m_refMutex);
    return ++m_refCount;
}

int IAddRefAble::Release()
{
    m_refMutex.lock();
    if (m_refCount == 1) {
        m_refCount = 0;
        // Unlocked first, because delete destroys the mutex too.
        m_refMutex.unlock();
        delete this;
        return 0;
    }
    // At count 0 this returns -1, while the stored count goes back to 0.
    int n = --m_refCount;
    if (m_refCount < 0)
        m_refCount = 0;
    m_refMutex.unlock();
    return n;
}

int IAddRefAble::refCount() const
{
    QMutexLocker lock(&m_refMutex);
    return m_refCount;
}
