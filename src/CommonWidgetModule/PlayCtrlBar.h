// The 45-pixel bar under a recorded-video surface: stop, play or pause,
// step, the speed steps with their label, a floating volume slider and
// save-as. It sends nothing to the back end; its owner turns the signals
// into calls and drives its look.
#pragma once

#include <QWidget>

class PushButton;
class QLabel;
class QSlider;
class QStackedWidget;

class PlayCtrlBar : public QWidget
{
    Q_OBJECT
public:
    enum Type { AlarmRecordBar = 1, LocalFileBar = 2 };

    explicit PlayCtrlBar(QWidget *parent = nullptr);

    // Type 1 shows only the stop, play and step group.
    void setBarType(int type);
    int barType() const { return m_type; }
    // Playing shows the pause button; stopped resets speed, sound and slider.
    void setPlayState(bool playing);
    bool showsPause() const;

    // The step a back-end speed value shows (25 is normal: "0").
    static QString speedText(int value);

    QString speedLabelText() const;
    QString volumePicture() const;
    QSlider *volumeSlider() const { return m_volumeSlider; }
    QWidget *centreGroup() const { return m_centre; }
    QWidget *speedGroup() const { return m_speed; }
    QWidget *rightGroup() const { return m_right; }
    PushButton *stopButton() const { return m_stopButton; }
    PushButton *playButton() const { return m_playButton; }
    PushButton *pauseButton() const { return m_pauseButton; }
    PushButton *stepButton() const { return m_stepButton; }
    PushButton *speedUpButton() const { return m_speedUpButton; }
    PushButton *speedDownButton() const { return m_speedDownButton; }
    PushButton *volumeButton() const { return m_volumeButton; }
    PushButton *saveAsButton() const { return m_saveAsButton; }

signals:
    void onSignalStop();
    void onSignalStart();
    void onSignalPause();
    void onSignalBack();
    void onSignalPrev();
    void onSignalSpeedAdd();
    void onSignalSpeedSub();
    void onSignalSaveAs();
    void onSignalZoom();
    void volumeChanged(int value);

public slots:
    void onSlotClickedButton();
    void setSoundMuteFlag(bool isMute = false);
    void onSlotShowVolumeSlider();
    void onSlotVolumeChanged(int value);
    void onSlotChangeVolume(int delta);
    void onSlotHideVolumeSlider();
    void onSlotSpeedValue(int value);
    void translateLanguage();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PushButton *makeButton(QWidget *parent, const QString &picture);
    void setVolumePicture(const QString &picture);

    int m_type = LocalFileBar;
    QStackedWidget *m_playPause = nullptr;
    QWidget *m_centre = nullptr;
    QWidget *m_speed = nullptr;
    QWidget *m_right = nullptr;
    PushButton *m_stopButton = nullptr;
    PushButton *m_playButton = nullptr;
    PushButton *m_pauseButton = nullptr;
    PushButton *m_stepButton = nullptr;
    PushButton *m_backButton = nullptr;
    PushButton *m_speedUpButton = nullptr;
    QLabel *m_speedLabel = nullptr;
    PushButton *m_speedDownButton = nullptr;
    PushButton *m_volumeButton = nullptr;
    PushButton *m_saveAsButton = nullptr;
    QSlider *m_volumeSlider = nullptr;
};
