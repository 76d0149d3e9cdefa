// Holds a picture loader's decodes of one file until released, so a test
// can act while a decode is under way; the loader reads as before once this
// goes (also when a test fails half way), after the held decode has ended.
// It counts every decode, and those run on the GUI thread, which none should be,
// and the held decodes whose request was cancelled while they were held.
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
        m_loader->setReader([this, held, which](const QString &path, const QSize &shown, Qt::AspectRatioMode mode,
                                                const PictureFile::Stop &stop) {
            ++reads;
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                ++guiThreadReads;
            const bool whole = !shown.isValid();
            if (whole)
                ++wholeReads;
            if (which == AnyWhole ? whole : path == held && (which == AnySize || whole)) {
                started.release();
                release.acquire();
                if (stop && stop())
                    ++stoppedWhenLetGo;
            }
            return m_real(path, shown, mode, stop);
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
    std::atomic<int> stoppedWhenLetGo{0};  // held decodes told to stop meanwhile

private:
    PictureLoader *m_loader;
    const PictureLoader::Reader m_real;
};
