#pragma once

#include "AlarmLevelCounter.h"
#include "MessageDispatcher.h"

#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QWidget;

// The alarm status bar along the bottom of a page. It counts every alarm by
// level, follows the handling of alarms, and carries the alarm-sound and
// "Pop Link" switches, which belong to MessageCenter and so are the same in
// every page's bar. Its buttons only emit signals; the owning page decides.
class BottomWidget : public QWidget, public MessageDispatcher
{
    Q_OBJECT
public:
    enum Counter { TotalCounter, AlarmCounter, ImportantCounter, NormalCounter, NoticeCounter, CounterCount };

    explicit BottomWidget(QWidget *parent = nullptr);
    ~BottomWidget() override;

    void dispatchMessage(void *notice) override;

    void setPauseLook(bool paused);
    // true hides the "Pop Link" panel; false shows it and hides the pause button.
    void setCheckBoxPanelHidden(bool hidden);

    const AlarmLevelCounter &counters() const { return m_counters; }
    QPushButton *counterButton(int counter) const;
    QPushButton *soundButton() const { return m_soundButton; }
    QPushButton *pauseButton() const { return m_pauseButton; }
    QCheckBox *popLinkBox() const { return m_popLink; }
    QWidget *popLinkPanel() const { return m_popPanel; }

signals:
    void onClickedTotal();
    void onClickedAlarm();
    void onClickedImportant();
    void onClickedNormal();
    void onClickedNotice();
    void onClickedShutSound();
    void onClickedShutPopup();
    void onClickedPauseRefresh();

public slots:
    // An alarm of 'level' was handled (changed -1) or counted again.
    void onSlotLevelStatisticUpdate(int level, int changed);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void translateLanguage();
    void onSlotClickedButton();
    void onSlotPopcheckState(int state);
    void onSlotSynchSoundStatus();
    void onSlotOpenLinkStatus();

private:
    void countAlarm(int alarmType, int deviceId, int channel);
    void initTexts();
    void writeCounter(int counter, bool spaced);
    static int counterForLevel(int level);

    AlarmLevelCounter m_counters;
    QString m_labels[CounterCount];
    QPushButton *m_counterButtons[CounterCount] = {};
    QPushButton *m_soundButton = nullptr;
    QWidget *m_popPanel = nullptr;
    QCheckBox *m_popLink = nullptr;
    QPushButton *m_pauseButton = nullptr;
    QPixmap m_background;
};
