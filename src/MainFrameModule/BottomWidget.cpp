/*
 * Builds the status bar and keeps its counter texts and switches in step with the rest of the
 * program. Alarms arrive through dispatchMessage and handling changes through
 * onSlotLevelStatisticUpdate; both update m_counters and then rewrite the affected button and the
 * total. The sound and pop-link states are held by MessageCenter: a click stores the new state
 * there, then emits a signal that the centre relays, and the connected bars read the state back.
 * The bar registers as a listener at the end of its constructor and leaves in its destructor.
 */
#include "BottomWidget.h"

#include "AlarmLevelSource.h"
#include "DEVICENOTICE.h"
#include "EventChangeFeed.h"
#include "MessageCenter.h"
#include "MainWindow.h"
#include "PageRegistry.h"
#include "ShellWindow.h"
#include "Theme.h"
#include "AlarmNoticeView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
const char kButtonStyle[] = "QPushButton{ font-family:\"微软雅黑\";color:#50585d;background-color:#e1e4e6;"
                            "border-radius:10px; }";
// The first rule matches by object name, so it must agree with the name given to m_popPanel in the
// constructor, or the panel loses its background.
const char kPanelStyle[] = "QWidget#popPanel{ background-color:#e1e4e6;border-radius:10px; }"
                           "QCheckBox{ font-family:\"微软雅黑\";color:#50585d;background:transparent; }"
                           "QCheckBox::indicator:unchecked{ image:url(:/common/checkbox); }"
                           "QCheckBox::indicator:checked{ image:url(:/common/checkbox_checked); }"
                           "QCheckBox::indicator:indeterminate{ image:url(:/common/checkbox_indeterm); }";
// Height of the bar when its background picture is missing, so it never collapses.
const int kFallbackHeight = 36;
}

BottomWidget::BottomWidget(QWidget *parent) : QWidget(parent)
{
    receiveAlways = 1;
    setAttribute(Qt::WA_TranslucentBackground);
    m_background.load(QStringLiteral(":/background/btm_bg_content"));
    setFixedHeight(m_background.isNull() ? kFallbackHeight : m_background.height());

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->addSpacing(10);
    for (int i = 0; i < CounterCount; ++i) {
        auto *b = new QPushButton(this);
        b->setFixedSize(104, 26);
        b->setStyleSheet(QLatin1String(kButtonStyle));
        b->setCursor(Qt::PointingHandCursor);
        m_counterButtons[i] = b;
        row->addWidget(b, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    row->addStretch();

    m_soundButton = new QPushButton(this);
    m_soundButton->setFixedSize(50, 26);
    m_soundButton->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_soundButton, 0, Qt::AlignRight | Qt::AlignVCenter);

    m_popPanel = new QWidget(this);
    m_popPanel->setObjectName(QStringLiteral("popPanel"));
    m_popPanel->setAttribute(Qt::WA_StyledBackground);
    m_popPanel->setFixedSize(104, 26);
    m_popPanel->setStyleSheet(QLatin1String(kPanelStyle));
    auto *panelLayout = new QHBoxLayout(m_popPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_popLink = new QCheckBox(m_popPanel);
    m_popLink->setCursor(Qt::PointingHandCursor);
    panelLayout->addWidget(m_popLink, 0, Qt::AlignCenter);
    row->addWidget(m_popPanel, 0, Qt::AlignRight | Qt::AlignVCenter);

    m_pauseButton = new QPushButton(this);
    m_pauseButton->setFixedSize(104, 26);
    m_pauseButton->setCursor(Qt::PointingHandCursor);
    setPauseLook(false);
    // Starts hidden and disabled. Nothing in this class shows or enables it again, so a page that
    // wants it must do both through pauseButton().
    m_pauseButton->hide();
    m_pauseButton->setEnabled(false);
    row->addWidget(m_pauseButton, 0, Qt::AlignRight | Qt::AlignVCenter);

    // QT_TR_NOOP only marks the strings for translation; tr() in the loop below looks them up. The
    // order must follow the Counter enum, because the index is shared with m_counterButtons.
    const char *labels[CounterCount] = {QT_TR_NOOP("Total:"), QT_TR_NOOP("Alarm:"), QT_TR_NOOP("Important:"),
                                        QT_TR_NOOP("Normal:"), QT_TR_NOOP("Notice:")};
    for (int i = 0; i < CounterCount; ++i)
        m_labels[i] = tr(labels[i]);

    MessageCenter *center = MessageCenter::instance();
    // Set before stateChanged is connected, so that building a bar does not announce a pop-link
    // change to the others.
    m_popLink->setChecked(center->isPopupLink());
    initTexts();
    translateLanguage();

    // Without a shell above the parent the bar still works but gets no retranslation signal.
    if (MainWindow *shell = ShellWindow::find(parent))
        connect(shell, &MainWindow::signalTranslateLanguage, this, &BottomWidget::translateLanguage);
    if (EventChangeFeed *changes = PageRegistry::instance().eventChangeFeed())
        connect(changes, &EventChangeFeed::levelCountChanged, this, &BottomWidget::onSlotLevelStatisticUpdate);
    // Signal chained to signal: the click leaves this bar, the centre re-emits it, and the
    // connection below brings it back here as well, which is how the clicked bar renews its own
    // icon.
    connect(this, &BottomWidget::onClickedShutSound, center, &MessageCenter::synchSoundStatus);
    connect(center, &MessageCenter::synchSoundStatus, this, &BottomWidget::onSlotSynchSoundStatus);
    connect(this, &BottomWidget::onClickedShutPopup, center, &MessageCenter::synchPopupStatus);
    connect(center, &MessageCenter::synchPopupStatus, this, &BottomWidget::onSlotOpenLinkStatus);
    for (QPushButton *b : m_counterButtons)
        connect(b, &QPushButton::clicked, this, &BottomWidget::onSlotClickedButton);
    connect(m_soundButton, &QPushButton::clicked, this, &BottomWidget::onSlotClickedButton);
    connect(m_pauseButton, &QPushButton::clicked, this, &BottomWidget::onSlotClickedButton);
    connect(m_popLink, &QCheckBox::stateChanged, this, &BottomWidget::onSlotPopcheckState);

    // Registered only after the buttons and labels exist, since dispatchMessage writes to them.
    center->addListener(this);
    onSlotSynchSoundStatus();
}

BottomWidget::~BottomWidget()
{
    // Leaving the list keeps the centre from calling a destroyed bar. The centre may already be
    // gone at shutdown, in which case there is nothing to leave.
    if (MessageCenter *center = MessageCenter::existingInstance())
        center->removeListener(this);
}

QPushButton *BottomWidget::counterButton(int counter) const
{
    return counter >= 0 && counter < CounterCount ? m_counterButtons[counter] : nullptr;
}

void BottomWidget::dispatchMessage(void *notice)
{
    // The pointer carries no type, so callers must pass a DEVICENOTICE; null is ignored.
    const auto *n = static_cast<const DEVICENOTICE *>(notice);
    if (!n)
        return;
    const AlarmNoticeView alarm(*n);
    if (!AlarmLevelCounter::counts(alarm.result()))
        return;
    bool ok = false;
    const int deviceId = alarm.deviceId(&ok);
    // An alarm whose device id cannot be read is still counted, with its level looked up for
    // device 0.
    countAlarm(alarm.alarmType(), ok ? deviceId : 0, alarm.channel());
}

void BottomWidget::countAlarm(int alarmType, int deviceId, int channel)
{
    // Plan level 1, for example, counts as Important (3) and rewrites that button; -1, no matching
    // plan, counts as Notice.
    const int level = m_counters.countAlarm(AlarmLevelSource::alarmLevel(alarmType, deviceId, channel));
    writeCounter(counterForLevel(level), false);
    writeCounter(TotalCounter, false);
}

int BottomWidget::counterForLevel(int level)
{
    switch (level) {
    case AlarmLevelCounter::Alarm: return AlarmCounter;
    case AlarmLevelCounter::Important: return ImportantCounter;
    case AlarmLevelCounter::Normal: return NormalCounter;
    case AlarmLevelCounter::Notice: return NoticeCounter;
    // writeCounter ignores -1, so an unknown level passes through without touching a button.
    default: return -1;
    }
}

void BottomWidget::writeCounter(int counter, bool spaced)
{
    if (counter < 0 || counter >= CounterCount)
        return;
    // Indexed by Counter. The 0 in the total's place is no level and is never used, because the
    // total comes from total().
    static const int levels[CounterCount] = {0, AlarmLevelCounter::Alarm, AlarmLevelCounter::Important,
                                             AlarmLevelCounter::Normal, AlarmLevelCounter::Notice};
    const int value = counter == TotalCounter ? m_counters.total() : m_counters.count(levels[counter]);
    // With the label "Total:" and the value 3 this writes "Total: 3" when spaced and "Total:3"
    // otherwise.
    m_counterButtons[counter]->setText(AlarmLevelCounter::text(m_labels[counter], value, spaced));
}

void BottomWidget::initTexts()
{
    for (int i = 0; i < CounterCount; ++i)
        writeCounter(i, false);
}

void BottomWidget::translateLanguage()
{
    for (int i = 0; i < CounterCount; ++i)
        writeCounter(i, true);
    m_popLink->setText(tr("Pop Link"));
    m_soundButton->setToolTip(tr("Alarm sound"));
    m_pauseButton->setText(tr("Pause refresh"));
}

void BottomWidget::setPauseLook(bool paused)
{
    // Of two rules with the same selector the later one wins, so the appended colour overrides the
    // one in kButtonStyle. Only the look changes; the button stays as clickable as it was.
    m_pauseButton->setStyleSheet(QLatin1String(kButtonStyle) +
                                 QStringLiteral("QPushButton{ color:%1; }")
                                     .arg(paused ? QStringLiteral("#cccccc") : QStringLiteral("#50585d")));
}

void BottomWidget::setCheckBoxPanelHidden(bool hidden)
{
    m_popPanel->setHidden(hidden);
    // Works one way only: hiding the panel does not bring the pause button up, the page has to
    // show it.
    if (!hidden)
        m_pauseButton->hide();
}

void BottomWidget::onSlotClickedButton()
{
    // Tells the buttons apart by sender(), so the slot has an effect only when a button's signal
    // invokes it; a plain call matches no branch.
    QObject *s = sender();
    if (s == m_soundButton) {
        MessageCenter *center = MessageCenter::instance();
        // Stored before the signal goes out, because the receiving bars read the state from the
        // centre and would otherwise draw the old icon.
        center->setSoundEnabled(!center->isSoundEnabled());
        emit onClickedShutSound();
    } else if (s == m_pauseButton) {
        emit onClickedPauseRefresh();
    } else if (s == m_counterButtons[TotalCounter]) {
        emit onClickedTotal();
    } else if (s == m_counterButtons[AlarmCounter]) {
        emit onClickedAlarm();
    } else if (s == m_counterButtons[ImportantCounter]) {
        emit onClickedImportant();
    } else if (s == m_counterButtons[NormalCounter]) {
        emit onClickedNormal();
    } else if (s == m_counterButtons[NoticeCounter]) {
        emit onClickedNotice();
    }
}

void BottomWidget::onSlotPopcheckState(int state)
{
    // Stored before the signal for the same reason as the sound state. A partially checked box
    // counts as off.
    MessageCenter::instance()->setPopupLink(state == Qt::Checked);
    emit onClickedShutPopup();
}

void BottomWidget::onSlotOpenLinkStatus()
{
    // Only the bar the operator clicked reports the change; the others follow quietly.
    const QSignalBlocker quiet(m_popLink);
    m_popLink->setChecked(MessageCenter::instance()->isPopupLink());
}

void BottomWidget::onSlotSynchSoundStatus()
{
    // Reads the centre instead of taking an argument, so the constructor can call it directly for
    // the first icon.
    const bool on = MessageCenter::instance()->isSoundEnabled();
    m_soundButton->setStyleSheet(
        QStringLiteral("QPushButton{ background-color:#e1e4e6;border-radius:10px;image:url(%1); }")
            .arg(on ? QStringLiteral(":/sysButton/sound") : QStringLiteral(":/sysButton/close-sound")));
}

void BottomWidget::onSlotLevelStatisticUpdate(int level, int changed)
{
    // A change of -1 for level 4 with a count of 2 leaves 1 and recomputes the total. An unknown
    // level alters no level counter, yet the total is still summed and rewritten.
    m_counters.applyChange(level, changed);
    writeCounter(counterForLevel(level), false);
    writeCounter(TotalCounter, false);
}

void BottomWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // With a picture skin nothing is drawn here, so the translucent bar lets what lies behind it
    // show through. The picture is stretched to the bar's width; its height already fits.
    if (Theme::instance()->isDefaultSkin() && !m_background.isNull()) {
        QPainter p(this);
        p.drawPixmap(rect(), m_background);
    }
}
