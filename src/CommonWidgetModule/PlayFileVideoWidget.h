// Plays one local recording in a registered video surface with its control
// bar under it. Before each action it asks the back end for the playback's
// state by the surface's handle and acts only on what is there.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

class DownloadProgressDialog;
class LocalFilePort;
class PlayCtrlBar;
class QTimer;
class RecordNoticeView;

class PlayFileVideoWidget : public QWidget
{
    Q_OBJECT
public:
    // Without a port the player uses the program's back-end bridge.
    explicit PlayFileVideoWidget(QWidget *parent = nullptr, LocalFilePort *port = nullptr);
    ~PlayFileVideoWidget() override;

    // Remembers the file and reads its kind (trailer), device and channel (name).
    void setFile(const QString &path);
    QString file() const { return m_path; }
    int fileKind() const { return m_kind; }
    int deviceId() const { return m_deviceId; }
    int channel() const { return m_channel; }
    int handle() const { return m_handle; }
    QWidget *surface() const { return m_surface; }
    PlayCtrlBar *controlBar() const { return m_bar; }
    DownloadProgressDialog *saveDialog() const { return m_saveDialog; }
    const QPixmap &frozenFrame() const { return m_frozen; }
    // Pause and steps wait 50 ms for the volume slider to vanish first.
    bool hasPendingStep() const;
    void runPendingStep();

signals:
    void signalUpdateList();
    void signalClosePlayingOk();

public slots:
    void onClickedPlay();
    void onClickedPause();
    void onClickedStop();
    void onClickedPrev();
    void onClickedBack();
    void onClickedSpeedAdd();
    void onClickedSpeedSub();
    void onClickedSaveAs();
    void onClickedZoom();
    void onSliderValueChanged(int value);
    void onRecordAnswer(const RecordNoticeView &view);
    // The playback under the handle ran to its end.
    void onPlaybackEnded(int handle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool fileReadable() const;
    void freezeGrey();
    void freezeSurface();
    void later(std::function<void()> step);
    void step(bool backward);
    void showSpeed();

    std::unique_ptr<LocalFilePort> m_port;
    QWidget *m_surface = nullptr;
    PlayCtrlBar *m_bar = nullptr;
    DownloadProgressDialog *m_saveDialog = nullptr;
    QTimer *m_delay = nullptr;
    std::function<void()> m_pending;
    QPixmap m_frozen;
    QString m_path;
    int m_kind = 0;
    int m_deviceId = 0;
    int m_channel = 0;
    int m_handle = 0;
};
