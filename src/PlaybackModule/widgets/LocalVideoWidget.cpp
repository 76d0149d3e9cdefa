/*
 * Builds the search tab and turns its fields into a search condition. A click on the search button
 * runs buildSearchCondition(), which checks the channel and the times and either shows a message
 * or gives the condition that onSignalSearchRecord carries out. The two calendar buttons share one
 * calendar, and m_calendarTarget remembers which field its answer belongs to. The radio buttons
 * choose between videos and pictures and tell listeners by signal. resetPanel() sets the starting
 * state, both at construction and later on request.
 */
#include "LocalVideoWidget.h"

#include "ContentTitleWidget.h"
#include "DateTimeField.h"
#include "DeviceTree.h"
#include "HCalendarWidget.h"
#include "LocalFileSearch.h"
#include "PushButton.h"
#include "RecordSearchCond.h"
#include "VideoKeepToWidget.h"
#include "ViewWidget.h"
#include "ZMessageBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Serves both to show the times and to read them back from the fields' text. The two must agree,
// or fromString() would find valid text invalid.
const QString kEditFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
enum { OrgTreeKind = 3 };

} // namespace

LocalVideoWidget::LocalVideoWidget(QWidget *parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral(
        "QLabel{ font-size:12px; color:#434343; }"
        "QRadioButton::indicator:checked{ image:url(:/common/radio_checked); }"
        "QRadioButton::indicator:unchecked{ image:url(:/common/radio); }"
        "QDateTimeEdit{ border:1px solid #c8c9cd; height:23px; }"
        "QPushButton#localSearch{ min-width:170px; height:26px; border:1px solid #c8c9cd; }"
        "QPushButton#localSearch:hover, QPushButton#localSearch:pressed{ border:1px solid #31b412; }"));
    auto *splitter = new QSplitter(Qt::Vertical, this);
    // Handles of no width, disabled further down, keep the user from dragging the sections: the
    // splitter only stacks them.
    splitter->setHandleWidth(0);

    m_orgArea = new QWidget(splitter);
    m_orgArea->setFixedHeight(250);
    m_orgArea->setStyleSheet(QStringLiteral("background:#f2f6fc;"));
    auto *orgLayout = new QVBoxLayout(m_orgArea);
    orgLayout->setContentsMargins(5, 5, 5, 5);
    orgLayout->setSpacing(0);
    m_orgHeader = new ContentTitleWidget(m_orgArea);
    m_viewHeader = new ContentTitleWidget(m_orgArea);
    m_orgTree = new DeviceTree(m_orgArea);
    m_orgTree->setTreeType(OrgTreeKind);
    m_orgTree->setCheckOptions(false, false);
    m_viewTree = new ViewWidget(m_orgArea);
    orgLayout->addWidget(m_orgHeader);
    orgLayout->addWidget(m_orgTree);
    orgLayout->addWidget(m_viewHeader);
    orgLayout->addWidget(m_viewTree);
    // Both section headers stay hidden: the tab always shows the tree.
    m_orgHeader->hide();
    m_viewHeader->hide();
    m_viewTree->hide();

    auto *fields = new QWidget(splitter);
    fields->setFixedHeight(150);
    auto *fieldLayout = new QVBoxLayout(fields);
    fieldLayout->setContentsMargins(5, 5, 5, 5);
    fieldLayout->setSpacing(10);
    auto *grid = new QGridLayout;
    grid->setSpacing(5);
    m_beginLabel = new QLabel(fields);
    m_endLabel = new QLabel(fields);
    m_beginEdit = new DateTimeField(fields);
    m_endEdit = new DateTimeField(fields);
    m_beginCalendar = new PushButton(fields);
    m_endCalendar = new PushButton(fields);
    for (QDateTimeEdit *e : {m_beginEdit, m_endEdit}) {
        e->setDisplayFormat(kEditFormat);
        // The calendar button picks the day: the narrow tab keeps the text whole.
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    for (PushButton *b : {m_beginCalendar, m_endCalendar}) {
        b->setPicName(QStringLiteral(":/iconButton/rili-icon"));
        b->setFixedSize(20, 20);
    }
    grid->addWidget(m_beginLabel, 0, 0);
    grid->addWidget(m_beginEdit, 0, 1);
    grid->addWidget(m_beginCalendar, 0, 2);
    grid->addWidget(m_endLabel, 1, 0);
    grid->addWidget(m_endEdit, 1, 1);
    grid->addWidget(m_endCalendar, 1, 2);
    auto *radios = new QHBoxLayout;
    radios->setSpacing(10);
    m_videoRadio = new QRadioButton(fields);
    m_pictureRadio = new QRadioButton(fields);
    // The group makes the two choices exclude each other, which pictureModeValue() relies on: it
    // looks at the picture button alone.
    auto *group = new QButtonGroup(this);
    group->addButton(m_videoRadio);
    group->addButton(m_pictureRadio);
    radios->addWidget(m_videoRadio);
    radios->addWidget(m_pictureRadio);
    radios->addStretch();
    m_searchButton = new QPushButton(fields);
    // The name ties the button to the #localSearch rules of the style sheet above; change both
    // together.
    m_searchButton->setObjectName(QStringLiteral("localSearch"));
    m_searchButton->setCursor(Qt::PointingHandCursor);
    fieldLayout->addLayout(grid);
    fieldLayout->addLayout(radios);
    fieldLayout->addWidget(m_searchButton, 0, Qt::AlignHCenter);
    fieldLayout->addStretch();

    auto *buttons = new QWidget(splitter);
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_saveButton = new PushButton(buttons);
    m_saveButton->setPicName(QStringLiteral(":/iconButton/save"));
    m_downButton = new PushButton(buttons);
    m_downButton->setPicName(QStringLiteral(":/iconButton/cunchu"));
    for (PushButton *b : {m_saveButton, m_downButton}) {
        b->setTextVisible(true);
        b->setFixedSize(80, 26);
    }
    m_downButton->setEnabled(false);
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_saveButton);
    buttonLayout->addWidget(m_downButton);
    buttonLayout->addStretch();

    // The three were created with the splitter as parent. Adding one again moves it to the end, so
    // these calls settle the order from top to bottom.
    splitter->addWidget(m_orgArea);
    splitter->addWidget(fields);
    splitter->addWidget(buttons);
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(0);
    outer->addWidget(splitter);
    outer->addStretch();

    // The calendar and the kept clips are in no layout, so showing them doesn't push the fields
    // around.
    m_calendar = new HCalendarWidget(this);
    m_calendar->hide();
    m_keepTo = new VideoKeepToWidget(this);
    m_keepTo->hide();

    connect(m_beginCalendar, &PushButton::clicked, this, &LocalVideoWidget::onClickSelectDate);
    connect(m_endCalendar, &PushButton::clicked, this, &LocalVideoWidget::onClickSelectDate);
    connect(m_calendar, &HCalendarWidget::clicked, this, &LocalVideoWidget::selectCurrentCalender);
    connect(m_searchButton, &QPushButton::clicked, this, &LocalVideoWidget::onClickSearchRecord);
    connect(m_saveButton, &PushButton::clicked, this, &LocalVideoWidget::onClickSaveRecord);
    connect(m_downButton, &PushButton::clicked, this, &LocalVideoWidget::onClickDownRecord);
    // clicked comes from the user's clicks, not from setChecked(), so resetPanel() has to send its
    // signal itself.
    connect(m_videoRadio, &QRadioButton::clicked, this, &LocalVideoWidget::onSlotClickedButton);
    connect(m_pictureRadio, &QRadioButton::clicked, this, &LocalVideoWidget::onSlotClickedButton);
    connect(m_viewTree, &ViewWidget::planviewDoubleClicked, this, &LocalVideoWidget::planviewDoubleClicked);
    connect(m_viewTree, &ViewWidget::currentSelectPlanviewId, this, &LocalVideoWidget::currentSelectPlanviewId);
    // Queued because CollapseViewList() changes the expand state of the header that sends the
    // signal; this way it runs after the header's own handling has returned.
    connect(m_viewHeader, &ContentTitleWidget::CollapseContent, this, &LocalVideoWidget::CollapseViewList,
            Qt::QueuedConnection);
    translateLanguage();
    // Comes last, as it needs the tree, the fields and the radio buttons. The signal it sends
    // reaches nobody outside yet, since others can connect only after construction.
    resetPanel();
}

void LocalVideoWidget::translateLanguage()
{
    m_orgHeader->setTitle(tr("Org Tree"));
    m_viewHeader->setTitle(tr("View List"));
    m_beginLabel->setText(tr("Begin Time:"));
    m_endLabel->setText(tr("End Time:"));
    m_videoRadio->setText(tr("Video"));
    m_pictureRadio->setText(tr("Picture"));
    m_searchButton->setText(tr("Search"));
    m_saveButton->setText(tr("Save"));
    m_downButton->setText(tr("Down"));
}

// Sets the range to the whole of today, from 00:00:00 to 23:59:59, and goes back to videos. The
// day is read once, so both ends fall on the same day even if midnight passes in between.
void LocalVideoWidget::resetPanel()
{
    m_orgTree->setTreeType(OrgTreeKind);
    m_viewTree->clearSelection();
    const QDate today = now().date();
    m_beginEdit->setDateTime(QDateTime(today, QTime(0, 0)));
    m_endEdit->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    m_videoRadio->setChecked(true);
    emit signalShowVideoModel();
}

void LocalVideoWidget::hideCalendar()
{
    m_calendar->hide();
}

int LocalVideoWidget::pictureModeValue() const
{
    return m_pictureRadio->isChecked() ? int(PictureMode) : 0;
}

// Checks run from the channel to the text, the validity and the order of the times, and the first
// that fails shows its message and ends the call. The variant is written only after the last
// check, so on -1 the caller's value is unchanged.
int LocalVideoWidget::buildSearchCondition(QVariant &variant)
{
    const TreeNodeData node = m_orgTree->currentNodeData();
    // Exactly one channel is searched, so with no current item, or with one of another node type,
    // there is nothing to search for.
    if (!m_orgTree->currentItem() || node.nodeType != TreeNodeData::VideoChannel) {
        ZMessageBox::showMessage(tr("Select channel,please!"), ZMessageBox::Ok);
        return -1;
    }
    if (m_beginEdit->text().isEmpty() || m_endEdit->text().isEmpty()) {
        m_beginEdit->setFocus();
        ZMessageBox::showMessage(tr("Setup time,please!"), ZMessageBox::Ok);
        return -1;
    }
    const QDateTime begin = m_beginEdit->dateTime();
    const QDateTime end = m_endEdit->dateTime();
    if (!begin.isValid() || !end.isValid()) {
        // Puts the focus on the invalid field. If both are invalid the end field gets it, as the
        // later call wins.
        for (QDateTimeEdit *e : {m_beginEdit, m_endEdit})
            if (!e->dateTime().isValid())
                e->setFocus();
        ZMessageBox::showMessage(tr("Time is not a valid time!"), ZMessageBox::Ok);
        return -1;
    }
    // Equal times are refused as well: 10:00:00 to 10:00:00 fails, 10:00:00 to 10:00:01 passes.
    if (begin >= end) {
        m_endEdit->setFocus();
        ZMessageBox::showMessage(tr("End time must be greater than start time!"), ZMessageBox::Ok);
        return -1;
    }
    RecordSearchCond cond;
    cond.deviceId = node.deviceId;
    cond.channel = node.channel;
    // Local times become seconds since 1970 in UTC. The range set by resetPanel() spans 86399
    // seconds on a day without a clock change.
    cond.beginTime = quint32(begin.toSecsSinceEpoch());
    cond.endTime = quint32(end.toSecsSinceEpoch());
    cond.flagA = 1;
    cond.flagB = m_pictureRadio->isChecked() ? LocalFileSearch::Pictures : LocalFileSearch::Videos;
    variant = cond.toVariant();
    return 0;
}

void LocalVideoWidget::onClickSearchRecord()
{
    QVariant cond;
    if (buildSearchCondition(cond) == 0)
        emit onSignalSearchRecord(cond);
}

void LocalVideoWidget::onClickSaveRecord()
{
    emit onSignalSaveRecord();
}

// Tells the fields apart by the button that sent the signal, so a direct call without a sender
// does nothing. The target is stored before the calendar appears, because selectCurrentCalender()
// has only that to go by.
void LocalVideoWidget::onClickSelectDate()
{
    QObject *s = sender();
    if (!s)
        return;
    m_calendarTarget = s == m_beginCalendar ? 1 : 0;
    const QDateTimeEdit *edit = m_calendarTarget == 1 ? m_beginEdit : m_endEdit;
    // The calendar opens at the time the field shows now, read back from its text.
    m_calendar->setDateTime(QDateTime::fromString(edit->text(), kEditFormat));
    m_calendar->moveToCursor();
    if (m_calendar->isHidden())
        m_calendar->show();
}

// Writes the calendar's whole date and time into the field chosen last. The begin and end aren't
// compared here; buildSearchCondition() does that when the search starts.
void LocalVideoWidget::selectCurrentCalender(const QDateTime &date)
{
    (m_calendarTarget == 1 ? m_beginEdit : m_endEdit)->setDateTime(date);
    m_calendar->hide();
}

// Exactly one of the two trees is visible, and the headers' expand states are kept opposite to
// match. The four slots below come down to this: expanding one section is the same as collapsing
// the other.
void LocalVideoWidget::showOrgTree(bool org)
{
    m_orgTree->setVisible(org);
    m_viewTree->setVisible(!org);
    m_orgHeader->setExpandState(org);
    m_viewHeader->setExpandState(!org);
}

void LocalVideoWidget::ExpandOrgTree()
{
    showOrgTree(true);
}

void LocalVideoWidget::CollapseViewList()
{
    showOrgTree(true);
}

void LocalVideoWidget::CollapseOrgTree()
{
    showOrgTree(false);
}

void LocalVideoWidget::ExpandViewList()
{
    showOrgTree(false);
}

// Compares the sender with both buttons, so a direct call sends nothing. A click on the button
// already chosen sends its signal again.
void LocalVideoWidget::onSlotClickedButton()
{
    QObject *s = sender();
    if (s == m_videoRadio && m_videoRadio->isChecked())
        emit signalShowVideoModel();
    else if (s == m_pictureRadio && m_pictureRadio->isChecked())
        emit signalShowPhotoModel();
}

// Replaces only a field whose text can't be read as a time: an unreadable begin becomes today at
// 00:00:00, while a valid end keeps its value. Both fields are looked at, whichever one changed,
// so the argument isn't needed.
void LocalVideoWidget::onSlotCheckDateTimeValid(const QString &)
{
    const QDate today = now().date();
    if (!QDateTime::fromString(m_beginEdit->text(), kEditFormat).isValid())
        m_beginEdit->setDateTime(QDateTime(today, QTime(0, 0)));
    if (!QDateTime::fromString(m_endEdit->text(), kEditFormat).isValid())
        m_endEdit->setDateTime(QDateTime(today, QTime(23, 59, 59)));
}

// LocalRecordPanel connects this to the list's signalRefreshKeepFileList, so the kept clips are
// read anew when the list's save dialog asks for it.
void LocalVideoWidget::onSlotRefreshKeepList()
{
    if (m_keepTo)
        m_keepTo->freshData();
}

// Closes the calendar on a press beside it. Presses that a child widget accepts for itself don't
// arrive here.
void LocalVideoWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    m_calendar->hide();
}
