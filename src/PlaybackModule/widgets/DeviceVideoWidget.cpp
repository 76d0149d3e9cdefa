/*
 * Builds the panel where a record search is put together and where cutting and downloading start.
 * showOrgTree decides which of the two trees is open and with it the search mode: ticked channels
 * become a RecordSearchCond, while a view only sends its code. passes stops a search with a
 * message when the channels or times do not fit. Requests leave as signals, which attachTo
 * connects to the page; download tasks come in and go on to m_download. The cut and download
 * buttons first ask hasDownloadRight.
 */
#include "DeviceVideoWidget.h"

#include "ContentTitleWidget.h"
#include "DownloadPort.h"
#include "DateTimeField.h"
#include "DeviceTree.h"
#include "GroupChannelRecord.h"
#include "HCalendarWidget.h"
#include "PlaybackWidget.h"
#include "PushButton.h"
#include "RecordSearchCond.h"
#include "UserDBInfo.h"
#include "VideoDownloadWidget.h"
#include "ViewWidget.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The edits are shown in this format, and their text is parsed back with it in popCalendar and
// onSlotCheckDateTimeValid, so both sides must use the same one.
const QString kEditFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
enum { OrgTreeKind = 3 };
enum CalendarTarget { StartTarget = 0, EndTarget = 1 };

} // namespace

// The controls come first, then the connections, then translateLanguage and resetPanel, which need
// the controls in place; translateLanguage also needs the download window. port is moved into that
// window, and later code reaches it through m_download->port().
DeviceVideoWidget::DeviceVideoWidget(QWidget *parent, std::shared_ptr<DownloadPort> port) : QWidget(parent)
{
    setStyleSheet(QStringLiteral(
        "QWidget#deviceRecordLists{ background:#f2f6fc; }"
        "QLabel{ font-size:12px; color:#434343; }"
        "QDateTimeEdit, QComboBox, QLineEdit{ border:1px solid #c8c9cd; height:23px; }"
        "QPushButton#deviceSearch{ min-width:170px; height:26px; border:1px solid #c8c9cd; }"
        "QPushButton#deviceSearch:hover, QPushButton#deviceSearch:pressed{ border:1px solid #31b412; }"));
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setHandleWidth(0);

    m_listArea = new QWidget(splitter);
    m_listArea->setObjectName(QStringLiteral("deviceRecordLists"));
    // Only one of the two trees is visible at a time, so the fixed 250 pixels go to the open one
    // and the two headers.
    m_listArea->setFixedHeight(250);
    auto *lists = new QVBoxLayout(m_listArea);
    lists->setContentsMargins(5, 5, 5, 5);
    lists->setSpacing(2);
    m_orgHeader = new ContentTitleWidget(m_listArea);
    m_viewHeader = new ContentTitleWidget(m_listArea);
    m_orgTree = new DeviceTree(m_listArea);
    m_orgTree->setCheckOptions(true, false);
    m_orgTree->setTreeType(OrgTreeKind);
    m_viewTree = new ViewWidget(m_listArea);
    m_viewTree->setIndentation(5);
    lists->addWidget(m_orgHeader);
    lists->addWidget(m_orgTree, 1);
    lists->addWidget(m_viewHeader);
    lists->addWidget(m_viewTree, 1);

    auto *fields = new QWidget(splitter);
    fields->setFixedHeight(120);
    auto *fieldLayout = new QVBoxLayout(fields);
    fieldLayout->setContentsMargins(5, 5, 5, 5);
    auto *grid = new QGridLayout;
    grid->setSpacing(5);
    m_startLabel = new QLabel(fields);
    m_endLabel = new QLabel(fields);
    m_startEdit = new DateTimeField(fields);
    m_endEdit = new DateTimeField(fields);
    m_startCalendar = new PushButton(fields);
    m_endCalendar = new PushButton(fields);
    for (QDateTimeEdit *e : {m_startEdit, m_endEdit}) {
        e->setDisplayFormat(kEditFormat);
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    for (PushButton *b : {m_startCalendar, m_endCalendar}) {
        b->setPicName(QStringLiteral(":/iconButton/rili-icon"));
        b->setFixedSize(20, 20);
    }
    grid->addWidget(m_startLabel, 0, 0);
    grid->addWidget(m_startEdit, 0, 1);
    grid->addWidget(m_startCalendar, 0, 2);
    grid->addWidget(m_endLabel, 1, 0);
    grid->addWidget(m_endEdit, 1, 1);
    grid->addWidget(m_endCalendar, 1, 2);
    m_searchButton = new QPushButton(fields);
    m_searchButton->setObjectName(QStringLiteral("deviceSearch"));
    fieldLayout->addLayout(grid);
    fieldLayout->addWidget(m_searchButton, 0, Qt::AlignHCenter);
    fieldLayout->addStretch();

    auto *buttons = new QWidget(splitter);
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_cutButton = new PushButton(buttons);
    m_cutButton->setPicName(QStringLiteral(":/iconButton/jianqie"));
    m_downButton = new PushButton(buttons);
    m_downButton->setPicName(QStringLiteral(":/iconButton/cunchu"));
    buttonLayout->addStretch();
    for (PushButton *b : {m_cutButton, m_downButton}) {
        b->setTextVisible(true);
        b->setFixedSize(80, 26);
        buttonLayout->addWidget(b);
    }
    buttonLayout->addStretch();

    // Widgets created with the splitter as parent are already in it; adding them again moves each
    // to the end, which fixes their order.
    splitter->addWidget(m_listArea);
    splitter->addWidget(fields);
    splitter->addWidget(buttons);
    // With width 0 and disabled, the handles cannot be dragged; the splitter merely stacks the
    // three parts.
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(2);
    outer->addWidget(splitter);
    outer->addStretch();

    // The advanced conditions are built but never shown: a search carries
    // their start values, and the reset puts them back.
    m_advancedHeader = new ContentTitleWidget(this);
    m_advanced = new QWidget(this);
    m_advanced->setObjectName(QStringLiteral("searchback_bg"));
    auto *advanced = new QGridLayout(m_advanced);
    m_eventRadio = new QRadioButton(m_advanced);
    m_recordType = new QComboBox(m_advanced);
    m_atmRadio = new QRadioButton(m_advanced);
    m_cardLabel = new QLabel(m_advanced);
    m_cardEdit = new QLineEdit(m_advanced);
    m_amountLabel = new QLabel(m_advanced);
    m_amountEdit = new QLineEdit(m_advanced);
    m_intelRadio = new QRadioButton(m_advanced);
    m_intelLabel = new QLabel(m_advanced);
    m_ruleBox = new QComboBox(m_advanced);
    m_clearButton = new QPushButton(m_advanced);
    m_resetButton = new QPushButton(m_advanced);
    // The group is exclusive: checking the event radio in a reset also unchecks the other two.
    auto *radios = new QButtonGroup(this);
    for (QRadioButton *r : {m_eventRadio, m_atmRadio, m_intelRadio})
        radios->addButton(r);
    // These five get no cell in the grid below. The list type is spelled out because the pointers
    // have different types, from which the loop could not deduce one.
    for (QWidget *w : std::initializer_list<QWidget *>{m_amountLabel, m_amountEdit, m_intelRadio, m_intelLabel,
                                                      m_ruleBox})
        w->hide();
    for (QPushButton *b : {m_clearButton, m_resetButton})
        b->setCursor(Qt::PointingHandCursor);
    advanced->addWidget(m_eventRadio, 0, 0);
    advanced->addWidget(m_recordType, 0, 1);
    advanced->addWidget(m_atmRadio, 1, 0);
    advanced->addWidget(m_cardLabel, 2, 0);
    advanced->addWidget(m_cardEdit, 2, 1);
    advanced->addWidget(m_clearButton, 3, 0);
    advanced->addWidget(m_resetButton, 3, 1);

    m_calendar = new HCalendarWidget(this);
    m_calendar->hide();
    m_download = new VideoDownloadWidget(this, std::move(port));
    m_download->hide();

    connect(m_orgHeader, &ContentTitleWidget::ExpandContent, this, &DeviceVideoWidget::ExpandOrgTree);
    connect(m_orgHeader, &ContentTitleWidget::CollapseContent, this, &DeviceVideoWidget::CollapseOrgTree);
    connect(m_viewHeader, &ContentTitleWidget::ExpandContent, this, &DeviceVideoWidget::ExpandViewList);
    connect(m_viewHeader, &ContentTitleWidget::CollapseContent, this, &DeviceVideoWidget::CollapseViewList);
    connect(m_advancedHeader, &ContentTitleWidget::ExpandContent, this, &DeviceVideoWidget::ExpandAdvanceCondition);
    connect(m_advancedHeader, &ContentTitleWidget::CollapseContent, this,
            &DeviceVideoWidget::CollapseAdvanceCondition);
    connect(m_startCalendar, &PushButton::clicked, this, &DeviceVideoWidget::popCalenderStart);
    connect(m_endCalendar, &PushButton::clicked, this, &DeviceVideoWidget::popCalenderStop);
    connect(m_calendar, &HCalendarWidget::clicked, this, &DeviceVideoWidget::selectCurrentCalender);
    connect(m_searchButton, &QPushButton::clicked, this, &DeviceVideoWidget::onClickSearchRecord);
    connect(m_cutButton, &PushButton::clicked, this, &DeviceVideoWidget::onClickCutRecord);
    connect(m_downButton, &PushButton::clicked, this, &DeviceVideoWidget::onClickDownRecord);
    connect(m_clearButton, &QPushButton::clicked, this, &DeviceVideoWidget::onClickResetRule);
    connect(m_resetButton, &QPushButton::clicked, this, &DeviceVideoWidget::onClickResetRule);
    // One signal is connected to another: the choice in the tree is passed on as this panel's own
    // signal, which attachTo connects to the page.
    connect(m_viewTree, &ViewWidget::currentSelectPlanviewId, this, &DeviceVideoWidget::currentSelectPlanviewId);
    m_advancedHeader->hide();
    m_advancedHeader->toggleButtonClicked();

    translateLanguage();
    resetPanel();
}

DeviceVideoWidget::~DeviceVideoWidget()
{
    // Both are children of this widget. Deleted here, they leave its child list, so the QWidget
    // destructor does not delete them a second time.
    delete m_calendar;
    delete m_download;
}

void DeviceVideoWidget::translateLanguage()
{
    m_orgHeader->setTitle(tr("Org Tree"));
    m_viewHeader->setTitle(tr("View Tree"));
    m_advancedHeader->setTitle(tr("Senior Search"));
    m_startLabel->setText(tr("Start Time:"));
    m_endLabel->setText(tr("End Time:"));
    m_eventRadio->setText(tr("Event Search:"));
    // clear() drops the selection, so the index is read before it and set again afterwards. On the
    // first call the box is still empty and gives -1, which becomes 0.
    const int type = qMax(0, m_recordType->currentIndex());
    m_recordType->clear();
    m_recordType->addItem(tr("all"), 0);
    m_recordType->addItem(tr("alarm video"), 1);
    // The number stored with each entry is what a search carries, not its position: this entry is
    // at index 2 and carries 3.
    m_recordType->addItem(tr("motion detect"), 3);
    m_recordType->addItem(tr("out alarm"), 5);
    m_recordType->setCurrentIndex(type);
    m_atmRadio->setText(tr("ATM Search:"));
    m_cardLabel->setText(tr("Card"));
    m_amountLabel->setText(tr("Cash"));
    m_intelRadio->setText(tr("Intell Search:"));
    m_intelLabel->setText(tr("Intell"));
    const int rule = qMax(0, m_ruleBox->currentIndex());
    m_ruleBox->clear();
    // Here the position itself goes into the condition as ruleIndex, so the order of these entries
    // matters.
    m_ruleBox->addItems({tr("all"), tr("rule1"), tr("rule2")});
    m_ruleBox->setCurrentIndex(rule);
    m_clearButton->setText(tr("Clear"));
    m_resetButton->setText(tr("Reset"));
    m_searchButton->setText(tr("Search"));
    // A change of language in the middle of a cut keeps the label that belongs to the second
    // click.
    m_cutButton->setText(m_cutting ? tr("CutOk") : tr("Cut"));
    m_downButton->setText(tr("Down"));
    m_download->translateLanguage();
}

void DeviceVideoWidget::resetPanel()
{
    m_orgTree->setTreeType(OrgTreeKind);
    m_viewTree->clearSelection();
    const QDate today = now().date();
    m_startEdit->setDateTime(QDateTime(today, QTime(0, 0)));
    m_endEdit->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    m_cardEdit->clear();
    m_amountEdit->clear();
    m_eventRadio->setChecked(true);
    m_recordType->setCurrentIndex(0);
    m_ruleBox->setCurrentIndex(0);
    showOrgTree(true);
    CollapseAdvanceCondition();
    resetCutButton();
}

void DeviceVideoWidget::resetCutButton()
{
    // onSignalCutRecord is not emitted, so a listener is not told; the next click counts as the
    // first of a new cut.
    m_cutting = false;
    m_cutButton->setText(tr("Cut"));
}

void DeviceVideoWidget::hideCalendar()
{
    m_calendar->hide();
}

void DeviceVideoWidget::attachTo(PlaybackWidget *page)
{
    // To be called once for a page: Qt keeps duplicate connections, so a second call would make
    // the slots run twice for each signal.
    connect(this, &DeviceVideoWidget::onSignalSearchRecord, page, &PlaybackWidget::onSlotSearchRecord);
    connect(this, &DeviceVideoWidget::onSignalCutRecord, page, &PlaybackWidget::onSlotCutRecord);
    connect(this, &DeviceVideoWidget::onSignalDownRecord, page, &PlaybackWidget::onSlotDownRecord);
    connect(this, &DeviceVideoWidget::signalResetTimelineHistory, page, &PlaybackWidget::onSlotResetTimelineHistory);
    connect(this, &DeviceVideoWidget::planviewDoubleClicked, page, &PlaybackWidget::onSlotPlanviewDoubleClicked);
    connect(this, &DeviceVideoWidget::currentSelectPlanviewId, page,
            &PlaybackWidget::onSlotCurrentSelectPlanviewId);
}

// ---- lists ------------------------------------------------------------------

void DeviceVideoWidget::showOrgTree(bool org)
{
    // Trees, headers and search mode change together, so the open list is also the one searched.
    m_orgTree->setVisible(org);
    m_viewTree->setVisible(!org);
    m_orgHeader->setExpandState(org);
    m_viewHeader->setExpandState(!org);
    m_searchMode = org ? ChannelSearch : ViewSearch;
}

// Closing one list opens the other: exactly one is open after any of these four slots.
void DeviceVideoWidget::ExpandOrgTree() { showOrgTree(true); }
void DeviceVideoWidget::CollapseViewList() { showOrgTree(true); }
void DeviceVideoWidget::CollapseOrgTree() { showOrgTree(false); }
void DeviceVideoWidget::ExpandViewList() { showOrgTree(false); }

void DeviceVideoWidget::ExpandAdvanceCondition()
{
    m_advanced->show();
    m_advancedHeader->setExpandState(true);
}

void DeviceVideoWidget::CollapseAdvanceCondition()
{
    m_advanced->hide();
    m_advancedHeader->setExpandState(false);
}

// ---- calendar ---------------------------------------------------------------

void DeviceVideoWidget::popCalendar(int target)
{
    // Both edits share one calendar, and its click arrives later in selectCurrentCalender; the
    // target then says which edit gets the date.
    m_calendarTarget = target;
    const QDateTimeEdit *edit = target == StartTarget ? m_startEdit : m_endEdit;
    m_calendar->setDateTime(QDateTime::fromString(edit->text(), kEditFormat));
    m_calendar->moveToCursor();
    if (m_calendar->isHidden())
        m_calendar->show();
}

void DeviceVideoWidget::popCalenderStart()
{
    // sender() is null in a direct call, so only a signal opens the calendar; popCalenderStop does
    // the same.
    if (sender())
        popCalendar(StartTarget);
}

void DeviceVideoWidget::popCalenderStop()
{
    if (sender())
        popCalendar(EndTarget);
}

void DeviceVideoWidget::selectCurrentCalender(const QDateTime &date)
{
    (m_calendarTarget == StartTarget ? m_startEdit : m_endEdit)->setDateTime(date);
    m_calendar->hide();
}

void DeviceVideoWidget::onSlotCheckDateTimeValid(const QString &)
{
    // Each edit is judged by itself: a text that does not parse is replaced by the start or end of
    // today, and a valid one stays as it is.
    const QDate today = now().date();
    if (!QDateTime::fromString(m_startEdit->text(), kEditFormat).isValid())
        m_startEdit->setDateTime(QDateTime(today, QTime(0, 0)));
    if (!QDateTime::fromString(m_endEdit->text(), kEditFormat).isValid())
        m_endEdit->setDateTime(QDateTime(today, QTime(23, 59, 59)));
}

void DeviceVideoWidget::mousePressEvent(QMouseEvent *event)
{
    // A click gets here when no child has taken it, so pressing an empty part of the panel closes
    // the calendar.
    QWidget::mousePressEvent(event);
    m_calendar->hide();
}

// ---- search -----------------------------------------------------------------

void DeviceVideoWidget::onClickResetRule()
{
    // Serves both the clear and the reset button, and does nothing without a sender. The times,
    // the ticked channels and the amount are left alone.
    if (!sender())
        return;
    m_eventRadio->setChecked(true);
    m_recordType->setCurrentIndex(0);
    m_cardEdit->clear();
}

void DeviceVideoWidget::focusInvalidEdits()
{
    // With both invalid the end edit keeps the focus, as it comes last.
    for (QDateTimeEdit *e : {m_startEdit, m_endEdit})
        if (!e->dateTime().isValid())
            e->setFocus();
}

// True only for NoProblem; otherwise the matching edit, if there is one, gets the focus before the
// message is shown. viewSearch changes nothing but the wording for an end that is not after the
// start. Callers just have to stop on false.
bool DeviceVideoWidget::passes(RecordSearchCheck::Problem problem, bool viewSearch)
{
    QString text;
    switch (problem) {
    case RecordSearchCheck::NoProblem:
        return true;
    case RecordSearchCheck::TooManyChannels:
        text = tr("Unsupport great than 36 channels!");
        break;
    case RecordSearchCheck::NoChannel:
        text = tr("Select channel,please!");
        break;
    case RecordSearchCheck::InvalidTime:
        focusInvalidEdits();
        text = tr("Time is not a valid time!");
        break;
    case RecordSearchCheck::EndNotAfterStart:
        m_endEdit->setFocus();
        text = viewSearch ? tr("End time must be greater than start time!!")
                          : tr("End time must be greater than start time!");
        break;
    case RecordSearchCheck::RangeTooLong:
        m_startEdit->setFocus();
        text = tr("Time between start and stop must less than 10 days!");
        break;
    }
    ZMessageBox::showMessage(text, ZMessageBox::Ok);
    return false;
}

// Returns 0 with the condition in variant, or -1 after a message has been shown, with variant
// untouched. Channels are checked before times, so a failed search gives one message. In view mode
// the channel list stays empty.
int DeviceVideoWidget::buildSearchCondition(QVariant &variant)
{
    RecordSearchCond cond;
    if (m_searchMode == ChannelSearch) {
        QList<GroupChannelRecord> ticked;
        m_orgTree->getCheckedChannels(ticked, true);
        if (!passes(RecordSearchCheck::channels(ticked.size()), false))
            return -1;
        for (const GroupChannelRecord &c : qAsConst(ticked)) {
            TreeNodeData node;
            node.nodeType = TreeNodeData::VideoChannel;
            node.name = c.name;
            node.groupId = c.myGroup;
            node.deviceId = c.myDevice;
            node.channel = c.waynum;
            cond.channels << node;
        }
    }
    const QDateTime start = m_startEdit->dateTime();
    const QDateTime end = m_endEdit->dateTime();
    if (!passes(RecordSearchCheck::times(start, end, false), false))
        return -1;
    cond.searchKind = RecordSearchCond::PerChannel;
    cond.beginTime = quint32(start.toSecsSinceEpoch());
    cond.endTime = quint32(end.toSecsSinceEpoch());
    cond.flagA = 1;
    cond.flagB = 1;
    cond.recordType = m_recordType->currentData().toInt();
    // Card and amount go along only while this radio is checked; toInt gives 0 for an amount that
    // is empty or not a number.
    if (m_atmRadio->isChecked()) {
        cond.setCardNumber(m_cardEdit->text());
        cond.cardExtra = m_amountEdit->text().toInt();
    }
    if (m_intelRadio->isChecked())
        cond.ruleIndex = m_ruleBox->currentIndex();
    variant = cond.toVariant();
    return 0;
}

bool DeviceVideoWidget::currentCondition(RecordSearchCond *out)
{
    QVariant v;
    // A null out returns before any check, so no message appears. Otherwise the condition goes
    // through the same steps as a click on search in channel mode, messages included, and out is
    // written only on success.
    if (!out || buildSearchCondition(v) != 0)
        return false;
    *out = RecordSearchCond::fromVariant(v);
    return true;
}

void DeviceVideoWidget::onClickSearchRecord()
{
    // Goes out before the checks, so it is sent even when the search is then refused.
    emit signalResetTimelineHistory();
    if (m_atmRadio->isChecked() && m_cardEdit->text().isEmpty()) {
        m_cardEdit->setFocus();
        ZMessageBox::showMessage(tr("Card can't be empty!"), ZMessageBox::Ok);
        return;
    }
    if (m_searchMode == ChannelSearch) {
        QVariant cond;
        if (buildSearchCondition(cond) == 0)
            emit onSignalSearchRecord(cond);
        return;
    }
    if (!m_viewTree->currentItem()) {
        ZMessageBox::showMessage(tr("Select view,please!"), ZMessageBox::Ok);
        return;
    }
    if (!passes(RecordSearchCheck::times(m_startEdit->dateTime(), m_endEdit->dateTime(), true), true))
        return;
    // The signal carries only the code of the view; the times checked above stay in the edits,
    // where currentCondition can read them. An empty code ends the click without a signal.
    QString code;
    m_viewTree->currentViewCode(code);
    if (!code.isEmpty())
        emit planviewDoubleClicked(code);
}

// ---- downloads --------------------------------------------------------------

bool DeviceVideoWidget::hasDownloadRight()
{
    // m_right, when set, takes precedence over the port's user rights. The rights are asked at
    // each click, so a change counts from the next one on. They form a bit mask, of which one bit
    // is tested.
    int right = 0;
    if (m_right)
        right = m_right();
    else
        right = m_download->port()->userRight();
    if (right & menuRightBit(MenuRightVideoDownload))
        return true;
    ZMessageBox::showMessage(tr("you have not the download right!"), ZMessageBox::Ok);
    return false;
}

void DeviceVideoWidget::onClickCutRecord()
{
    // Tested before the state flips, so a refused click leaves label and state as they were.
    if (!hasDownloadRight())
        return;
    // The first click starts a cut and the second ends it; the signal carries the new state.
    m_cutting = !m_cutting;
    m_cutButton->setText(m_cutting ? tr("CutOk") : tr("Cut"));
    emit onSignalCutRecord(m_cutting);
}

void DeviceVideoWidget::onClickDownRecord()
{
    if (!hasDownloadRight())
        return;
    // Sent on each permitted click, also on the one that hides the window.
    emit onSignalDownRecord();
    if (m_download->isVisible()) {
        m_download->hide();
        return;
    }
    // Tab, list and position are set while the window is still hidden, so it appears complete.
    m_download->setCurrentTab(VideoDownloadWidget::DownloadingTab);
    m_download->refreshFinishedList();
    WidgetTools::CentreOver(m_download, this);
    m_download->show();
    m_download->raise();
}

void DeviceVideoWidget::queueDownload(const TaskDownInfo &task)
{
    // Ends in the same call as newDownloadTask. The panel holds no task list of its own;
    // getDownloadTasks reads from the download window too.
    m_download->addDownloadTask(task);
}

void DeviceVideoWidget::newDownloadTask(TaskDownInfo &task)
{
    m_download->addDownloadTask(task);
}

void DeviceVideoWidget::getDownloadTasks(QList<TaskDownInfo> &taskList)
{
    m_download->getDownloadTasks(taskList);
}

void DeviceVideoWidget::startDownloadTask()
{
    m_download->startAllTasks();
}
