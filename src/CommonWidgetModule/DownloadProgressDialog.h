// The small modal window that shows a save-as copy coming along and offers
// to cancel it. One copy at a time; a failed copy says why and leaves no
// target behind.
#pragma once

#include <QWidget>

class QProgressDialog;
class WorkThread;

class DownloadProgressDialog : public QWidget
{
    Q_OBJECT
public:
    enum { ProgressSteps = 1000 };

    explicit DownloadProgressDialog(QWidget *parent = nullptr);
    ~DownloadProgressDialog() override;

    // Starts a copy; false (after a message) while another one runs, and
    // for an empty path.
    bool startCopy(const QString &source, const QString &target);
    bool isCopying() const;
    // True, after saying so, while a copy runs.
    bool refuseWhileCopying();

    // Where the bar stands, 0 to ProgressSteps, for a copied and a total size.
    static int progressStep(qint64 copied, qint64 total);

    qint64 copiedBytes() const { return m_copied; }
    QProgressDialog *progressBox() const { return m_progress; }
    WorkThread *thread() const { return m_thread; }
    QString target() const { return m_target; }

signals:
    void signalRefreshKeepFileList();
    // The last copy ended: saved, or not (cancelled or failed).
    void copyEnded(bool saved);

public slots:
    void onSlotProgressTask(qint64 bytes);
    void onSlotFinishedCopyFile();
    void onSlotCopyFailed(const QString &message);

private:
    QProgressDialog *m_progress = nullptr;
    QString m_source;
    QString m_target;
    WorkThread *m_thread = nullptr;
    qint64 m_copied = 0;
    qint64 m_total = 0;
    bool m_cancelled = false;
};
