#include "EventGradeWidget.h"

#include "SqlEventStore.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
const QString kFlagPicture = QStringLiteral(":/common/gflag");
// The text colour of the list's selected rows, over their green #228833.
const QColor kSelectedText(Qt::white);
}  // namespace

EventGradeWidget::Look EventGradeWidget::lookOf(int grade)
{
    // On a selected row the text keeps the level's colour where it reads on
    // the selection's green (2.37:1 for "normal"); the red, orange and green
    // would read 1.12:1, 1.61:1 and 1.61:1 there and take the row's white.
    // On the other rows only the amber is lost (1.91:1 on white, 1.66:1 on
    // the alternate grey): its text, not its dot, is a darker amber there.
    const QColor red(QStringLiteral("#FE0000"));
    const QColor orange(QStringLiteral("#FF6E00"));
    const QColor amber(QStringLiteral("#FAAC0C"));
    const QColor green(QStringLiteral("#34B133"));
    switch (grade) {
    case 4: return {red, tr("alarm"), kSelectedText, red};
    case 3: return {orange, tr("important"), kSelectedText, orange};
    case 2: return {amber, tr("normal"), amber, QColor(QStringLiteral("#b47800"))};
    default: return {green, tr("notice"), kSelectedText, green};
    }
}

EventGradeWidget::EventGradeWidget(QWidget *parent) : QWidget(parent) {}

EventStorePort *EventGradeWidget::store() const
{
    return m_store ? m_store : SqlEventStore::programStore();
}

void EventGradeWidget::setEventInfo(EventDBInfo *info)
{
    if (!info)
        return;
    m_event = *info;
    m_marked = m_event.marked > 0;
    update();
}

void EventGradeWidget::setMarked(bool marked)
{
    m_marked = marked;
    update();
}

void EventGradeWidget::setGrade(int grade)
{
    m_grade = grade;
    update();
}

void EventGradeWidget::setSerial(int serial)
{
    m_serial = serial;
    update();
}

void EventGradeWidget::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QString EventGradeWidget::gradeText() const
{
    return lookOf(m_grade).name + QLatin1Char('#') + QString::number(m_serial);
}

void EventGradeWidget::paintEvent(QPaintEvent *)
{
    const Look look = lookOf(m_grade);
    const int mid = height() / 2;
    QPainter p(this);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(look.colour);
    p.setBrush(look.colour);
    p.drawEllipse(QRect(QPoint(5, mid - 8), QPoint(20, mid + 7)));
    if (m_marked)
        p.drawPixmap(m_flagRect, QPixmap(kFlagPicture));
    p.setPen(m_selected ? look.selectedInk : look.plainInk);
    p.drawText(textRect(), Qt::AlignCenter, gradeText());
    p.restore();
}

QRect EventGradeWidget::textRect() const
{
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(gradeText());
    return QRect(width() / 2 - textWidth / 2, height() / 2 - 8, textWidth, fm.height());
}

void EventGradeWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QPixmap flag(kFlagPicture);
    m_flagRect = QRect(width() - flag.width() - 6, height() / 2 - flag.height() / 2, flag.width(), flag.height());
}

void EventGradeWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void EventGradeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (!m_pressed)
        return;
    m_pressed = false;
    // The flag's place unmarks even while no flag is shown.
    if (!m_flagRect.contains(event->pos()))
        return;
    m_event.marked = 0;
    m_marked = false;
    store()->updateEvent(m_event, false);
    update();
}
