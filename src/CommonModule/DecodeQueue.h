#pragma once

#include "PictureLoader.h"

#include <QObject>

#include <deque>
#include <functional>

// Pictures decoded for their owner on the loader's workers one after the
// other, in the order they were handed over: a later picture never
// overtakes an earlier one. The owner tells at each answer whether it took
// the picture; then those still waiting are dropped, otherwise the next is
// decoded. Dropped pictures, waiting or under way, and those of an owner
// that has gone, answer nobody; one not yet started is never decoded, one
// under way is told to stop.
class DecodeQueue
{
public:
    // The picture's turn has come (its decode starts).
    using Begin = std::function<void()>;
    // The decoded picture, null when refused; true when the owner took it.
    using Done = std::function<bool(const QImage &picture)>;

    // loader: the shared one when none is given.
    explicit DecodeQueue(PictureLoader *loader = nullptr);
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue &) = delete;
    DecodeQueue &operator=(const DecodeQueue &) = delete;

    // The whole picture of a photo file, as the loader reads it, converted
    // on the worker when a format is given. False when there is no loader
    // (the application is ending).
    bool addFile(const QString &path, QImage::Format format, Begin begin, Done done);
    bool add(PictureLoader::Job job, Begin begin, Done done);
    // Forgets the picture under way (its decode told to stop) and those
    // waiting, none of which is decoded any more.
    void drop();
    // A picture is decoded or waits for its turn.
    bool isBusy() const { return m_running || !m_waiting.empty(); }
    // Null once the application has ended it.
    PictureLoader *loader() const { return m_loader; }

private:
    struct Entry
    {
        PictureLoader::Job job;
        Begin begin;
        Done done;
    };
    void startNext();

    QPointer<PictureLoader> m_loader;
    QObject m_receiver;     // the loader's answers end with it
    std::deque<Entry> m_waiting;
    bool m_running = false; // from a decode's start to the end of its answer
    quint64 m_round = 0;    // moved on by each drop: an answer of an older round changes nothing
};
