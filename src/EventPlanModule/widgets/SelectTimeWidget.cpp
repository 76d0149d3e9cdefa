/*
 * Lets the user edit one day's time pattern and pick the weekdays it applies to. Callers load it
 * with setDayPattern() and setWeekdays() before showing it; OK checks the periods, turns the
 * editors and boxes into two byte arrays, emits them in signalSelectWeekTime and closes. m_times
 * and m_days hold these arrays: the all-day and all-week switches fill them at once, while single
 * periods and days are collected only on OK. Closing deletes the dialog, so the signal is the way
 * to get the result.
 */
#include "SelectTimeWidget.h"

#include "ShadowFramePainter.h"
#include "WeeklySchedule.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const char *const kCheckStyle = "QCheckBox::indicator:unchecked {image: url(:/common/checkbox);}"
                                "QCheckBox::indicator:checked {image: url(:/common/checkbox_checked);}";
const char *const kButtonStyle =
    "QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
    "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
    "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}";
// The pattern with every cell armed; setDayPattern() compares with it to recognise an all-day
// pattern.
const QByteArray kArmedDay(DayPattern::Cells, char(WeeklySchedule::Armed));

QTimeEdit *timeEdit(QWidget *parent, const QString &name, const QTime &time)
{
    auto *e = new QTimeEdit(time, parent);
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    e->setObjectName(name);
    return e;
}

} // namespace

SelectTimeWidget::SelectTimeWidget(QWidget *parent)
    : QWidget(parent), m_times(DayPattern::Cells, '\0'), m_days(WeeklySchedule::Days, '\0')
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    WindowTranslucency::applyTo(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(500, 320);

    auto *note = new QLabel(tr("note:must be 15"), this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(15);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    m_allDay = new QCheckBox(tr("all day:"), this);
    m_allDay->setStyleSheet(QLatin1String(kCheckStyle));
    grid->addWidget(m_allDay, 0, 0);
    // These two editors only illustrate the all-day range: they stay disabled, and no member keeps
    // them.
    QTimeEdit *dayStart = timeEdit(this, QString(), QTime(0, 0));
    QTimeEdit *dayEnd = timeEdit(this, QString(), QTime(23, 59));
    dayStart->setEnabled(false);
    dayEnd->setEnabled(false);
    grid->addWidget(dayStart, 0, 1);
    grid->addWidget(dayEnd, 0, 2);
    for (int i = 0; i < DayPattern::MaxPeriods; ++i) {
        // Labels count from 1 but object names from 0, so "Period 1:" stands beside start_time0
        // and end_time0.
        auto *label = new QLabel(tr("Period ") + QString::number(i + 1) + QLatin1Char(':'), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_starts.append(timeEdit(this, QStringLiteral("start_time%1").arg(i), QTime(0, 0)));
        m_ends.append(timeEdit(this, QStringLiteral("end_time%1").arg(i), QTime(0, 0)));
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(m_starts.last(), i + 1, 1);
        grid->addWidget(m_ends.last(), i + 1, 2);
    }
    auto *week = new QHBoxLayout;
    m_allWeek = new QCheckBox(tr("all week"), this);
    m_allWeek->setStyleSheet(QLatin1String(kCheckStyle));
    week->addWidget(m_allWeek);
    const QString dayNames[] = {tr("Mon"), tr("Tues"), tr("Wed"), tr("Thur"), tr("Fri"), tr("Sat"), tr("Sun")};
    for (const QString &name : dayNames) {
        auto *box = new QCheckBox(name, this);
        box->setStyleSheet(QLatin1String(kCheckStyle));
        m_dayBoxes.append(box);
        week->addWidget(box);
    }
    m_ok = new QPushButton(tr("OK"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setFixedSize(72, 24);
        b->setStyleSheet(QLatin1String(kButtonStyle));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(25, 20, 25, 20);
    column->addWidget(note);
    column->addLayout(grid);
    column->addLayout(week);
    column->addLayout(buttons);

    // clicked fires on user action and not on setChecked(), so code that sets these boxes has to
    // call onAllDay() or setAllWeek() itself.
    connect(m_allDay, &QCheckBox::clicked, this, &SelectTimeWidget::onAllDay);
    connect(m_allWeek, &QCheckBox::clicked, this, &SelectTimeWidget::setAllWeek);
    connect(m_ok, &QPushButton::clicked, this, &SelectTimeWidget::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

void SelectTimeWidget::setWeekday(int weekday)
{
    m_weekday = weekday;
    // Weekdays count from 1 and the boxes from 0, so 3 checks the box at index 2, Wednesday. Boxes
    // checked earlier stay checked.
    if (weekday >= 1 && weekday <= WeeklySchedule::Days)
        m_dayBoxes.at(weekday - 1)->setChecked(true);
}

void SelectTimeWidget::setWeekdays(const QList<int> &weekdays)
{
    for (int d : weekdays)
        setWeekday(d);
    // Seven checked boxes mean the same as the all-week switch, so the dialog changes to that
    // state. m_weekday keeps the last day of the list.
    const bool all = std::all_of(m_dayBoxes.begin(), m_dayBoxes.end(), [](QCheckBox *b) { return b->isChecked(); });
    if (all)
        setAllWeek(true);
}

void SelectTimeWidget::setAllWeek(bool on)
{
    m_allWeek->setChecked(on);
    // Filled here because onOk() does not read the day boxes while all week is checked.
    m_days.fill(on ? char(WeeklySchedule::Armed) : '\0');
    for (QCheckBox *b : qAsConst(m_dayBoxes)) {
        b->setChecked(on);
        // Single days cannot be changed while all week is on; switching it off enables the boxes
        // again, all unchecked.
        b->setEnabled(!on);
    }
}

void SelectTimeWidget::setDayPattern(const QByteArray &pattern)
{
    // The member is brought to exactly Cells bytes: a longer pattern is cut and a shorter one
    // filled up with zeros, so the comparison with kArmedDay below is between equal lengths.
    m_times = pattern.left(DayPattern::Cells);
    m_times.append(QByteArray(DayPattern::Cells - m_times.size(), '\0'));
    const QList<DayPattern::Period> shown = DayPattern::periodsOf(m_times);
    for (int i = 0; i < shown.size(); ++i) {
        m_starts.at(i)->setTime(shown.at(i).start);
        m_ends.at(i)->setTime(shown.at(i).end);
    }
    if (m_times == kArmedDay) {
        m_allDay->setChecked(true);
        // setChecked() does not emit clicked, so the handler is called directly. It also puts the
        // period editors filled above back to 00:00 and disables them.
        onAllDay(true);
    }
}

void SelectTimeWidget::onAllDay(bool on)
{
    // Both directions discard the entered periods: on arms the whole day, off leaves an empty one,
    // and the editors restart at 00:00.
    m_times = on ? kArmedDay : QByteArray(DayPattern::Cells, '\0');
    for (int i = 0; i < DayPattern::MaxPeriods; ++i) {
        m_starts.at(i)->setTime(QTime(0, 0));
        m_ends.at(i)->setTime(QTime(0, 0));
        m_starts.at(i)->setEnabled(!on);
        m_ends.at(i)->setEnabled(!on);
    }
}

QList<DayPattern::Period> SelectTimeWidget::periods() const
{
    QList<DayPattern::Period> out;
    // Returns all MaxPeriods pairs, untouched ones included as 00:00 to 00:00, so a position in
    // the list matches its editor row.
    for (int i = 0; i < DayPattern::MaxPeriods; ++i)
        out.append({m_starts.at(i)->time(), m_ends.at(i)->time()});
    return out;
}

void SelectTimeWidget::onOk()
{
    const QList<DayPattern::Period> list = periods();
    // A result above 0 is the period's number as the user sees it, counted from 1, and goes into
    // the message unchanged. The dialog then stays open with the input kept.
    const int wrong = DayPattern::firstPeriodOutOfOrder(list);
    if (wrong > 0) {
        ZMessageBox::showMessage(tr("Period ") + QString::number(wrong) + tr(",Begin time must less than end time!"),
                                 ZMessageBox::Ok);
        return;
    }
    // With all day checked, m_times already holds the armed day from onAllDay(), and converting
    // the 00:00 editors would overwrite it.
    if (!m_allDay->isChecked())
        m_times = DayPattern::bytesOfPeriods(list);
    if (!m_allWeek->isChecked()) {
        // Cleared first so that no day from an earlier state remains. With Tuesday and Thursday
        // checked, bytes 1 and 3 become Armed and the other five stay 0.
        m_days.fill('\0');
        for (int i = 0; i < m_dayBoxes.size(); ++i) {
            if (m_dayBoxes.at(i)->isChecked())
                m_days[i] = char(WeeklySchedule::Armed);
        }
    }
    emit signalSelectWeekTime(m_days, m_times);
    close();
}

void SelectTimeWidget::mousePressEvent(QMouseEvent *event)
{
    // The frameless window has no title bar to drag, so the grab point is remembered relative to
    // the window corner. Pressing at (300,200) with the window at (250,180) gives (50,20); moving
    // to (310,205) then puts the window at (260,185).
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
}

void SelectTimeWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPos() - m_dragOffset);
}

void SelectTimeWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The margin around the face is room for the shadow: in the fixed 500 by 320 window the face
    // is 490 by 310, starting at (5,3).
    const QRect face = rect().adjusted(5, 3, -5, -7);
    const QColor ground(250, 250, 250);
    const QPixmap shadow(QStringLiteral(":/background/shadow"));
    // The shadow is drawn only when paintOpaqueFrame() returns false. The face is painted
    // afterwards, and the two-pixel accent strip last, or the face would cover it.
    if (!WindowTranslucency::paintOpaqueFrame(p, this, ground))
        ShadowFramePainter::drawShadow(p, shadow, width(), height(), ShadowFramePainter::ThinTopBorders);
    p.fillRect(face, ground);
    p.fillRect(QRect(face.left(), face.top(), face.width(), 2), QColor(7, 130, 237));
}
