/*
 * Builds a row of buttons around the time line's date label and passes each click on as one of the
 * widget's own signals; acting on them is left to whoever connects. The label's text is the one
 * store of the shown date, so currentDate parses it back with the format the constructor writes it
 * in. Mark mode is kept as a flag because the mark button's tool tip has to be rebuilt at every
 * language change.
 */
#include "OperatorToolwidget.h"

#include "PushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

PushButton *pictureButton(const QString &picture, QWidget *parent)
{
    auto *b = new PushButton(parent);
    b->setPicName(picture);
    b->setFixedSize(22, 22);
    return b;
}

} // namespace

OperatorToolwidget::OperatorToolwidget(QWidget *parent) : QWidget(parent)
{
    // A plain QWidget subclass does not paint a style sheet background by itself; without this
    // attribute the white ground set below would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("timeLineToolBar"));
    // The selectors go by object name, so they depend on the name set just above and on the one
    // given in the loop below.
    setStyleSheet(QStringLiteral(
        "#timeLineToolBar{background:white;font-size:12px;}"
        "QPushButton#dayButton{background:white;color:#616161;border:1px solid #c8c9cc;font-size:12px;}"
        "QPushButton#dayButton:hover{background:#dfe8f0;color:#449aea;}"
        "QPushButton#dayButton:pressed{background:#449aea;color:white;}"
        "QLabel{color:#434343;font-size:12px;}"));
    m_prevDay = new QPushButton(this);
    m_nextDay = new QPushButton(this);
    for (QPushButton *b : {m_prevDay, m_nextDay}) {
        b->setObjectName(QStringLiteral("dayButton"));
        // 57 wide at least; a longer day text ("Previous day") widens it.
        b->setFixedHeight(22);
        b->setMinimumWidth(57);
    }
    m_date = new QLabel(QDate::currentDate().toString(kDateFormat), this);
    m_left = pictureButton(QStringLiteral(":/iconButton/axis-left"), this);
    m_right = pictureButton(QStringLiteral(":/iconButton/axis-right"), this);
    m_zoomIn = pictureButton(QStringLiteral(":/iconButton/axis-expand"), this);
    m_zoomOut = pictureButton(QStringLiteral(":/iconButton/axis-collapse"), this);
    m_mark = pictureButton(QStringLiteral(":/iconButton/topmost"), this);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(1);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_prevDay);
    layout->addWidget(m_nextDay);
    // Equal stretches on both sides hold the date midway between the day buttons and the picture
    // buttons, not at the centre of the row.
    layout->addStretch();
    layout->addWidget(m_date);
    layout->addStretch();
    for (QWidget *w : {m_left, m_right, m_zoomIn, m_zoomOut, m_mark})
        layout->addWidget(w);

    connect(m_prevDay, &QPushButton::clicked, this, &OperatorToolwidget::select_prevday);
    connect(m_nextDay, &QPushButton::clicked, this, &OperatorToolwidget::select_nextday);
    connect(m_left, &QPushButton::clicked, this, &OperatorToolwidget::left_axis);
    connect(m_right, &QPushButton::clicked, this, &OperatorToolwidget::right_axis);
    connect(m_zoomIn, &QPushButton::clicked, this, &OperatorToolwidget::zoomin_axis);
    connect(m_zoomOut, &QPushButton::clicked, this, &OperatorToolwidget::zoomout_axis);
    connect(m_mark, &QPushButton::clicked, this, &OperatorToolwidget::mark_axis);
    translateLanguage();
}

void OperatorToolwidget::translateLanguage()
{
    m_prevDay->setText(tr("prev day"));
    m_nextDay->setText(tr("next day"));
    m_left->setToolTip(tr("ShiftLeft"));
    m_right->setToolTip(tr("ShiftRight"));
    m_zoomIn->setToolTip(tr("ZoomIn"));
    m_zoomOut->setToolTip(tr("ZoomOut"));
    m_mark->setToolTip(m_markMode ? tr("Marking: right-click a recording to add or delete a mark") : tr("Mark"));
}

void OperatorToolwidget::showMarkMode(bool on)
{
    m_markMode = on;
    m_mark->setPicName(on ? QStringLiteral(":/iconButton/topmost-on") : QStringLiteral(":/iconButton/topmost"));
    // The mark tool tip depends on the mode, so the texts are set again once the flag is stored.
    translateLanguage();
}

QDate OperatorToolwidget::currentDate() const
{
    // setDateText takes any text unchecked, so a caller that needs a day must test isValid on the
    // result.
    return QDate::fromString(m_date->text(), kDateFormat);
}

QString OperatorToolwidget::dateText() const
{
    return m_date->text();
}

void OperatorToolwidget::setDateText(const QString &text)
{
    m_date->setText(text);
}

void OperatorToolwidget::mousePressEvent(QMouseEvent *event)
{
    // Presses go on to the enclosing widgets.
    event->ignore();
}

void OperatorToolwidget::mouseMoveEvent(QMouseEvent *event)
{
    // Unlike a press, a move or a release stops here and does not reach the enclosing widgets.
    event->accept();
}

void OperatorToolwidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
