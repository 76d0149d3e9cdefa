#ifndef ARCHIVEWORK_H
#define ARCHIVEWORK_H

#include <QCoreApplication>
#include <QString>

#include <functional>

class QProgressDialog;
class QWidget;

// Runs the slow part of archive work (unpacking, checks, key derivations) on
// a worker thread behind a progress bar with a cancel button, while the GUI
// thread keeps serving events. The work must not touch widgets or the
// running stores.
class ArchiveWork
{
    Q_DECLARE_TR_FUNCTIONS(ArchiveWork)
public:
    // Called by the work, on its thread, with how far it got in percent;
    // false once the operator cancelled.
    using Progress = std::function<bool(int percent)>;
    using Work = std::function<bool(const Progress &progress)>;

    // The work's result once it has ended.
    static bool run(QWidget *parent, const QString &label, const Work &work);

    // For tests: called on the GUI thread with the progress dialog before
    // the work starts.
    static void setDialogHook(std::function<void(QProgressDialog *dialog)> hook);
};

#endif
