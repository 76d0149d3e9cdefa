#pragma once

#include "FaceTargetCompletion.h"
#include "MessageDispatcher.h"
#include "VerifyAlarmInfo.h"

#include <QDateTime>
#include <QList>
#include <QHash>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class NewVerifyDetailWidget;
class QPushButton;
class SqlCompareDatabase;
class VerifyTimelineWidget;

// The content of the face-match window: every face report of the alarm road
// becomes a record, completed from the comparison-target store, filed in the
// record cache and counted on the time line; the slot the operator picks is
// listed as capture pictures and hit panels. Takes reports only on the
// face-verification layout (system/syslayout 2).
//
// Built for a steady stream: the hits of one round of reports go to the
// store in one transaction, new comparisons reach the hit list together once
// the round is over, and only the hit rows in view (and a few beside them)
// carry a panel, however many rows the list holds; the panels are a few,
// made once and moved over the rows in view, each showing the row under it.
// Capture pictures are read at the size shown on the shared loader's worker
// threads (PictureLoader) and reach their rows after; a list emptied drops
// the reads it asked for.
class NewRealtimeVerifyWidgetEx : public QWidget, public MessageDispatcher
{
    Q_OBJECT
public:
    enum { FaceLayout = 2, HitItemHeight = 172, PanelMargin = 2, MinPanelRows = 6 };

    explicit NewRealtimeVerifyWidgetEx(QWidget *parent = nullptr);
    ~NewRealtimeVerifyWidgetEx() override;

    void translateLanguage();
    void dispatchMessage(void *notice) override;
    // Takes one record as dispatchMessage does after the filter.
    void takeRecord(VerifyAlarmInfo record);

    VerifyTimelineWidget *timeline() const { return m_timeline; }
    QListWidget *captureList() const { return m_captures; }
    QListWidget *hitList() const { return m_hits; }
    // The panel showing the hit row, when the row is in or near the view.
    NewVerifyDetailWidget *hitPanel(int row) const;
    bool isExiting() const { return m_exiting; }
    bool isListening() const { return m_listening; }

public slots:
    void onSlotClickedExpendAlarmListFunc(int clicked, const QDateTime &time, int type, bool show);
    void onSlotExitApp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearList(QListWidget *list);
    QListWidgetItem *captureItem(const VerifyAlarmInfo &record);
    void insertHit(const VerifyAlarmInfo &record, int row);
    void fill(QListWidget *list, int clicked, const QDateTime &time, int type);
    // The round's new comparisons, newest on top.
    void takeNewHits();
    // Panels for the rows in view, none for the others.
    void placeHitPanels();
    // The part of a hit row the viewport shows across.
    QRect visibleRow(QRect row) const;
    QSize hitRowSize() const;
    void widenRowsFor(const QHash<QListWidgetItem *, NewVerifyDetailWidget *> &placed);
    void commitStoreBatch();
    void takeCapturePicture(quint64 ticket, const QImage &picture);

    // What a list shows of a slot: the slot and how many of its records of
    // the list's type, the first ones in stored order.
    struct Listed
    {
        QDateTime key;
        int count = 0;
    };

    VerifyTimelineWidget *m_timeline = nullptr;
    QPushButton *m_captureHeader = nullptr;
    QListWidget *m_captures = nullptr;
    QPushButton *m_hitHeader = nullptr;
    QListWidget *m_hits = nullptr;
    bool m_exiting = false;
    bool m_listening = false;  // registered with the alarm road
    SqlCompareDatabase *m_store;  // outlives the view, as for the completion
    FaceTargetCompletion m_completion;
    Listed m_listedCaptures;
    Listed m_listedHits;
    QList<VerifyAlarmInfo> m_hitRecords;  // the record of each hit row
    QList<VerifyAlarmInfo> m_newHits;     // waiting for takeNewHits, oldest first
    QVector<NewVerifyDetailWidget *> m_panels;  // every panel made, on the list's viewport
    // The width every hit row takes at least: the most a panel of the listed
    // rows needed; a narrow list scrolls sideways to it.
    int m_cardWidth = 0;
    QHash<QListWidgetItem *, NewVerifyDetailWidget *> m_panelOf;  // hit rows near the view
    QHash<quint64, QListWidgetItem *> m_waitingIcons;  // by ticket: capture rows whose picture is being read
    QTimer m_newHitTimer;
    QTimer m_storeTimer;
};
