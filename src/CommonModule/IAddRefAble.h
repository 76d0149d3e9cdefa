#pragma once

#include <QMutex>
#include <QObject>

// Reference-counted object shared between threads. Created with count 0; the
// creator takes the first reference. The last Release deletes the object, so
// instances live on the heap only.
class IAddRefAble : public QObject
{
    Q_OBJECT
public:
    IAddRefAble();
    ~IAddRefAble() override;

    // Returns the new count.
    virtual int AddRef();
    // Returns the decremented count; deletes the object when the count was 1.
    // Extra releases never drive the count below 0.
    virtual int Release();

    int refCount() const;

private:
    int m_refCount = 0;
    mutable QMutex m_refMutex;
};
