/*
 * Collects the conditions of an event search and emits them as one SearchEventInfo through
 * goSearchLog. The first tab searches alarms by checked channels or by an earlier search from the
 * history, the second searches system logs by type. Both tabs share a single time block and a
 * single Search button, which move into the layout of the tab being shown. An alarm search by
 * device is also saved to the log database, which feeds the history list; picking an entry there
 * fills the times and lists again. A calendar pop-up serves both time fields and remembers which
 * button opened it.
 */
#include "RightEventTypeWidget.h"

#include "AlarmTypeCatalogue.h"
#include "DateTimeField.h"
#include "DeviceTree.h"
#include "DeviceTreeRecords.h"
#include "GlobalDataCenter.h"
#include "HCalendarWidget.h"
#include "HistoryWidget.h"
#include "LayoutPushButton.h"
#include "PlaybackDBInfo.h"
#include "SearchButton.h"
#include "SqlLogDatabase.h"
#include "TabWidget.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char *const kEditFormat = "yyyy-MM-dd HH:mm:ss";
// Gives the same text as kEditFormat, because hh without an AM/PM marker is the 24-hour clock in
// Qt. onSlotUpdateHistory depends on this: it parses with kEditFormat times that were written with
// this format.
const char *const kConditionFormat = "yyyy-MM-dd hh:mm:ss";
constexpr int kDeviceChannelsTree = 3;
constexpr int kAlarmInputsTree = 4;
// The row of code 5 in kEventTypes; it has to move with that code if rows are added before it.
constexpr int kAlarmInputRow = 4;

// Event-type codes by row; the rows from kFirstSmartRow on only with smart analysis.
const int kEventTypes[] = {0, 4, 2, 3, 5, 20, 21, 22, 50, 75, 100, 150, 180, 200};
// Rows from here on are a single block at the end, so fillLists can stop at the first of them. A
// type that does not need smart analysis belongs before it.
constexpr int kFirstSmartRow = 8;
// Parallel to kDisposeTexts: the same index gives code and text. "All" is -1 here, not 0 as in the
// other two lists, because 0 already means "Not Receipt".
const int kDisposeCodes[] = {-1, 0, 100, 1001, 1002};
// Only marks the texts for translation, as static data is set up before a translator is installed;
// fillLists translates them with tr().
const char *const kDisposeTexts[] = {QT_TRANSLATE_NOOP("RightEventTypeWidget", "All"),
                                     QT_TRANSLATE_NOOP("RightEventTypeWidget", "Not Receipt"),
                                     QT_TRANSLATE_NOOP("RightEventTypeWidget", "Alarm Receipt"),
                                     QT_TRANSLATE_NOOP("RightEventTypeWidget", "Disposed"),
                                     QT_TRANSLATE_NOOP("RightEventTypeWidget", "Ignored")};
// Parallel to kLogTexts, so an entry is added to or removed from both at the same index.
const int kLogTypes[] = {0, 1001, 1002, 1003, 1004, 1005, 1006};
const char *const kLogTexts[] = {QT_TRANSLATE_NOOP("RightEventTypeWidget", "All"),
                                 QT_TRANSLATE_NOOP("RightEventTypeWidget", "User login"),
                                 QT_TRANSLATE_NOOP("RightEventTypeWidget", "User logout"),
                                 QT_TRANSLATE_NOOP("RightEventTypeWidget", "Exit app"),
                                 QT_TRANSLATE_NOOP("RightEventTypeWidget", "download"),
                                 QT_TRANSLATE_NOOP("RightEventTypeWidget", "PTZ control"),
                                 QT_TRANSLATE_NOOP("RightEventTypeWidget", "Plan config")};

const char *const kRadioStyle =
    "QRadioButton{spacing:5px;font-size:12px;color:#434343;}"
    "QRadioButton::indicator:checked{image:url(:/common/radio_checked);}"
    "QRadioButton::indicator:unchecked{image:url(:/common/radio_normal);}"
    "QRadioButton::indicator:unchecked:hover{image:url(:/common/radio_normal);}"
    "QRadioButton::indicator:disabled{image:url(:/common/radio_normal);}";
const char *const kComboStyle =
    "QComboBox{border:1px solid #bbbbbb;min-width:70px;min-height:23px;padding-right:12px;}"
    "QComboBox::down-arrow{image:url(:/common/down-arrow_hover);}"
    "QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed{image:url(:/common/down-arrow);}";
const char *const kEditStyle =
    "QDateTimeEdit{ border:1px solid #c8c9cd; border-radius:3px; min-height:23px;up-arrow:width:7px height:7px;}";
const char *const kSearchStyle =
    "QPushButton{ border:1px solid #c8c9cd;border-radius:3px;min-height:23px; }QPushButton::hover{ color:#3d688a; }";

QComboBox *comboBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setStyleSheet(QLatin1String(kComboStyle));
    return box;
}

} // namespace

// The order of construction matters. m_today is set before the body because buildTimeBlock already
// asks it for the date, and a null function is replaced by the system's current date. Both tabs
// must be built before fillLists, which fills their combo boxes, and before moveTimeBlockTo, which
// needs both layouts.
RightEventTypeWidget::RightEventTypeWidget(QWidget *parent, Today today)
    : QWidget(parent)
    , m_today(today ? std::move(today) : Today([] { return QDate::currentDate(); }))
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    m_tabs = new TabWidget(this);
    main->addWidget(m_tabs);
    buildTimeBlock();
    m_search = new QPushButton(tr("Search"), this);
    m_search->setCursor(Qt::PointingHandCursor);
    m_search->setStyleSheet(QLatin1String(kSearchStyle));
    m_tabs->addTab(buildRunTab(), tr("Run event"));
    m_tabs->addTab(buildOperateTab(), tr("Oporate event"));
    fillLists();
    m_calendar = new HCalendarWidget(this);
    m_calendar->hide();

    connect(m_tabs, &TabWidget::currentChanged, this, &RightEventTypeWidget::changeTabIndex);
    connect(m_search, &QPushButton::clicked, this, &RightEventTypeWidget::onClickedSearch);
    connect(m_beginCalendar, &QPushButton::clicked, this, &RightEventTypeWidget::onClickedTimeSelect);
    connect(m_endCalendar, &QPushButton::clicked, this, &RightEventTypeWidget::onClickedTimeSelect);
    connect(m_calendar, &HCalendarWidget::clicked, this, &RightEventTypeWidget::selectCurrentCalender);
    connect(m_keyButton, &SearchButton::searchButtonClicked, this, &RightEventTypeWidget::keyFindSlot);
    connect(m_deviceRadio, &QRadioButton::clicked, this, &RightEventTypeWidget::onSlotClickedRadioButton);
    connect(m_historyRadio, &QRadioButton::clicked, this, &RightEventTypeWidget::onSlotClickedRadioButton);
    connect(m_history, &HistoryWidget::currentSelectHistoryId, this, &RightEventTypeWidget::onSlotUpdateHistory);
    // Connected after fillLists, so filling the list does not trigger it; buildRunTab has already
    // set the matching tree. Afterwards each change of type picks the tree: row 4 shows alarm
    // inputs, other rows device channels. Changes made by onSlotUpdateHistory pass through here
    // too.
    connect(m_typeList, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int row) {
        m_deviceTree->setTreeType(row == kAlarmInputRow ? kAlarmInputsTree : kDeviceChannelsTree);
    });
    // The first placement is made here, as the time block and the button are in neither layout
    // yet.
    moveTimeBlockTo(m_runLayout, m_typeBlock);
}

// Builds the block once, outside any tab; moveTimeBlockTo gives it its place. Row 0 is the begin
// time and row 1 the end time, each with a field and its own calendar button.
void RightEventTypeWidget::buildTimeBlock()
{
    m_timeBlock = new QWidget(this);
    auto *grid = new QGridLayout(m_timeBlock);
    grid->setSpacing(5);
    grid->setContentsMargins(0, 0, 0, 0);
    m_beginEdit = new DateTimeField(m_timeBlock);
    m_endEdit = new DateTimeField(m_timeBlock);
    m_beginCalendar = new LayoutPushButton(m_timeBlock);
    m_endCalendar = new LayoutPushButton(m_timeBlock);
    int row = 0;
    for (auto *edit : {m_beginEdit, m_endEdit}) {
        edit->setDisplayFormat(QLatin1String(kEditFormat));
        edit->setStyleSheet(QLatin1String(kEditStyle));
        LayoutPushButton *button = row == 0 ? m_beginCalendar : m_endCalendar;
        button->setBasePixmap(QStringLiteral(":/iconButton/rili-icon"));
        grid->addWidget(new QLabel(row == 0 ? tr("Begin time:") : tr("End time:"), m_timeBlock), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(button, row, 2);
        ++row;
    }
    resetTimes();
}

QWidget *RightEventTypeWidget::buildRunTab()
{
    auto *tab = new QWidget;
    m_runLayout = new QVBoxLayout(tab);
    m_runLayout->setSpacing(10);
    m_runLayout->setContentsMargins(5, 6, 6, 6);

    auto *radios = new QHBoxLayout;
    radios->setSpacing(5);
    radios->setContentsMargins(2, 0, 2, 0);
    m_deviceRadio = new QRadioButton(tr("Device"), tab);
    m_historyRadio = new QRadioButton(tr("History"), tab);
    m_deviceRadio->setChecked(true);
    m_deviceRadio->setStyleSheet(QLatin1String(kRadioStyle));
    radios->addWidget(m_deviceRadio);
    radios->addWidget(m_historyRadio);
    radios->addStretch();
    m_runLayout->addLayout(radios);

    m_keyEdit = new QLineEdit(tab);
    m_keyEdit->setObjectName(QStringLiteral("search_lineEdit"));
    m_keyEdit->setFixedHeight(24);
    m_keyEdit->setPlaceholderText(tr("Search"));
    m_keyEdit->setStyleSheet(
        QStringLiteral("QLineEdit#search_lineEdit{border-style:solid;border-width:1px;border-color:lightgray;}"));
    m_keyButton = new SearchButton(m_keyEdit);
    m_runLayout->addWidget(m_keyEdit);

    // The order in which the pages are added is their index: 0 is the device tree, 1 the history.
    // onSlotClickedRadioButton relies on it.
    m_treeStack = new QStackedWidget(tab);
    m_deviceTree = new DeviceTree(m_treeStack);
    m_deviceTree->setCheckOptions(true, true);
    m_deviceTree->setTreeType(kDeviceChannelsTree);
    m_history = new HistoryWidget(m_treeStack);
    m_treeStack->addWidget(m_deviceTree);
    m_treeStack->addWidget(m_history);
    // The stretch factor gives spare height to the tree or history, while the blocks below keep
    // their size.
    m_runLayout->addWidget(m_treeStack, 1);

    m_typeBlock = new QWidget(tab);
    auto *grid = new QGridLayout(m_typeBlock);
    grid->setSpacing(5);
    grid->setContentsMargins(0, 0, 0, 0);
    m_typeList = comboBox(m_typeBlock);
    m_disposeList = comboBox(m_typeBlock);
    grid->addWidget(new QLabel(tr("Event type:"), m_typeBlock), 0, 0);
    grid->addWidget(m_typeList, 0, 1);
    grid->addWidget(new QLabel(tr("Dispose Status:"), m_typeBlock), 1, 0);
    grid->addWidget(m_disposeList, 1, 1);
    m_runLayout->addWidget(m_typeBlock);
    m_runLayout->addStretch();
    return tab;
}

QWidget *RightEventTypeWidget::buildOperateTab()
{
    auto *tab = new QWidget;
    m_operateLayout = new QVBoxLayout(tab);
    m_operateLayout->setSpacing(10);
    m_operateLayout->setContentsMargins(5, 6, 6, 6);
    // The anchor for the shared widgets on this tab: the time block goes above it and Search below
    // it.
    m_systemBlock = new QWidget(tab);
    auto *grid = new QGridLayout(m_systemBlock);
    grid->setSpacing(5);
    grid->setContentsMargins(0, 0, 0, 0);
    m_systemRadio = new QRadioButton(tr("System:"), m_systemBlock);
    m_systemRadio->setChecked(true);
    m_systemRadio->setStyleSheet(QLatin1String(kRadioStyle));
    m_logTypeList = comboBox(m_systemBlock);
    grid->addWidget(m_systemRadio, 0, 0);
    grid->addWidget(m_logTypeList, 0, 1);
    m_operateLayout->addWidget(m_systemBlock);
    // Takes the spare height, so that the blocks stay together at the top; this tab has no tree to
    // fill it.
    m_operateLayout->addStretch();
    return tab;
}

// Stores each code as the item's data, so the searches read currentData() and need not know the
// rows.
void RightEventTypeWidget::fillLists()
{
    const bool smart = GlobalDataCenter::instance()->isSmartEnabled();
    for (int row = 0; row < int(std::size(kEventTypes)); ++row) {
        if (row >= kFirstSmartRow && !smart)
            break;
        const int code = kEventTypes[row];
        // Code 0 is named here, not by the catalogue, since it stands for no filter.
        const QString name = code == 0 ? tr("All") : AlarmTypeCatalogue::name(code);
        m_typeList->addItem(name, code);
        m_typeList->setItemData(row, name, Qt::ToolTipRole);
    }
    for (int i = 0; i < int(std::size(kDisposeCodes)); ++i)
        m_disposeList->addItem(tr(kDisposeTexts[i]), kDisposeCodes[i]);
    for (int i = 0; i < int(std::size(kLogTypes)); ++i)
        m_logTypeList->addItem(tr(kLogTexts[i]), kLogTypes[i]);
}

// Turns a stored alarm type back into its row, for example 20 into row 5. A code that is not found
// gives row 0, "All". The rows searched are in the list with or without smart analysis, so the
// result can always be selected.
int RightEventTypeWidget::eventTypeRowOf(int alarmType)
{
    for (int row = 1; row < kFirstSmartRow; ++row) {
        if (kEventTypes[row] == alarmType)
            return row;
    }
    return 0;
}

// The same for the dispose status: 1001 gives row 3. The search starts at row 1 because -1 ends at
// row 0 anyway, as does an unknown code.
int RightEventTypeWidget::disposeRowOf(int dealType)
{
    for (int row = 1; row < int(std::size(kDisposeCodes)); ++row) {
        if (kDisposeCodes[row] == dealType)
            return row;
    }
    return 0;
}

// 0 is the alarm tab and 1 the log tab; changeTabIndex and onClickedSearch branch on these
// numbers.
int RightEventTypeWidget::currentTab() const
{
    return m_tabs->currentIndex();
}

// The emitted signal runs changeTabIndex, so a switch from code also sets the times back to today.
void RightEventTypeWidget::setCurrentTab(int index)
{
    // The tab widget reports only the operator's clicks; a switch from code
    // moves the time block and tells the window as well.
    m_tabs->setCurrentIndex(index);
    emit m_tabs->currentChanged(index);
}

// Covers the whole current day, from 00:00:00 to 23:59:59, and overwrites whatever was entered.
// The date is asked for each time, so a panel left open past midnight gets the new day at the next
// reset.
void RightEventTypeWidget::resetTimes()
{
    const QDate today = m_today();
    m_beginEdit->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    m_endEdit->setDateTime(QDateTime(today, QTime(23, 59, 59)));
}

// Puts the time block just above the anchor and Search just below it. The anchor must already be
// in the layout, as both places are counted from it. On the run tab the anchor is item 3: the time
// block is inserted at 3 and pushes it to 4, so Search goes to 5. Calling it again for the same
// layout moves nothing.
void RightEventTypeWidget::moveTimeBlockTo(QVBoxLayout *layout, QWidget *anchor)
{
    QVBoxLayout *other = layout == m_runLayout ? m_operateLayout : m_runLayout;
    // Taken out of the other layout first, so that no widget is managed by two layouts.
    // removeWidget does nothing for a widget the layout does not hold, as on the first call.
    other->removeWidget(m_timeBlock);
    other->removeWidget(m_search);
    if (layout->indexOf(m_timeBlock) < 0) {
        m_timeBlock->setParent(layout->parentWidget());
        layout->insertWidget(layout->indexOf(anchor), m_timeBlock);
    }
    if (layout->indexOf(m_search) < 0) {
        m_search->setParent(layout->parentWidget());
        layout->insertWidget(layout->indexOf(anchor) + 1, m_search);
    }
    // setParent hides a widget, so both must be shown again after the move.
    m_timeBlock->show();
    m_search->show();
}

// Listeners are told first, then the shared state is renewed: the calendar closes, because the
// field it was opened for is about to change, and the times return to today. The log tab also goes
// back to "All" types; the alarm tab keeps its selections.
void RightEventTypeWidget::changeTabIndex(int index)
{
    emit currentChanged(index);
    m_calendar->hide();
    resetTimes();
    if (index == 0) {
        moveTimeBlockTo(m_runLayout, m_typeBlock);
    } else if (index == 1) {
        moveTimeBlockTo(m_operateLayout, m_systemBlock);
        m_logTypeList->setCurrentIndex(0);
    }
    if (QWidget *page = m_tabs->currentWidget())
        page->show();
}

// Validity is tested before order, since comparing an invalid time says nothing useful. On failure
// the field to correct gets the focus and a message appears. Equal times pass, so a search over a
// single second is allowed.
bool RightEventTypeWidget::checkTimes()
{
    const bool beginOk = m_beginEdit->dateTime().isValid();
    const bool endOk = m_endEdit->dateTime().isValid();
    if (!beginOk || !endOk) {
        if (!beginOk)
            m_beginEdit->setFocus();
        if (!endOk)
            m_endEdit->setFocus();
        ZMessageBox::showMessage(tr("Time is not a valid time!"), ZMessageBox::Ok);
        return false;
    }
    if (m_endEdit->dateTime() < m_beginEdit->dateTime()) {
        m_endEdit->setFocus();
        ZMessageBox::showMessage(tr("End time must be greater than or equal to start time!"), ZMessageBox::Ok);
        return false;
    }
    return true;
}

// The times are checked once for both tabs, so the two search methods can take them as valid and
// in order.
void RightEventTypeWidget::onClickedSearch()
{
    if (!checkTimes())
        return;
    if (currentTab() == 0)
        searchAlarms();
    else if (currentTab() == 1)
        searchLogs();
}

// Takes the channels either from the checked tree items or from the picked history entry, then
// adds times, type and status from the fields. Nothing is emitted when no channel is checked or no
// history entry with a positive device id is picked; only the first case shows a message.
void RightEventTypeWidget::searchAlarms()
{
    SearchEventInfo condition;
    condition.searchtype = 0;
    const bool byDevice = m_deviceRadio->isChecked();
    if (byDevice) {
        QList<DeviceTreeChannel> checked;
        m_deviceTree->getCheckedChannels(checked, true);
        if (checked.isEmpty()) {
            ZMessageBox::showMessage(tr("Select channel,please!"), ZMessageBox::Ok);
            return;
        }
        for (const DeviceTreeChannel &c : checked)
            condition.channels << qMakePair(c.myDevice, c.waynum);
    } else {
        SearchLogDBInfo picked;
        m_history->selectedHistory(picked);
        if (picked.devid <= 0)
            return;
        condition.channels << qMakePair(int(picked.devid), picked.chanid);
    }
    // Read from the fields in history mode too, so changes the operator makes after picking an
    // entry take effect.
    condition.tmbegin = m_beginEdit->dateTime().toString(QLatin1String(kConditionFormat));
    condition.tmend = m_endEdit->dateTime().toString(QLatin1String(kConditionFormat));
    condition.alarmtype = m_typeList->currentData().toInt();
    condition.dealtype = m_disposeList->currentData().toInt();
    // Only device searches are saved; a search repeated from the history would otherwise add the
    // entry again.
    if (byDevice) {
        QVector<SearchLogDBInfo> rows;
        rows.reserve(condition.channels.size());
        // One row per channel, all with the same times, type and status: three checked channels
        // give three history entries, each of which can be picked on its own.
        for (const auto &pair : qAsConst(condition.channels)) {
            SearchLogDBInfo row;
            row.devid = pair.first;
            row.chanid = pair.second;
            Utf8Text::copy(row.tmbegin, condition.tmbegin);
            Utf8Text::copy(row.tmend, condition.tmend);
            row.alarmtype = condition.alarmtype;
            row.dealtype = condition.dealtype;
            rows << row;
        }
        SqlLogDatabase::instance()->addSearchLogs(rows);
        // Must follow the insert, or the list would be read without the new rows.
        m_history->reloadHistory();
    }
    emit goSearchLog(condition);
}

// searchtype 1 marks a log search, where searchAlarms sets 0. The device, alarm type and status
// fields are left at their defaults.
void RightEventTypeWidget::searchLogs()
{
    SearchEventInfo condition;
    condition.searchtype = 1;
    if (m_systemRadio->isChecked())
        condition.logtype = m_logTypeList->currentData().toInt();
    condition.tmbegin = m_beginEdit->dateTime().toString(QLatin1String(kConditionFormat));
    condition.tmend = m_endEdit->dateTime().toString(QLatin1String(kConditionFormat));
    emit goSearchLog(condition);
}

// Copies a picked history entry into the time fields and lists without starting a search; the
// operator still presses Search. Index 0 and below are ignored, as is an entry that
// selectedHistory cannot deliver.
void RightEventTypeWidget::onSlotUpdateHistory(int index)
{
    if (index <= 0)
        return;
    SearchLogDBInfo picked;
    if (!m_history->selectedHistory(picked))
        return;
    const QString format = QLatin1String(kEditFormat);
    m_beginEdit->setDateTime(QDateTime::fromString(Utf8Text::read(picked.tmbegin), format));
    m_endEdit->setDateTime(QDateTime::fromString(Utf8Text::read(picked.tmend), format));
    m_typeList->setCurrentIndex(eventTypeRowOf(picked.alarmtype));
    m_disposeList->setCurrentIndex(disposeRowOf(picked.dealtype));
}

// Serves both calendar buttons and tells them apart by sender(), so it has to run as a slot of
// their clicked signals. The calendar opens on the time already in the field.
void RightEventTypeWidget::onClickedTimeSelect()
{
    const bool begin = sender() == m_beginCalendar;
    m_calendar->setDateTime(begin ? m_beginEdit->dateTime() : m_endEdit->dateTime());
    // The pop-up is a window: placed by the cursor's place on the screen.
    m_calendar->moveToCursor();
    if (m_calendar->isHidden()) {
        // Remembered because the date arrives later, in selectCurrentCalender, where sender() is
        // the calendar and not the button.
        m_calendarOwner = sender();
        m_calendar->show();
        m_calendar->raise();
    }
}

// Writes the chosen time into the field whose button opened the calendar, then forgets the button.
// With no button remembered, no field changes.
void RightEventTypeWidget::selectCurrentCalender(const QDateTime &datetime)
{
    if (m_calendarOwner == m_beginCalendar)
        m_beginEdit->setDateTime(datetime);
    else if (m_calendarOwner == m_endCalendar)
        m_endEdit->setDateTime(datetime);
    m_calendarOwner = nullptr;
    m_calendar->hide();
}

// With flag true it filters by the key; with false it ends the filter and clears the key. Either
// way the radio buttons decide whether the device tree or the history is affected. Only the
// visible items change through the history's empty key or showAllItems.
void RightEventTypeWidget::keyFindSlot(bool flag)
{
    const QString key = m_keyEdit->text().trimmed();
    if (!flag) {
        m_keyButton->setSearchIcon();
        m_keyEdit->clear();
        if (m_deviceRadio->isChecked())
            m_deviceTree->showAllItems();
        else
            m_history->filterByKey(QString());
        return;
    }
    // The key is trimmed, so one made of spaces counts as empty. The button's state is set back
    // before the message, because no filter has been applied.
    if (key.isEmpty()) {
        m_keyButton->setSearchState(false);
        ZMessageBox::showMessage(tr("The key can't be NULL!"), ZMessageBox::Ok);
        return;
    }
    m_keyButton->setReturnIcon();
    if (m_deviceRadio->isChecked())
        m_deviceTree->filterByText(key);
    else
        m_history->filterByKey(key);
}

void RightEventTypeWidget::onSlotClickedRadioButton()
{
    m_treeStack->setCurrentIndex(m_historyRadio->isChecked() ? 1 : 0);
}

// A press on the panel's own area closes the calendar. m_calendarOwner may keep its value, as
// onClickedTimeSelect sets it again before the next show.
void RightEventTypeWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (m_calendar->isVisible())
        m_calendar->hide();
}

// Fills the background directly, so the white does not depend on a style sheet that child widgets
// would inherit.
void RightEventTypeWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
