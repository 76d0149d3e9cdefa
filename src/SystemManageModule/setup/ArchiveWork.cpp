/*
 * Runs a function on a worker thread while a local event loop keeps the progress dialog alive, and
 * returns its result once the thread has ended. Cancel only sets a flag; the work learns of it
 * from the return value of its next progress call and must stop by itself.
 */
#include "ArchiveWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

#include <atomic>

namespace {

// A static inside a function is built at its first use, so the hook exists however early it is
// set.
std::function<void(QProgressDialog *)> &dialogHook()
{
    static std::function<void(QProgressDialog *)> hook;
    return hook;
}

} // namespace

void ArchiveWork::setDialogHook(std::function<void(QProgressDialog *)> hook)
{
    dialogHook() = std::move(hook);
}

bool ArchiveWork::run(QWidget *parent, const QString &label, const Work &work)
{
    QProgressDialog dialog(label, tr("Cancel"), 0, 100, parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // Atomic because the GUI thread sets it and the worker reads it.
    std::atomic<bool> cancelled{false};
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&cancelled] { cancelled = true; });
    dialog.setValue(0);
    dialog.show();
    if (dialogHook())
        dialogHook()(&dialog);

    const Progress progress = [&cancelled, &dialog](int percent) {
        // Delivered on the GUI thread; dropped with the dialog, which
        // outlives the thread.
        QMetaObject::invokeMethod(
            &dialog, [&dialog, percent] {
                // Capped at 99, so a report of 100 does not show a full bar while the work is
                // still finishing.
                if (!dialog.wasCanceled())
                    dialog.setValue(qBound(0, percent, 99));
            },
            Qt::QueuedConnection);
        return !cancelled;
    };
    bool result = false;
    // A cancel made before the thread starts, for instance from the hook, skips the work
    // altogether.
    QThread *thread = QThread::create([&] { result = !cancelled && work(progress); });
    QEventLoop loop;
    // Connected before start(), or a very short work could finish unseen and the loop would never
    // quit.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // The finished signal comes slightly before the thread is really over; deleting a QThread that
    // still runs would crash.
    thread->wait();
    delete thread;
    return result;
}
