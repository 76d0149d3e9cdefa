#include "NewRealtimeVerifyWidgetEx.h"

#include "AppLifecycle.h"
#include "DEVICENOTICE.h"
#include "FaceMatchNames.h"
#include "GlobalDataCenter.h"
#include "LogicMdlCodes.h"
#include "MessageCenter.h"
#include "NewVerifyDetailWidget.h"
#include "PageRegistry.h"
#include "PictureLoader.h"
#include "SqlCompareDatabase.h"
#include "VerifyAlarmLabelWidget.h"
#include "VerifyRealtimeDataCenter.h"
#include "VerifyTimelineWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char *const kHeaderStyle =
    "QPushButton {padding-left:18px;text-align:left;background-color:#e7eef6;color:#333333;"
    "border:1px solid #dbe4eb;border-top:none;border-bottom:none;}";
const char *const kListStyle =
    "QListWidget{border:1px solid #dbe4eb;border-bottom:none;}"
    "QListWidget::item{background:#f2f7fb;}"
    "QScrollBar:vertical{width:2px;background:#dce4eb;}"
    "QScrollBar:horizontal{height:2px;background:#dce4eb;}"
    "QScrollBar::add-page,QScrollBar::sub-page{background:#f1f1f1;}"
    "QScrollBar::handle,QScrollBar::add-line,QScrollBar::sub-line{background:#49c200;}";
const char *const kCaptureItemStyle = "QListWidget::item{margin-top:5px;margin-bottom:5px;}";
const char *const kHitItemStyle =
    "QListWidget::item{border:1px solid #dbe4eb;}QListWidget::item:selected{background:#e4eff9;}";

// Read from the data folder's settings at each use, as the operator may change it.
QString storeFolder()
{
    return GlobalDataCenter::instance()->getStorePath();
}

} // namespace

NewRealtimeVerifyWidgetEx::NewRealtimeVerifyWidgetEx(QWidget *parent)
    : QWidget(parent), m_store(SqlCompareDatabase::instance()), m_completion(m_store, &storeFolder)
{
    receiveAlways = 1;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(10);
    m_timeline = new VerifyTimelineWidget(this);
    m_timeline->setFixedWidth(274);

    auto column = [this](QPushButton *&header, QListWidget *&list, const QString &icon) {
        auto *c = new QVBoxLayout;
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(0);
        header = new QPushButton(this);
        header->setFixedHeight(35);
        header->setIconSize(QSize(20, 24));
        header->setIcon(QIcon(icon));
        header->setStyleSheet(QLatin1String(kHeaderStyle));
        list = new QListWidget(this);
        list->setResizeMode(QListView::Adjust);
        list->setMovement(QListView::Static);
        list->setFocusPolicy(Qt::NoFocus);
        c->addWidget(header);
        c->addWidget(list);
        return c;
    };
    QVBoxLayout *captureColumn = column(m_captureHeader, m_captures, QStringLiteral(":/compare/capture-pressed"));
    QVBoxLayout *hitColumn = column(m_hitHeader, m_hits, QStringLiteral(":/compare/hit-pressed"));
    m_captures->setFixedWidth(368);
    m_captures->setViewMode(QListView::IconMode);
    m_captures->setFlow(QListView::LeftToRight);
    m_captures->setIconSize(QSize(80, 92));
    m_captures->setSpacing(4);
    m_captures->setStyleSheet(QLatin1String(kListStyle) + QLatin1String(kCaptureItemStyle));
    m_hits->setViewMode(QListView::ListMode);
    // Every row has one size: a layout need not ask each row for its own.
    m_hits->setUniformItemSizes(true);
    m_captures->setUniformItemSizes(true);
    m_hits->setSpacing(5);
    m_hits->setStyleSheet(QLatin1String(kListStyle) + QLatin1String(kHitItemStyle));
    translateLanguage();
    // Both run once control is back in the event loop, after the round.
    m_newHitTimer.setSingleShot(true);
    m_newHitTimer.setInterval(0);
    connect(&m_newHitTimer, &QTimer::timeout, this, &NewRealtimeVerifyWidgetEx::takeNewHits);
    m_storeTimer.setSingleShot(true);
    m_storeTimer.setInterval(0);
    connect(&m_storeTimer, &QTimer::timeout, this, &NewRealtimeVerifyWidgetEx::commitStoreBatch);
    connect(m_hits->verticalScrollBar(), &QScrollBar::valueChanged, this, &NewRealtimeVerifyWidgetEx::placeHitPanels);
    m_hits->viewport()->installEventFilter(this);
    layout->addWidget(m_timeline);
    layout->addLayout(captureColumn);
    layout->addLayout(hitColumn);

    connect(&PageRegistry::instance().lifecycle(), &AppLifecycle::exiting, this,
            &NewRealtimeVerifyWidgetEx::onSlotExitApp);
    connect(m_timeline, &VerifyTimelineWidget::signalExpendTimeAlarm, this,
            &NewRealtimeVerifyWidgetEx::onSlotClickedExpendAlarmListFunc, Qt::QueuedConnection);
    if (GlobalDataCenter::instance()->getSysLayout() == FaceLayout) {
        MessageCenter::instance()->addListener(this);
        m_listening = true;
    }
}

NewRealtimeVerifyWidgetEx::~NewRealtimeVerifyWidgetEx()
{
    if (m_storeTimer.isActive())
        commitStoreBatch();
}

void NewRealtimeVerifyWidgetEx::translateLanguage()
{
    m_captureHeader->setText(tr("Capture"));
    m_hitHeader->setText(tr("Hit Info"));
}

void NewRealtimeVerifyWidgetEx::dispatchMessage(void *notice)
{
    if (m_exiting || !notice)
        return;
    VerifyAlarmInfo record;
    if (!VerifyAlarmInfo::fromNotice(*static_cast<DEVICENOTICE *>(notice), &record))
        return;
    takeRecord(record);
}

void NewRealtimeVerifyWidgetEx::takeRecord(VerifyAlarmInfo record)
{
    // Every hit adds a store row: the round's rows go to the disk at once.
    if (m_store && !record.hits.isEmpty() && !m_store->batch().isOpen() && m_store->batch().begin())
        m_storeTimer.start();
    m_completion.complete(record);
    VerifyRealtimeDataCenter::instance()->addRecord(record);
    m_timeline->onSlotAlarmCountUpdate(record.type, false);
}

void NewRealtimeVerifyWidgetEx::commitStoreBatch()
{
    m_storeTimer.stop();
    if (m_store)
        m_store->batch().commit();
}

void NewRealtimeVerifyWidgetEx::clearList(QListWidget *list)
{
    if (list == m_hits) {
        for (NewVerifyDetailWidget *panel : qAsConst(m_panels))
            panel->hide();
        m_hitRecords.clear();
        m_newHits.clear();
        m_panelOf.clear();
        m_listedHits = Listed();
        m_cardWidth = 0;
    } else {
        PictureLoader::shared()->cancel(this);
        m_waitingIcons.clear();
        m_listedCaptures = Listed();
    }
    list->clear();
}

void NewRealtimeVerifyWidgetEx::takeCapturePicture(quint64 ticket, const QImage &picture)
{
    QListWidgetItem *item = m_waitingIcons.take(ticket);
    if (item && !picture.isNull())
        item->setIcon(QIcon(QPixmap::fromImage(picture)));
}

NewVerifyDetailWidget *NewRealtimeVerifyWidgetEx::hitPanel(int row) const
{
    return row >= 0 && row < m_hits->count() ? m_panelOf.value(m_hits->item(row)) : nullptr;
}

QListWidgetItem *NewRealtimeVerifyWidgetEx::captureItem(const VerifyAlarmInfo &record)
{
    auto *item = new QListWidgetItem;
    // Read off the GUI thread: the icon follows when the picture is in.
    if (!record.picturePath.isEmpty()) {
        const quint64 ticket = PictureLoader::shared()->load(
            this, record.picturePath, m_captures->iconSize(), Qt::IgnoreAspectRatio,
            [this](quint64 t, const QImage &picture) { takeCapturePicture(t, picture); });
        m_waitingIcons.insert(ticket, item);
    }
    item->setSizeHint(QSize((m_captures->width() - 25) / 4, m_captures->iconSize().height() + 25));
    const QString channel = FaceMatchNames::channelName(record.deviceId, record.channel);
    item->setText(channel);
    item->setToolTip(channel);
    return item;
}

void NewRealtimeVerifyWidgetEx::insertHit(const VerifyAlarmInfo &record, int row)
{
    auto *item = new QListWidgetItem;
    item->setSizeHint(hitRowSize());
    m_hits->insertItem(row, item);
    m_hitRecords.insert(row, record);
}

void NewRealtimeVerifyWidgetEx::takeNewHits()
{
    if (m_newHits.isEmpty())
        return;
    for (const VerifyAlarmInfo &r : qAsConst(m_newHits))
        insertHit(r, 0);
    m_newHits.clear();
    placeHitPanels();
}

void NewRealtimeVerifyWidgetEx::placeHitPanels()
{
    const int count = m_hits->count();
    // The first row reaching into the view; rows are laid out top down.
    int first = 0;
    for (int low = 0, high = count - 1; low <= high;) {
        const int mid = (low + high) / 2;
        const QRect r = m_hits->visualItemRect(m_hits->item(mid));
        if (!r.isValid()) {
            first = 0;  // not laid out yet: the top is what shows first
            break;
        }
        if (r.bottom() < 0) {
            low = mid + 1;
            first = low;
        } else {
            high = mid - 1;
            first = mid;
        }
    }
    const int rowHeight = HitItemHeight + 2 * m_hits->spacing();
    const int shown = qMax(int(MinPanelRows), m_hits->viewport()->height() / rowHeight + 1);
    const int from = qMax(0, first - PanelMargin);
    const int to = qMin(count, first + shown + PanelMargin);
    // Made, and styled, as soon as the view's size is known, ready for the first rows.
    while (m_panels.size() < shown + 2 * PanelMargin) {
        auto *panel = new NewVerifyDetailWidget(m_hits->viewport());
        panel->hide();
        panel->ensurePolished();
        m_panels << panel;
    }
    // A row keeps its panel while it stays near the view; the others' panels
    // show the rows that came into it. Panels are made only when the view
    // grows, never per batch.
    QHash<QListWidgetItem *, NewVerifyDetailWidget *> placed;
    for (int row = from; row < to; ++row) {
        QListWidgetItem *item = m_hits->item(row);
        if (NewVerifyDetailWidget *panel = m_panelOf.value(item))
            placed.insert(item, panel);
    }
    QVector<NewVerifyDetailWidget *> free;
    for (NewVerifyDetailWidget *panel : qAsConst(m_panels)) {
        if (!placed.key(panel))
            free << panel;
    }
    for (int row = from; row < to; ++row) {
        QListWidgetItem *item = m_hits->item(row);
        NewVerifyDetailWidget *panel = placed.value(item);
        if (!panel) {
            panel = free.takeLast();
            panel->setData(m_hitRecords.at(row));
            placed.insert(item, panel);
        }
        panel->setGeometry(visibleRow(m_hits->visualItemRect(item)));
        panel->show();
    }
    for (NewVerifyDetailWidget *panel : qAsConst(free))
        panel->hide();
    m_panelOf = placed;
    widenRowsFor(placed);
}

QSize NewRealtimeVerifyWidgetEx::hitRowSize() const
{
    return QSize(qMax(m_hits->viewport()->width(), m_cardWidth), HitItemHeight);
}

void NewRealtimeVerifyWidgetEx::widenRowsFor(const QHash<QListWidgetItem *, NewVerifyDetailWidget *> &placed)
{
    // A row narrower than its pictures need (a 1024 x 768 window) gets their
    // room, every row alike: the list scrolls sideways to it.
    int widest = m_cardWidth;
    for (NewVerifyDetailWidget *panel : placed)
        widest = qMax(widest, panel->widthNeeded());
    if (widest == m_cardWidth)
        return;
    m_cardWidth = widest;
    const QSize row = hitRowSize();
    for (int i = 0; i < m_hits->count(); ++i)
        m_hits->item(i)->setSizeHint(row);
    for (auto it = placed.cbegin(); it != placed.cend(); ++it)
        it.value()->setGeometry(visibleRow(m_hits->visualItemRect(it.key())));
}

QRect NewRealtimeVerifyWidgetEx::visibleRow(QRect row) const
{
    // A row keeps the width the viewport had when it came and starts after the
    // spacing: its panel stops short of the viewport's edge, so that the
    // button at its right shows whole, unless its pictures need more room.
    row.setRight(qMin(row.right(), m_hits->viewport()->width() - 1 - m_hits->spacing()));
    row.setWidth(qMax(row.width(), m_cardWidth));
    return row;
}

bool NewRealtimeVerifyWidgetEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_hits->viewport() && event->type() == QEvent::Resize)
        placeHitPanels();
    return QWidget::eventFilter(watched, event);
}

void NewRealtimeVerifyWidgetEx::fill(QListWidget *list, int clicked, const QDateTime &time, int type)
{
    // A list emptied for a slot takes all its records; a new record's request
    // takes those of the slot the list does not show yet, each once. So the
    // requests of one round, each for the newest record, or one made for a
    // record filed under the slot before (at a ten-second mark of a minute
    // that is a multiple of ten), never list a record twice.
    Listed &listed = list == m_hits ? m_listedHits : m_listedCaptures;
    if (listed.key != time)
        listed = Listed{time, 0};
    QList<VerifyAlarmInfo> batch;
    listed.count += VerifyRealtimeDataCenter::instance()->getRecordsAfter(time, type, listed.count, batch);
    if (list == m_hits) {
        if (clicked != 1) {
            // Gathered: the round's comparisons make one change of the list.
            m_newHits += batch;
            m_newHitTimer.start();
            return;
        }
        // An opened slot reads newest first too, as live records keep it.
        for (const VerifyAlarmInfo &r : qAsConst(batch))
            insertHit(r, 0);
        placeHitPanels();
        return;
    }
    // Records on top, the newest first, whether the slot was opened or is live.
    for (const VerifyAlarmInfo &r : qAsConst(batch))
        list->insertItem(0, captureItem(r));
}

void NewRealtimeVerifyWidgetEx::onSlotClickedExpendAlarmListFunc(int clicked, const QDateTime &time, int type, bool show)
{
    const bool captures = VerifyAlarmLabelWidget::masksUnknown(type);
    const bool hits = VerifyAlarmLabelWidget::masksKnown(type);
    if (clicked == 1) {
        if (captures)
            clearList(m_captures);
        if (hits)
            clearList(m_hits);
    }
    if (!show)
        return;
    if (captures)
        fill(m_captures, clicked, time, AlarmType::FaceCapture);
    if (hits)
        fill(m_hits, clicked, time, AlarmType::FaceCompare);
}

void NewRealtimeVerifyWidgetEx::onSlotExitApp()
{
    m_exiting = true;
    m_timeline->stopTimers();
}
