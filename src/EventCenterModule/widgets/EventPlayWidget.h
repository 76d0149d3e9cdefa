#ifndef EVENTPLAYWIDGET_H
#define EVENTPLAYWIDGET_H

#include <QWidget>

class IrRegularButton;
class QLabel;
class QPushButton;
class QTimer;
class ShownPicture;

// The detail pane's small video pane: the alarm's picture, and on request
// its recording, with play, close, snapshot and download buttons and the
// download mark. It sends nothing to the back end; it offers buttons and
// shows what the detail pane tells it.
class EventPlayWidget : public QWidget
{
    Q_OBJECT
public:
    enum { GuardMs = 1000, RedrawDelayMs = 50 };

    explicit EventPlayWidget(QWidget *parent = nullptr);
    ~EventPlayWidget() override;

    void showIdle(bool hideIndicator);
    void setPicture(const QString &path);
    QString picturePath() const { return m_picturePath; }
    void setControlsEnabled(bool on);
    void showCaptureFlash(bool show);
    void showRecIndicator();
    void hideRecIndicator();
    // The handle the back end renders the event video under.
    int videoWindowHandle() const { return m_handle; }

    bool isPlaying() const { return m_playing; }
    bool isSaving() const { return m_saving; }
    QLabel *videoLabel() const { return m_video; }
    ShownPicture *pictureLoad() const { return m_shownPicture; }
    QPushButton *playButton() const { return m_play; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *captureButton() const { return m_capture; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *recIndicator() const { return m_rec; }
    IrRegularButton *captureFlash() const { return m_flash; }

signals:
    void signalStartPlayback();
    void signalStopPlayback();
    void signalEventCapture();
    void signalEventSave();
    void signalEventStopSave();

public slots:
    void onSlotClickedButton();
    void onSlotDrawUpdateEnable(bool isOn);
    void onSlotTimerOut();
    void timeoutSlot();
    void translateLanguage();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *pictureButton(const QString &picture);

    QString m_picturePath;
    QLabel *m_video = nullptr;
    ShownPicture *m_shownPicture = nullptr;
    int m_handle = 0;
    QPushButton *m_play = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_rec = nullptr;
    QPushButton *m_capture = nullptr;
    QPushButton *m_save = nullptr;
    IrRegularButton *m_flash = nullptr;
    QTimer *m_guardTimer = nullptr;
    bool m_playing = false;
    bool m_saving = false;
    bool m_starting = false;
    bool m_updatesOn = true;
    bool m_controlsEnabled = true;
};

#endif
