// Holds a picture loader's decodes of one file until released, so a test
// can act while a decode is under way; the loader reads as before once this
// goes (also when a test fails half way), after the held decode has ended.
// It counts every decode, and those run on the GUI thread, which none should be.
// WholeOnly holds only the decodes of the whole picture (no size shown), so a
// thumbnail of the same file still comes through; AnyWhole those of any file
// (for pictures whose name the test does not know).
#pragma once

#include "PictureLoader.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

#include <atomic>

class HeldPictureReads
{
public:
    enum Which { AnySize, WholeOnly, AnyWhole };

    HeldPictureReads(PictureLoader *loader, const QString &held, Which which = AnySize)
        : m_loader(loader), m_real(loader->reader())
    {
        m_loader->setReader([this, held, which](const QString &path, const QSize &shown, Qt::AspectRatioMode mode) {
            ++reads;
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                ++guiThreadReads;
            const bool whole = !shown.isValid();
            if (whole)
                ++wholeReads;
            if (which == AnyWhole ? whole : path == held && (which == AnySize || whole)) {
                started.release();
                release.acquire();
            }
            return m_real(path, shown, mode);
        });
    }
    ~HeldPictureReads()
    {
        release.release(100);
        m_loader->waitForDone();
        m_loader->setReader(m_real);
    }

    QSemaphore started;  // one a held decode begun
    QSemaphore release;  // one a held decode let go
    std::atomic<int> reads{0};
    std::atomic<int> guiThreadReads{0};
    std::atomic<int> wholeReads{0};  // of the whole picture, no size shown

private:
    PictureLoader *m_loader;
    const PictureLoader::Reader m_real;
};
