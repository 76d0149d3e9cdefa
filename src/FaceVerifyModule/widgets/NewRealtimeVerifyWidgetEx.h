#pragma once

#include "FaceTargetCompletion.h"
#include "MessageDispatcher.h"
#include "VerifyAlarmInfo.h"

#include <QDateTime>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class VerifyTimelineWidget;

// The content of the face-match window: every face report of the alarm road
// becomes a record, completed from the comparison-target store, filed in the
// record cache and counted on the time line; the slot the operator picks is
// listed as capture pictures and hit panels. Takes reports only on the
// face-verification layout (system/syslayout 2).
class NewRealtimeVerifyWidgetEx : public QWidget, public MessageDispatcher
{
    Q_OBJECT
public:
    enum { FaceLayout = 2, HitItemHeight = 172 };

    explicit NewRealtimeVerifyWidgetEx(QWidget *parent = nullptr);

    void translateLanguage();
    void dispatchMessage(void *notice) override;
    // Takes one record as dispatchMessage does after the filter.
    void takeRecord(VerifyAlarmInfo record);

    VerifyTimelineWidget *timeline() const { return m_timeline; }
    QListWidget *captureList() const { return m_captures; }
    QListWidget *hitList() const { return m_hits; }
    bool isExiting() const { return m_exiting; }
    bool isListening() const { return m_listening; }

public slots:
    void onSlotClickedExpendAlarmListFunc(int clicked, const QDateTime &time, int type, bool show);
    void onSlotExitApp();

private:
    void clearList(QListWidget *list);
    QListWidgetItem *captureItem(const VerifyAlarmInfo &record);
    QListWidgetItem *hitItem(const VerifyAlarmInfo &record, int row);
    void fill(QListWidget *list, int clicked, const QDateTime &time, int type);

    VerifyTimelineWidget *m_timeline = nullptr;
    QPushButton *m_captureHeader = nullptr;
    QListWidget *m_captures = nullptr;
    QPushButton *m_hitHeader = nullptr;
    QListWidget *m_hits = nullptr;
    bool m_exiting = false;
    bool m_listening = false;  // registered with the alarm road
    FaceTargetCompletion m_completion;
};
