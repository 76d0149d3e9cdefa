/*
 * Forms one row of alarm settings: a family box, a type box that depends on it, and a weekly
 * schedule edited in SelectTimeWidget. Choosing a family refills the types, and alarmType() reads
 * the code from the type box alone. The schedule lives in m_times as seven day blocks of Quarters
 * bytes; openTimes() loads the dialog from it and setWeekTime() rebuilds it from the dialog's
 * signal. Deleting and adding rows is left to whoever receives signalDelete and signalAdd.
 */
#include "SingleParameter.h"

#include "AlarmTypeCatalogue.h"
#include "AlarmTypeChoices.h"
#include "LogicMdlCodes.h"
#include "OpenerPlacement.h"
#include "PlanNavigationWidget.h"
#include "SelectTimeWidget.h"
#include "TreeNodeData.h"
#include "WeeklySchedule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const int AlarmInputKind = TreeNodeData::AlarmInput;

QString iconStyle(const QString &image, const QString &hover)
{
    return QStringLiteral("QPushButton{border:none;image:url(%1);}QPushButton:hover{image:url(%2);}").arg(image, hover);
}

} // namespace

SingleParameter::SingleParameter(bool smartEnabled, QWidget *parent)
    : QWidget(parent), m_times(WeeklySchedule::allArmed())
{
    setFixedHeight(RowHeight);
    m_number = new QLabel(this);
    m_number->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_typeLabel = new QLabel(tr("AlarmType:"), this);
    m_typeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_family = new QComboBox(this);
    m_family->setFixedSize(100, 24);
    m_type = new QComboBox(this);
    m_type->setFixedSize(120, 24);
    m_timeLabel = new QLabel(tr("Time"), this);
    m_set = new QPushButton(tr("Set"), this);
    m_set->setFixedSize(66, 24);
    m_delete = new QPushButton(this);
    m_delete->setFixedSize(24, 24);
    m_delete->setStyleSheet(iconStyle(QStringLiteral(":/sysButton/exit"), QStringLiteral(":/sysButton/exit_hover")));
    m_add = new QPushButton(this);
    m_add->setFixedSize(24, 24);
    m_add->setStyleSheet(iconStyle(QStringLiteral(":/common/ass_add"), QStringLiteral(":/common/ass_add_hover")));
    m_layout = new QHBoxLayout(this);
    for (QWidget *w : std::initializer_list<QWidget *>{m_number, m_typeLabel, m_family, m_type, m_timeLabel, m_set,
                                                       m_delete, m_add})
        m_layout->addWidget(w);
    m_layout->addStretch();
    const QString comboStyle = PlanNavigationWidget::comboStyle();
    m_family->setStyleSheet(comboStyle);
    m_type->setStyleSheet(comboStyle);

    // The placeholder has to stay at index 0, since refillTypes() treats index 0 and below as no
    // family chosen.
    m_family->addItem(tr("Please select"), -1);
    for (int code : AlarmTypeChoices::families(smartEnabled))
        m_family->addItem(AlarmTypeCatalogue::name(code), code);
    // The box took index 0 while it was filled, before the connection below existed, so the type
    // box needs this first fill by hand.
    refillTypes(0);

    connect(m_family, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SingleParameter::refillTypes);
    connect(m_set, &QPushButton::clicked, this, &SingleParameter::openTimes);
    connect(m_delete, &QPushButton::clicked, this, &SingleParameter::onDelete);
    connect(m_add, &QPushButton::clicked, this, &SingleParameter::signalAdd);
    PlanNavigationWidget::showHighlightTips(m_family);
    PlanNavigationWidget::showHighlightTips(m_type);
}

void SingleParameter::refillTypes(int familyIndex)
{
    m_type->clear();
    const int family = m_family->itemData(familyIndex).toInt();
    if (familyIndex <= 0) {
        m_type->addItem(tr("Please select"), -1);
        return;
    }
    // "All" carries the family's own code, so alarmType() returns the family when no single type
    // is picked.
    m_type->addItem(tr("All"), family);
    for (int code : AlarmTypeChoices::members(family)) {
        // General offers the channel types; "Out Alarm" only on an alarm input.
        if (family == AlarmTypeChoices::General && code != AlarmType::VideoLost && code != AlarmType::VideoBlock
            && code != AlarmType::MotionDetect && !(code == AlarmType::AlarmInput && m_kind == AlarmInputKind))
            continue;
        m_type->addItem(AlarmTypeCatalogue::name(code), code);
    }
}

void SingleParameter::setAlarmType(int code)
{
    const int family = AlarmTypeChoices::familyOf(code);
    int index = m_family->findData(family);
    // A stored code may belong to a family that was not offered for this row; it is added so the
    // setting can still be shown.
    if (index < 0 && family > 0) {
        m_family->addItem(AlarmTypeCatalogue::name(family), family);
        index = m_family->count() - 1;
    }
    m_family->setCurrentIndex(qMax(index, 0));
    // Setting an index that is already current emits no signal, so the list is refilled
    // explicitly. A code missing from it falls back to the first entry.
    refillTypes(qMax(index, 0));
    m_type->setCurrentIndex(qMax(m_type->findData(code), 0));
}

void SingleParameter::fixAsAlarmInput()
{
    // Set before the refill, because refillTypes() lists the alarm input type only for this kind.
    // The explicit refill matters when General was already selected and the index does not change.
    m_kind = AlarmInputKind;
    m_family->setCurrentIndex(m_family->findData(int(AlarmTypeChoices::General)));
    refillTypes(m_family->currentIndex());
    m_type->setCurrentIndex(m_type->findData(AlarmType::AlarmInput));
    m_family->setEnabled(false);
    m_type->setEnabled(false);
}

int SingleParameter::alarmType() const
{
    // The result is -1 both for an empty box and for the placeholder, which carries -1 as its
    // data.
    return m_type->currentIndex() < 0 ? -1 : m_type->currentData().toInt();
}

void SingleParameter::resetDefaults()
{
    m_times = WeeklySchedule::allArmed();
    // A row fixed as alarm input gets its schedule back to fully armed but keeps its locked type.
    if (m_kind == AlarmInputKind)
        return;
    m_family->setCurrentIndex(0);
    refillTypes(0);
    m_family->setEnabled(true);
    m_type->setEnabled(true);
}

void SingleParameter::setNumber(int n)
{
    m_number->setText(QString::number(n));
}

int SingleParameter::number() const
{
    // The label is the only store of the number; before setNumber() its text is empty and this
    // returns 0.
    return m_number->text().toInt();
}

void SingleParameter::setAddVisible(bool on)
{
    m_add->setVisible(on);
}

void SingleParameter::onDelete()
{
    // Row 1 also returns to its defaults; the signal goes out for it as for other rows, carrying
    // the row id and not the number.
    if (number() == 1)
        resetDefaults();
    emit signalDelete(m_rowId);
}

void SingleParameter::openTimes()
{
    auto *dialog = new SelectTimeWidget;
    OpenerPlacement::setHost(dialog, this);
    m_dialog = dialog;
    connect(dialog, &SelectTimeWidget::signalSelectWeekTime, this, &SingleParameter::setWeekTime);
    QList<int> days;
    for (int d = 1; d <= WeeklySchedule::Days; ++d) {
        // Day d starts at byte (d - 1) * Quarters, so Monday is at 0 and Tuesday at Quarters. One
        // armed cell is enough for the day to count as chosen.
        const QByteArray day = m_times.mid((d - 1) * WeeklySchedule::Quarters, WeeklySchedule::Quarters);
        if (day.contains(char(WeeklySchedule::Armed)))
            days.append(d);
    }
    if (!days.isEmpty()) {
        // The dialog edits one pattern for all its days, so the first armed day supplies it: with
        // Tuesday and Friday armed, Tuesday's periods are shown and both boxes are checked. With
        // no armed day the dialog opens empty.
        dialog->setDayPattern(m_times.mid((days.first() - 1) * WeeklySchedule::Quarters, WeeklySchedule::Quarters));
        dialog->setWeekdays(days);
    }
    dialog->show();
}

void SingleParameter::setWeekTime(const QByteArray &week, const QByteArray &day)
{
    // The whole week is rebuilt, so a day not chosen in the dialog ends up cleared.
    m_times.fill('\0', WeeklySchedule::Bytes);
    for (int d = 0; d < WeeklySchedule::Days && d < week.size(); ++d)
        if (static_cast<unsigned char>(week.at(d)) == WeeklySchedule::Armed)
            m_times.replace(d * WeeklySchedule::Quarters, WeeklySchedule::Quarters,
                            day.left(WeeklySchedule::Quarters).leftJustified(WeeklySchedule::Quarters, '\0'));
}

SelectTimeWidget *SingleParameter::timeDialog() const
{
    return m_dialog;
}
