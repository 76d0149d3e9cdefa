/*
 * Shows one event with its type, time, source, level icon, picture and playback, and offers
 * actions on it. The shown event is held in m_current, and the same record is passed to the video
 * control so that playback matches the fields. displayEvent switches to another event,
 * onEventChanged takes in changes to the shown one, and resetFieldInformation empties the pane.
 * The action slots change the record and hand it to the store if one is set, or pass it on by
 * signal. Playback is stopped before the pane changes to another event or is emptied.
 */
#include "EventDetailWidget.h"

#include "CCommonAlarmVideoPort.h"
#include "EventPlayWidget.h"
#include "EventVideoControl.h"

#include "AlarmTypeCatalogue.h"
#include "EventNoticeRules.h"
#include "EventPicture.h"
#include "EventStorePort.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const char *const kValueStyle =
    "QLabel{ color:#4d585a; font-size:12px; font-family:\"微软雅黑\"; background:transparent; }";
const char *const kActionStyle =
    "QPushButton{ color:#434343; border:none; }QPushButton::hover{ color:#0785ec }"
    "QPushButton::pressed{ color:#0785ec; }";
// Shown while the pane holds no event.
const QString kNoLevelIcon = QStringLiteral(":/event/event-green");
}  // namespace

// Without a port from the caller the pane creates one and owns it; a port passed in stays the
// caller's, so it must outlive the pane's use of it.
EventDetailWidget::EventDetailWidget(QWidget *parent, AlarmVideoPort *video) : QWidget(parent)
{
    if (!video) {
        m_ownVideoPort = std::make_unique<CCommonAlarmVideoPort>();
        video = m_ownVideoPort.get();
    }
    setStyleSheet(QStringLiteral("QWidget{ background-color:#ffffff; }"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 0, 5, 5);
    outer->setSpacing(1);

    auto *titleBar = new QWidget(this);
    titleBar->setFixedHeight(40);
    auto *titleRow = new QHBoxLayout(titleBar);
    m_title = new QLabel(titleBar);
    m_title->setStyleSheet(QStringLiteral("QLabel{ font-size:14px; color:#333333; background:transparent; }"));
    m_favorite = new QPushButton(titleBar);
    m_favorite->setCheckable(true);
    m_favorite->setCursor(Qt::PointingHandCursor);
    m_favorite->setStyleSheet(QStringLiteral("QPushButton{ background:transparent; }"));
    m_favorite->setIcon(QIcon(QStringLiteral(":/common/pentagram-gray")));
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_favorite);

    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(6, 20, 6, 20);
    bodyLayout->setSpacing(20);
    auto *grid = new QGridLayout;
    for (int i = 0; i < 3; ++i)
        m_captions[i] = new QLabel(body);
    m_type = new QLabel(body);
    m_time = new QLabel(body);
    m_channel = new QLabel(body);
    // The order of the values matches the captions set in translateLanguage: type, time, channel.
    QLabel *values[3] = {m_type, m_time, m_channel};
    for (int i = 0; i < 3; ++i) {
        values[i]->setStyleSheet(QLatin1String(kValueStyle));
        grid->addWidget(m_captions[i], i, 0);
        grid->addWidget(values[i], i, 1);
    }
    m_levelIcon = new QLabel(body);
    m_levelIcon->setPixmap(QPixmap(kNoLevelIcon));
    // Spans all three rows, to the right of the values.
    grid->addWidget(m_levelIcon, 0, 2, 3, 1);

    m_play = new EventPlayWidget(body);
    // The pane draws its own frame round the video.
    m_play->setAttribute(Qt::WA_StyledBackground);
    m_play->setStyleSheet(QStringLiteral("QWidget{ border:1px solid; }"));
    m_video = new EventVideoControl(video, this);
    // The video control gets the window handle of the pane, so the pane has to be built first.
    m_video->setHandle(m_play->videoWindowHandle());

    m_descriptionCaption = new QLabel(body);
    m_description = new QTextEdit(body);
    m_description->setFixedSize(246, 118);
    // The user cannot type here, but setPlainText still sends textChanged, so the length check
    // runs on text set by code.
    m_description->setEnabled(false);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_description->setWordWrapMode(QTextOption::WordWrap);
    m_description->setStyleSheet(QStringLiteral("QTextEdit{ color:#222222 ;border:1px solid #d4d4d4; }"));

    auto *actions = new QHBoxLayout;
    for (int a = 0; a < ActionCount; ++a) {
        // A one-pixel bar goes before each button but the first, so the bars stand only between
        // buttons.
        if (a > 0) {
            auto *bar = new QLabel(body);
            bar->setFixedWidth(1);
            bar->setStyleSheet(QStringLiteral("QLabel{ background-color:#0785ec; }"));
            actions->addWidget(bar);
        }
        m_actions[a] = new QPushButton(body);
        m_actions[a]->setCursor(Qt::PointingHandCursor);
        m_actions[a]->setStyleSheet(QLatin1String(kActionStyle));
        actions->addWidget(m_actions[a]);
    }

    bodyLayout->addLayout(grid);
    bodyLayout->addWidget(m_play);
    bodyLayout->addWidget(m_descriptionCaption);
    bodyLayout->addWidget(m_description);
    bodyLayout->addLayout(actions);
    bodyLayout->addStretch();
    outer->addWidget(titleBar);
    outer->addWidget(body);

    connect(m_favorite, &QPushButton::clicked, this, &EventDetailWidget::onClickedFavoriteEvent);
    connect(m_description, &QTextEdit::textChanged, this, &EventDetailWidget::onSlotCheckTextLength);
    connect(m_actions[UpdateAction], &QPushButton::clicked, this, &EventDetailWidget::onSlotEventUpdate);
    connect(m_actions[HandleAction], &QPushButton::clicked, this, &EventDetailWidget::onSlotEventHandle);
    connect(m_actions[MarkAction], &QPushButton::clicked, this, &EventDetailWidget::onSlotEventMark);
    connect(m_actions[IgnoreAction], &QPushButton::clicked, this, &EventDetailWidget::onSlotEventIgnore);
    // The pane and the video control do not call each other here: the pane's requests go to the
    // control, and the control's state comes back as signals that change what the pane shows.
    connect(m_play, &EventPlayWidget::signalStartPlayback, m_video, &EventVideoControl::onClickedPlayVideo);
    connect(m_play, &EventPlayWidget::signalStopPlayback, m_video, &EventVideoControl::onSlotStopCurrentPlayback);
    connect(m_play, &EventPlayWidget::signalEventCapture, m_video, &EventVideoControl::onSlotCapturePlayback);
    connect(m_play, &EventPlayWidget::signalEventSave, m_video, &EventVideoControl::onSlotSavePlayback);
    connect(m_play, &EventPlayWidget::signalEventStopSave, m_video, &EventVideoControl::onSlotStopSavePlayback);
    connect(m_video, &EventVideoControl::paneIdle, m_play, &EventPlayWidget::showIdle);
    connect(m_video, &EventVideoControl::paneRepaint, m_play, qOverload<>(&QWidget::update));
    connect(m_video, &EventVideoControl::captureFlashShown, m_play, &EventPlayWidget::showCaptureFlash);
    connect(m_video, &EventVideoControl::savingShown, m_play, [this](bool shown) {
        if (shown)
            m_play->showRecIndicator();
        else
            m_play->hideRecIndicator();
    });
    // Connected on the port in use, whether it was passed in or created above.
    connect(video, &AlarmVideoPort::deviceDown, this, &EventDetailWidget::onSlotHandleDisconnect);
    translateLanguage();
    // Comes last because it touches the labels, the description and the video control, and brings
    // up the empty state with the placeholder picture.
    resetFieldInformation();
}

// Defined in this file, where the type of the owned port is complete; unique_ptr needs that to
// delete it.
EventDetailWidget::~EventDetailWidget() = default;

void EventDetailWidget::translateLanguage()
{
    m_title->setText(tr("Detail"));
    m_favorite->setText(tr("Favorite"));
    m_captions[0]->setText(tr("Type:"));
    m_captions[1]->setText(tr("Time:"));
    m_captions[2]->setText(tr("Channel:"));
    m_descriptionCaption->setText(tr("Description:"));
    m_actions[UpdateAction]->setText(tr("update"));
    m_actions[HandleAction]->setText(tr("handle"));
    m_actions[MarkAction]->setText(tr("mark"));
    m_actions[IgnoreAction]->setText(tr("ignore"));
}

QString EventDetailWidget::typeText() const { return m_type->text(); }
QString EventDetailWidget::timeText() const { return m_time->text(); }

// Does nothing when no event is shown, so callers need not check first.
void EventDetailWidget::stopEventVideo()
{
    if (hasEvent())
        m_video->onSlotStopCurrentPlayback();
}

// An empty path and a file that no longer exists both end at the placeholder, and m_picturePath
// holds the path actually shown.
void EventDetailWidget::showPicture(const QString &file)
{
    m_picturePath = !file.isEmpty() && QFileInfo::exists(file) ? file : EventPicture::placeholder();
    m_play->setPicture(m_picturePath);
}

// Takes the button's state from the record, not from the last click, so calling it also puts back
// a click that did not count.
void EventDetailWidget::showFavorite()
{
    const bool on = m_current.favorite > 0;
    m_favorite->setChecked(on);
    m_favorite->setIcon(QIcon(on ? QStringLiteral(":/common/pentagram") : QStringLiteral(":/common/pentagram-gray")));
}

// Selecting the shown event again returns at once, so its playback is not interrupted. Newer
// values for the same id are therefore not taken here; they come through onEventChanged.
void EventDetailWidget::displayEvent(const EventDBInfo &event)
{
    if (event.id == m_current.id && hasEvent())
        return;
    // Switching events never waits on the GUI thread.
    stopEventVideo();
    m_current = event;
    showFavorite();
    const QString type = AlarmTypeCatalogue::name(m_current.alarmType);
    m_type->setText(type);
    // The description starts out as the type's name, not as a text of the event's own.
    m_description->setPlainText(type);
    m_levelIcon->setPixmap(QPixmap(AlarmTypeCatalogue::icon(m_current.alarmType, m_current.alarmLevel)));
    showPicture(Utf8Text::read(m_current.picture));
    m_video->setEvent(m_current);
    // Intelligent alarms have a picture only.
    m_play->setControlsEnabled(!EventNoticeRules::isPictureOnly(m_current.alarmType));
    m_play->showIdle(true);
    const QString time = Utf8Text::read(m_current.alarmTime).trimmed();
    // Keeps the last eight characters, so a time ending in "13:45:10" shows just that; a shorter
    // text is shown whole. Trimming comes first because trailing blanks would use up some of the
    // eight.
    m_time->setText(time.right(8));
    m_time->setToolTip(time);
    const QString source = AlarmTypeCatalogue::sourceName(m_current.dev, m_current.chan, m_current.alarmType);
    // Cuts the name at about twenty average characters: at 7 pixels each that is 140 pixels. The
    // tooltip below keeps it whole.
    m_channel->setText(m_channel->fontMetrics().elidedText(source, Qt::ElideRight,
                                                           m_channel->fontMetrics().averageCharWidth() * 20));
    m_channel->setToolTip(source);
}

// Changes to other events are ignored. A disposed or ignored event leaves the pane; otherwise
// type, level icon and favourite are renewed, while time, channel, picture and description stay
// and a running playback goes on.
void EventDetailWidget::onEventChanged(const EventDBInfo &event)
{
    if (!hasEvent() || event.id != m_current.id)
        return;
    if (event.dealResult == EventNoticeRules::Disposed || event.dealResult == EventNoticeRules::Ignored) {
        // Stops before the reset, while the video control still holds this event; the reset gives
        // it an empty one.
        stopEventVideo();
        resetFieldInformation();
        return;
    }
    m_current = event;
    m_video->setEvent(m_current);
    m_type->setText(AlarmTypeCatalogue::name(m_current.alarmType));
    m_levelIcon->setPixmap(QPixmap(AlarmTypeCatalogue::icon(m_current.alarmType, m_current.alarmLevel)));
    showFavorite();
}

// Replaces the record first, because showFavorite reads it; the video control gets the empty
// record too, so it does not keep the old event.
void EventDetailWidget::resetFieldInformation()
{
    m_current = EventDBInfo();
    m_video->setEvent(m_current);
    m_type->clear();
    m_time->clear();
    m_time->setToolTip(QString());
    m_channel->clear();
    m_channel->setToolTip(QString());
    m_description->clear();
    m_levelIcon->setPixmap(QPixmap(kNoLevelIcon));
    showFavorite();
    showPicture(QString());
}

// Acts only if the shown event belongs to this device. With remove false the video stops but the
// fields stay, as after a lost connection.
void EventDetailWidget::removeDeviceEvents(int deviceId, bool remove)
{
    if (!hasEvent() || deviceId != m_current.dev)
        return;
    stopEventVideo();
    if (remove)
        resetFieldInformation();
}

void EventDetailWidget::onSlotHandleDisconnect(int deviceId)
{
    if (hasEvent() && deviceId == m_current.dev)
        stopEventVideo();
}

// The button is checkable, so Qt has already toggled it when this slot runs.
void EventDetailWidget::onClickedFavoriteEvent(bool checked)
{
    // Without a shown event there is nothing to mark.
    if (!hasEvent()) {
        // Undoes that toggle by going back to the state of the record.
        showFavorite();
        return;
    }
    m_current.favorite = checked ? 1 : 0;
    showFavorite();
    if (m_store)
        m_store->updateEvent(m_current, false);
}

void EventDetailWidget::onSlotEventUpdate()
{
    if (!hasEvent())
        return;
    // At the top level the user gets a message and neither the record nor the store is touched.
    if (m_current.alarmLevel >= EventNoticeRules::LevelAlarm) {
        ZMessageBox::showMessage(tr("Event is the highest level!"), ZMessageBox::Ok);
        return;
    }
    // The icon is not redrawn here; it follows when onEventChanged receives the event with its new
    // level.
    m_current.alarmLevel += 1;
    if (m_store)
        m_store->updateEvent(m_current, true);
}

void EventDetailWidget::onSlotEventHandle()
{
    if (!hasEvent())
        return;
    // An ignored event is not handed over, and a running video goes on in that case.
    if (m_current.dealResult == EventNoticeRules::Ignored) {
        ZMessageBox::showMessage(tr("Event has been ignored!"), ZMessageBox::Ok);
        return;
    }
    // The video stops here before the event goes to the receiver of the signal.
    stopEventVideo();
    emit signalTurntoHandlePage(m_current, true);
}

void EventDetailWidget::onSlotEventMark()
{
    if (!hasEvent())
        return;
    // Works as a switch: 1 becomes 0, and any other value becomes 1.
    m_current.marked = m_current.marked == 1 ? 0 : 1;
    if (m_store)
        m_store->updateEvent(m_current, false);
}

void EventDetailWidget::onSlotEventIgnore()
{
    if (!hasEvent())
        return;
    // Changes a copy, so the pane goes on showing the event as it was. It empties only when
    // onEventChanged receives the event with the ignored result.
    EventDBInfo ignored = m_current;
    ignored.dealResult = EventNoticeRules::Ignored;
    ignored.dealState = EventNoticeRules::StateIgnored;
    ignored.marked = 0;
    if (m_store)
        m_store->updateEvent(ignored, false);
}

// Cuts text over the limit just before the cursor, where typed or pasted characters end, so that
// the older text behind the cursor is kept where possible.
void EventDetailWidget::onSlotCheckTextLength()
{
    const QString text = m_description->toPlainText();
    if (text.size() <= MaxDescription)
        return;
    QTextCursor cursor = m_description->textCursor();
    const int position = cursor.position();
    const int excess = text.size() - MaxDescription;
    // With 5 characters too many and the cursor at 30, characters 25 to 29 go and the cursor lands
    // at 25. With the cursor at 2, from is 0, only two can go there, and the other three are cut
    // from the end.
    const int from = qMax(0, position - excess);
    QString cut = text;
    cut.remove(from, position - from);
    if (cut.size() > MaxDescription)
        cut.truncate(MaxDescription);
    // Sends textChanged and so enters this slot again; the text now fits, so that call returns at
    // the first check.
    m_description->setPlainText(cut);
    // setPlainText moves the cursor to the start, so it is fetched again and put back at the place
    // of the cut.
    cursor = m_description->textCursor();
    cursor.setPosition(qMin(from, cut.size()));
    m_description->setTextCursor(cursor);
}
