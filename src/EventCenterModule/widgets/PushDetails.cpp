/*
 * Lays out the alarm's details as a two-column grid of captions and values, with a read-only
 * description box below. The labels and the text box are the only store: the setters write into
 * them and the getters read them back. Captions are filled by translateLanguage, which the
 * constructor calls last, once the labels exist. The heading is not a widget but is drawn in
 * paintEvent, above the space the layout leaves free.
 */
#include "PushDetails.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QTextEdit>
#include <QVBoxLayout>

PushDetails::PushDetails(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(250);
    setStyleSheet(QStringLiteral("QWidget{ background-color:#ffffff; }"));
    auto *grid = new QGridLayout;
    grid->setContentsMargins(5, 5, 5, 5);
    // The row number is both the array index and the grid row, so the order of the Row enum is the
    // order on screen.
    for (int r = 0; r < RowCount; ++r) {
        m_captions[r] = new QLabel(this);
        // At least 75 wide, wider where a caption needs it ("Alarm Channel:").
        m_captions[r]->setMinimumWidth(75);
        m_captions[r]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        m_captions[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_values[r] = new QLabel(this);
        m_values[r]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(m_captions[r], r, 0);
        grid->addWidget(m_values[r], r, 1);
    }
    m_descriptionCaption = new QLabel(this);
    m_description = new QTextEdit(this);
    m_description->setReadOnly(true);
    m_description->setPlainText(QStringLiteral("......"));
    m_description->setStyleSheet(QStringLiteral(
        "QTextEdit {border: 1px solid #d4d4d4;background: #f0f0f0;selection-background-color: darkgray;}"));
    auto *description = new QVBoxLayout;
    description->setSpacing(5);
    description->addWidget(m_descriptionCaption);
    description->addWidget(m_description);
    auto *outer = new QVBoxLayout(this);
    // The top margin of 55 keeps the widgets clear of the painted heading, whose rule is at y 40;
    // with the grid's own margin of 5 the first caption starts at y 60.
    outer->setContentsMargins(5, 55, 5, 5);
    outer->setSpacing(10);
    outer->addLayout(grid);
    outer->addLayout(description);
    translateLanguage();
}

// Can be called again after a change of language, since it replaces only captions and leaves the
// values alone. The heading is translated at each repaint.
void PushDetails::translateLanguage()
{
    m_captions[PlanRow]->setText(tr("Event Plan:"));
    m_captions[TimeRow]->setText(tr("Time:"));
    m_captions[ChannelRow]->setText(tr("Alarm Channel:"));
    m_captions[TypeRow]->setText(tr("Event Type:"));
    m_descriptionCaption->setText(tr("Event Description:"));
}

// Replaces all five values. Channels are put one to a line, so two names make the value label two
// lines high.
void PushDetails::setDetails(const QString &planName, const QString &time, const QStringList &channels,
                             const QString &description, const QString &typeName)
{
    m_values[PlanRow]->setText(planName);
    m_values[TimeRow]->setText(time);
    m_values[ChannelRow]->setText(channels.join(QLatin1Char('\n')));
    m_values[TypeRow]->setText(typeName);
    m_description->setPlainText(description);
}

// Leaves plan, type and description as the last setDetails set them.
void PushDetails::setChannelAndTime(const QString &channel, const QString &time)
{
    m_values[ChannelRow]->setText(channel);
    m_values[TimeRow]->setText(time);
}

QString PushDetails::planName() const { return m_values[PlanRow]->text(); }
QString PushDetails::timeText() const { return m_values[TimeRow]->text(); }
QString PushDetails::channelText() const { return m_values[ChannelRow]->text(); }
QString PushDetails::typeName() const { return m_values[TypeRow]->text(); }
QString PushDetails::descriptionText() const { return m_description->toPlainText(); }

// A QWidget subclass that overrides paintEvent must draw PE_Widget itself, or the style sheet's
// background is not painted. It comes first so that the heading and its rule lie on top.
void PushDetails::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.drawText(5, 30, tr("Event Details"));
    painter.setPen(QColor(QStringLiteral("#c8cacc")));
    painter.drawLine(0, 40, width(), 40);
}
