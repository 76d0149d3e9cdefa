#ifndef STORETHREADGATE_H
#define STORETHREADGATE_H

#include <QByteArray>
#include <QMutex>
#include <QReadWriteLock>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>

class QThread;

// How threads other than a store's own write to the store's file. Each piece
// of work gets a connection of the calling thread, opened for it and closed
// after it, so no other thread holds the file open between two pieces.
//
// The store's thread closes the gate to release the store or to put another
// file in its place: closing waits for the work under way, and work asked for
// while the gate is closed waits until it opens, then goes to whatever file
// lies at the path by then. Nothing is written into a file on its way out.
class StoreThreadGate
{
public:
    using Work = std::function<bool(QSqlDatabase &db)>;
    using OpenHook = std::function<void(const QSqlDatabase &db)>;

    // file: the store's bare file name in the working folder; a connection
    // makes the store's tables (as the store catalogue gives them) when missing.
    StoreThreadGate(const QString &baseName, const QString &file);

    StoreThreadGate(const StoreThreadGate &) = delete;
    StoreThreadGate &operator=(const StoreThreadGate &) = delete;

    // Runs work through a connection of the calling thread's own. False when
    // the file does not open or the work fails, and at once (with nothing
    // done) on the thread that holds the gate closed, which would wait for
    // itself.
    bool run(const Work &work, const char *context);

    // Keeps the gate closed while it lives; move-only.
    class Closed
    {
    public:
        Closed() = default;
        Closed(Closed &&other) noexcept;
        Closed &operator=(Closed &&other) noexcept;
        ~Closed();
        Closed(const Closed &) = delete;
        Closed &operator=(const Closed &) = delete;

        bool holds() const { return m_gate != nullptr; }
        // Opens the gate before this goes.
        void open();

    private:
        friend class StoreThreadGate;
        explicit Closed(StoreThreadGate *gate) : m_gate(gate) {}
        StoreThreadGate *m_gate = nullptr;
    };

    // Waits for the work under way. On a thread that holds the gate closed
    // already the result holds nothing (the first hold decides).
    Closed close();
    // From the moment a close is asked for (it may still wait) until the gate opens.
    bool isClosing() const { return m_closing.load() > 0; }
    // Work that waits for the gate to open.
    int waitingWork() const { return m_waiting.load(); }

    // Called on the working thread with every connection opened for work
    // (tests see which connection and thread a piece of work used).
    void setOpenHook(OpenHook hook);

private:
    void reopen();

    const QString m_baseName;
    const QString m_file;
    const QByteArray m_catalogueName;
    QReadWriteLock m_lock;
    std::atomic<QThread *> m_closer{nullptr};
    std::atomic<int> m_closing{0};
    std::atomic<int> m_waiting{0};
    QMutex m_hookMutex;
    OpenHook m_hook;
};

#endif
