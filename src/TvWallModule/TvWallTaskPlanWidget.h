#pragma once

#include "TvWallRecords.h"
#include "TvWallWindowRecords.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <memory>

class DecoderNoticeView;
class QComboBox;
class QLabel;
class QPushButton;
class TvWallDrawVirtScreenWidget;
class TvWallTaskCopyWidget;
class TvWallTaskTable;

// The "TvWall Task" page of the plan configuration window: a week of up to
// four view tasks a day for one virtual screen of a wall. Save reads the
// screen's scene from the wall's master decoder (1015), then stores the
// week and sends it to the decoder as one block (1016); every save ends in
// one message, and a second save waits until the first has ended.
class TvWallTaskPlanWidget : public QWidget
{
    Q_OBJECT
public:
    enum { AnswerTimeoutMs = 30000, FollowUpDelayMs = 100, ReadScene = 2, WeeklyPlan = 1 };

    explicit TvWallTaskPlanWidget(QWidget *parent = nullptr);
    ~TvWallTaskPlanWidget() override;

    QComboBox *wallList() const { return m_walls; }
    QComboBox *screenList() const { return m_screens; }
    TvWallTaskTable *table() const { return m_table; }
    TvWallDrawVirtScreenWidget *drawnWall() const { return m_drawn; }
    TvWallTaskCopyWidget *copyDialog() const { return m_copy.get(); }
    QTimer *answerTimer() { return &m_answerTimer; }
    bool isSaving() const { return m_state != Idle; }

public slots:
    void refreshTvWallInfo();
    void onSlotChangedTvWallFunc(int index);
    void onSlotChangedVirtualScreenFunc(int index);
    void onSlotHotCurrentScreenFunc(QString screenId);
    void onSlotCopyFunc();
    void onSlotClearFunc();
    void onSlotSaveFunc();
    void convertRectangleToLayout(QList<QRect> rc, QList<QRect> &spanList);
    void onSlotUpdateScreenTaskCountFunc(int total);

private slots:
    void onSlotReceiveNoticeFunc(const DecoderNoticeView &view);
    void onSlotPopNoticeMessageBoxFunc();
    void onSlotDeletePlanViewFunc(int viewId);
    void onSlotSendTvwallPlanTaskFunc();

protected:
    void showEvent(QShowEvent *event) override;
    // Its texts follow the installed translator.
    void changeEvent(QEvent *event) override;

private:
    enum State { Idle, WaitingScene, WaitingPlan };

    void translateLanguage();
    // The stored walls offered, no screen chosen, the table disabled.
    void listStoredWalls();
    QString currentScreenId() const;
    void endSave(const QString &message);
    void onAnswerTimeout();

    QComboBox *m_walls;
    QComboBox *m_screens;
    TvWallDrawVirtScreenWidget *m_drawn;
    TvWallTaskTable *m_table;
    std::unique_ptr<TvWallTaskCopyWidget> m_copy;
    QPushButton *m_copyButton;
    QPushButton *m_clearButton;
    QPushButton *m_saveButton;
    QLabel *m_screenTitle;
    QLabel *m_tableTitle;
    QLabel *m_wallLabel;
    QLabel *m_screenLabel;
    TvWallRecord m_wall;
    bool m_saveResult = false;
    bool m_clearingSent = false;
    // The last scene a 1015 answer brought.
    TvWallScene *m_scene;

    State m_state = Idle;
    QString m_saveScreen;
    QTimer m_answerTimer;
    // Blocks handed to the back end, freed when their answer brings them
    // back: scene buffers, and plan blocks with their entry counts.
    QList<void *> m_sceneRequests;
    QHash<void *, int> m_planBlocks;
    void *m_pendingPlan = nullptr;
};
