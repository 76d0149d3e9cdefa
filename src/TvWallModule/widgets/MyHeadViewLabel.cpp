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
    , m_title(cellLabel(tr("count"), this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_title);
    if (kind == TaskKind) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        m_view = cellLabel(tr("view"), this);
        m_start = cellLabel(tr("start time"), this);
        m_stop = cellLabel(tr("stop time"), this);
        row->addWidget(m_view);
        row->addWidget(m_start);
        row->addWidget(m_stop);
        column->addLayout(row);
    } else {
        m_number = cellLabel(QStringLiteral("0"), this);
        column->addWidget(m_number);
    }
    hide();
}

void MyHeadViewLabel::setNumber(int n)
{
    if (m_kind == TaskKind)
        m_title->setText(tr("task %1").arg(n));
    else
        m_number->setText(QString::number(n));
}

QString MyHeadViewLabel::title() const
{
    return m_title->text();
}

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
