/*
 * Builds a frameless pop-up from a calendar, a time editor and two buttons, and reports the chosen
 * date and time on Ok. A click on a day or a turn of the page stores m_date and raises
 * m_datePicked. Ok reads the time afresh, takes the calendar's own selection when that flag is
 * down, then emits and hides. setDateTime() loads a field's value with m_settingDate raised, so
 * that the page change it causes is not taken for a pick. Cancel, or the mouse leaving the pop-up,
 * hides it without a signal.
 */
#include "HCalendarWidget.h"

#include "GlobalDataCenter.h"
#include "WidgetTools.h"
#include "WindowTranslucency.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCursor>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char kCalendarStyle[] =
    "QMenu { font-size:12px; width: 72px;background-color: #449aea; }"
    "QToolButton { icon-size: 24px,24px; background-color: #449aea;width: 72px; height: 30px; }"
    "QAbstractItemView { selection-background-color: rgb(255, 174, 0); }"
    "QToolButton::menu-arrow {}QToolButton::menu-button {}"
    "QToolButton::menu-indicator { width: 50px; }"
    "QToolButton::menu-indicator:pressed,QToolButton::menu-indicator:open{ top: 10px; left: 10px; }"
    "QListView { background-color: #ffffff; }QSpinBox{ background-color: #449aea; width: 50px; }"
    "QSpinBox::up-button { subcontrol-origin: border;subcontrol-position: top right; width: 20px;}"
    "QSpinBox::down-button {subcontrol-origin: border;subcontrol-position: bottom right; width: 20px;}";
const char kButtonStyle[] = "QPushButton{ color:gray; border:1px solid gray; }"
                            "QPushButton::hover{ color:#343434; border:1px solid #343434; }";
// The calendar opens left of its anchor, level with it, this far off.
const QPoint kAnchorGap(-20, 0);

} // namespace

// Qt::Dialog makes this a window of its own even with a parent, which still owns it. The system
// date is the default for m_today until setToday() replaces it.
HCalendarWidget::HCalendarWidget(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), m_today([] { return QDate::currentDate(); })
{
    setFixedSize(288, 220);
    WindowTranslucency::applyTo(this);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(1, 1, 1, 1);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setSelectionMode(QCalendarWidget::SingleSelection);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(true);
    // Without a data centre the language is -1, which matches neither branch, so the calendar
    // keeps its default locale.
    const int lang = GlobalDataCenter::instance() ? GlobalDataCenter::instance()->getSysLang() : -1;
    if (lang == 0)
        m_calendar->setLocale(QLocale(QLocale::English, QLocale::AnyCountry));
    else if (lang == 1)
        m_calendar->setLocale(QLocale(QLocale::Chinese, QLocale::AnyCountry));
    m_calendar->setStyleSheet(QLatin1String(kCalendarStyle));
    m_timeEdit = new QTimeEdit(this);
    m_timeEdit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    m_timeEdit->setTime(QTime(12, 0));
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setFixedWidth(80);
        b->setStyleSheet(QLatin1String(kButtonStyle));
    }
    // The row has no parent yet; addLayout() below hands it to the outer layout.
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->setContentsMargins(2, 1, 2, 1);
    row->addWidget(m_timeEdit);
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    layout->addWidget(m_calendar);
    layout->addLayout(row);
    connect(m_calendar, &QCalendarWidget::clicked, this, &HCalendarWidget::clickedCalendar);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &HCalendarWidget::onSlotPageChanged);
    connect(m_ok, &QPushButton::clicked, this, &HCalendarWidget::onSlotClickedOk);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::hide);
    // Needs both buttons, so it comes after they are built.
    translateLanguage();
}

void HCalendarWidget::translateLanguage()
{
    m_ok->setText(tr("Ok"));
    m_cancel->setText(tr("Cancel"));
}

void HCalendarWidget::setDateTime(const QDateTime &dateTime)
{
    m_timeEdit->setTime(dateTime.time());
    // Showing the field's month is no choice of the operator's.
    m_settingDate = true;
    // The calendar emits currentPageChanged within this call when the month differs, so the flag
    // has to be up around it. Otherwise, with today the 20th and a field at 3 May,
    // onSlotPageChanged() would store 20 May as a pick.
    m_calendar->setSelectedDate(dateTime.date());
    m_settingDate = false;
}

void HCalendarWidget::moveToAnchor(const QPoint &p)
{
    WidgetTools::MoveBesideCursor(this, p, kAnchorGap, parentWidget());
}

void HCalendarWidget::moveToCursor()
{
    moveToAnchor(QCursor::pos());
}

// Keeps the day within the month: with today the 31st, paging to April gives min(31, 30), so 30
// April. A year and month that form no date give a null QDate, which onSlotPageChanged() ignores.
QDate HCalendarWidget::pagedDate(int year, int month, const QDate &today)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return QDate();
    return QDate(year, month, qMin(today.day(), first.daysInMonth()));
}

void HCalendarWidget::clickedCalendar(const QDate &date)
{
    m_date = date;
    // Ok reads the time again, so a time edited after this click still counts.
    m_time = m_timeEdit->time();
    m_datePicked = true;
}

void HCalendarWidget::onSlotPageChanged(int year, int month)
{
    const QDate paged = pagedDate(year, month, m_today());
    if (m_settingDate || !paged.isValid())
        return;
    // Turning the page counts as a choice without a click on a day: Ok then sends this date and
    // not the calendar's selection.
    m_date = paged;
    m_datePicked = true;
}

void HCalendarWidget::onSlotClickedOk()
{
    m_time = m_timeEdit->time();
    if (!m_datePicked)
        m_date = m_calendar->selectedDate();
    // Directly connected receivers run before the pop-up hides and before the pick is cleared.
    // After that, an Ok without a new pick takes the calendar's selection.
    emit clicked(QDateTime(m_date, m_time));
    hide();
    m_datePicked = false;
}

void HCalendarWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // The month button's menu would otherwise close the pop-up.
    const QWidget *under = QApplication::widgetAt(QCursor::pos());
    // The name is the one Qt gives the calendar's month button. widgetAt() returns null when the
    // cursor is over none of the program's widgets, and the pop-up then hides.
    if (under && under->objectName() == QLatin1String("qt_calendar_monthbutton"))
        return;
    hide();
}

void HCalendarWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(QStringLiteral("#c8c9cd")));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so 288 by 220
    // is drawn as 287 by 219 to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
