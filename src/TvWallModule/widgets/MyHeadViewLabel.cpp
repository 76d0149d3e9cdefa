/*
 * Builds a header section out of child labels: a title on top, and under it either three captions
 * for a task or one number for the count section. The kind given at construction decides which
 * children exist; the pointers of the other kind stay null. Title and captions are set in
 * translateLanguage, so they can be rebuilt when the language changes, and the event filter turns
 * a mouse release on a child into that child's signal.
 */
#include "MyHeadViewLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QLabel *cellLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background:#edf1f7;color:#343434;border:1px solid #d8dde6;"));
    return l;
}

} // namespace

MyHeadViewLabel::MyHeadViewLabel(int kind, QWidget *parent)
    : QLabel(parent)
    , m_kind(kind)
    , m_title(cellLabel(QString(), this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_title);
    if (kind == TaskKind) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        m_view = cellLabel(QString(), this);
        m_start = cellLabel(QString(), this);
        m_stop = cellLabel(QString(), this);
        row->addWidget(m_view);
        row->addWidget(m_start);
        row->addWidget(m_stop);
        column->addLayout(row);
    } else {
        m_number = cellLabel(QStringLiteral("0"), this);
        column->addWidget(m_number);
    }
    translateLanguage();
    hide();
}

// Rebuilds the title from the kept m_task, so a task set to 3 reads "task 3" again in the new
// language. The count section must return early because its caption pointers are null.
void MyHeadViewLabel::translateLanguage()
{
    m_title->setText(m_kind == TaskKind && m_task > 0 ? tr("task %1").arg(m_task) : tr("count"));
    if (m_kind != TaskKind)
        return;
    m_view->setText(tr("view"));
    m_start->setText(tr("start time"));
    m_stop->setText(tr("stop time"));
}

void MyHeadViewLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        translateLanguage();
    QLabel::changeEvent(event);
}

void MyHeadViewLabel::setNumber(int n)
{
    if (m_kind == TaskKind) {
        m_task = n;
        translateLanguage();
    } else {
        m_number->setText(QString::number(n));
    }
}

QString MyHeadViewLabel::title() const
{
    return m_title->text();
}

// Only the count section has a number label, so a task yields an empty string.
QString MyHeadViewLabel::numberText() const
{
    return m_number ? m_number->text() : QString();
}

bool MyHeadViewLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_title) {
            emit signalSelectTask();
        } else if (watched == m_view) {
            emit signalSelectView();
        } else if (watched == m_start) {
            emit signalSelectStartTime();
        } else if (watched == m_stop) {
            emit signalSelectStopTime();
        }
    }
    return QLabel::eventFilter(watched, event);
}
