#pragma once

#include "PictureFile.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

// Decodes pictures from outside on worker threads, so a large capture or
// alarm picture costs the GUI thread nothing but showing the result. Each
// request names the object it is for (one of the loader's thread); every
// request is decoded in turn unless its object cancels it or goes first:
// such a request is dropped before its decode, and one under way is told to
// stop (a decoder stops at its next read) and its answer is dropped. Answers come back on the loader's thread. The pictures
// are QImages: nothing the GUI thread owns crosses over. The shared loader
// waits for the decodes under way when the application ends.
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    enum { Threads = 2 };
    // The work of one request, run on a worker thread; 'stop' turns true
    // once the request is cancelled.
    using Job = std::function<QImage(const PictureFile::Stop &stop)>;
    // What a file request decodes with (tests hold decodes under way with it).
    using Reader = std::function<QImage(const QString &path, const QSize &shown, Qt::AspectRatioMode mode,
                                        const PictureFile::Stop &stop)>;
    // Called with the request's ticket and its picture, null when refused.
    using Done = std::function<void(quint64 ticket, const QImage &picture)>;

    explicit PictureLoader(QObject *parent = nullptr);
    ~PictureLoader() override;

    // The loader the pages share, made on first use and ended with the
    // application; GUI thread only.
    static PictureLoader *shared();

    // A photo file (PictureFile::photos) decoded at the size shown, as
    // PictureFile::read takes it. Returns the request's ticket, never 0.
    quint64 load(QObject *receiver, const QString &path, const QSize &shown, Qt::AspectRatioMode mode, Done done);
    // Photo bytes handed over in memory.
    quint64 decode(QObject *receiver, const QByteArray &bytes, const QSize &shown, Qt::AspectRatioMode mode,
                   Done done);
    quint64 run(QObject *receiver, Job job, Done done);
    // Drops the receiver's requests: those not started are never run, and
    // those under way are told to stop and answer nothing (a list built anew).
    void cancel(QObject *receiver);

    // Each file request decodes with the reader set when it was made.
    void setReader(Reader reader) { m_read = std::move(reader); }
    Reader reader() const { return m_read; }
    // Waits for every request started; their answers still come through the
    // event loop (tests and measurements).
    void waitForDone();

private:
    struct Waiting
    {
        QObject *owner = nullptr;  // compared only, never followed
        QPointer<QObject> receiver;
        Done done;
        std::shared_ptr<std::atomic_bool> cancelled;  // read by the worker
    };
    void finish(quint64 ticket, const QImage &picture);
    // Drops the receiver's requests when it goes.
    void watch(QObject *receiver);

    Reader m_read;
    quint64 m_lastTicket = 0;
    QHash<quint64, Waiting> m_waiting;  // GUI thread only
    QSet<QObject *> m_watched;          // receivers alive, each watched once
    QThreadPool m_pool;
};
