/*
 * Builds one event card: a type line with a mark flag, the picture, and a row of buttons.
 * setEventInfo() copies the event into m_event and fills the parts from it, and that copy is what
 * the card's signals carry. The buttons share one slot that tells them apart by sender(), while a
 * left click on the card itself just selects and announces it. The card drops its selection only
 * in setUnselected(), so an owner wanting a single selected card must call that on the others.
 */
#include "PreviewEventWidget.h"

#include "AlarmTypeCatalogue.h"
#include "LayoutLabel.h"
#include "Utf8Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Types below this get the suffix in setEventInfo() when the event names a picture file.
constexpr int FirstIntelligentType = 50;
}  // namespace

PreviewEventWidget::PreviewEventWidget(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(240, 198);
    setStyleSheet(QStringLiteral("QWidget{ color:#434343; }QPushButton{ background:transparent; border:none; }"
                                 "QPushButton:hover{ color:#0785ec; }QPushButton:pressed{ color:#0785ec; }"));
    auto *main = new QVBoxLayout(this);
    main->setSpacing(5);
    main->setContentsMargins(5, 5, 5, 5);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->setContentsMargins(0, 0, 0, 0);
    m_typeIcon = new QLabel(this);
    m_typeIcon->setPixmap(QPixmap(QStringLiteral(":/event/event-green-small")));
    m_typeText = new QLabel(this);
    m_typeText->setStyleSheet(
        QStringLiteral("QLabel{ color:#333333; font-family:\"Microsoft YaHei\"; font-size:16px; }"));
    m_markFlag = new QLabel(this);
    m_markFlag->setFixedSize(16, 18);
    m_markFlag->setStyleSheet(QStringLiteral("QLabel{ background-image:url(:/common/gflag); }"));
    m_markFlag->hide();
    top->addWidget(m_typeIcon);
    top->addWidget(m_typeText);
    top->addStretch();
    top->addWidget(m_markFlag);

    m_picture = new LayoutLabel(this);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->setContentsMargins(2, 0, 2, 0);
    // The enum's order is also the order of the buttons in the row.
    for (int b = 0; b < ButtonCount; ++b) {
        m_buttons[b] = new QPushButton(this);
        m_buttons[b]->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(m_buttons[b], 0, Qt::AlignVCenter);
        connect(m_buttons[b], &QPushButton::clicked, this, &PreviewEventWidget::onClickedButtonFunction);
    }
    m_buttons[UpdateButton]->setFlat(true);

    main->addLayout(top);
    main->addStretch();
    main->addWidget(m_picture, 0, Qt::AlignHCenter);
    main->addStretch();
    main->addLayout(buttons);
    // Comes last because it needs the buttons to exist.
    translateLanguage();
}

// Can be called again to change the button texts; the type line is translated only when an event
// is set.
void PreviewEventWidget::translateLanguage()
{
    m_buttons[UpdateButton]->setText(tr("Update"));
    m_buttons[HandleButton]->setText(tr("Handle"));
    m_buttons[MarkButton]->setText(tr("Mark"));
    m_buttons[IgnoreButton]->setText(tr("Ignore"));
}

void PreviewEventWidget::setEventInfo(const EventDBInfo &event)
{
    m_event = event;
    m_typeIcon->setPixmap(QPixmap(AlarmTypeCatalogue::icon(event.alarmType, event.alarmLevel)));
    // The heading names alarmType, whereas the text over the picture comes from alarmSubType.
    QString type = AlarmTypeCatalogue::name(event.alarmType);
    // Type 49 with a file name gets the suffix; type 50, or an empty name, does not.
    if (event.alarmType < FirstIntelligentType && event.picture[0] != '\0')
        type += tr("(New Protocol)");
    m_typeText->setText(type);
    m_picture->setEventInfo(event);
    m_markFlag->setVisible(event.marked > 0);
    update();
}

QString PreviewEventWidget::typeText() const
{
    return m_typeText->text();
}

bool PreviewEventWidget::isMarkShown() const
{
    // Reads the flag's own state; isVisible() would also be false while the card itself is not
    // shown.
    return !m_markFlag->isHidden();
}

void PreviewEventWidget::resizeParts(int cardWidth, int cardHeight)
{
    const int w = cardWidth - 20;
    // A 240 by 198 card with buttons 23 high and an icon 16 high leaves 220 by 139 for the
    // picture.
    const int h = cardHeight - 20 - m_buttons[UpdateButton]->sizeHint().height() - m_typeIcon->sizeHint().height();
    // A card too small for a picture leaves it at its last size.
    if (w >= 1 && h >= 1)
        m_picture->resizeTo(QSize(w, h));
    m_picture->update();
}

void PreviewEventWidget::setUnselected()
{
    m_selected = false;
    update();
}

void PreviewEventWidget::onClickedButtonFunction()
{
    // Valid only while a signal is being delivered.
    auto *from = qobject_cast<QPushButton *>(sender());
    // A receiver of the first signal may load another event into this card; the copy makes the
    // second signal carry the event that was clicked.
    const EventDBInfo shown = m_event;
    m_selected = true;
    update();
    // Ignore sends its own signal alone. For the others clicked() goes first, so receivers learn
    // of the selection before the action.
    if (from != m_buttons[IgnoreButton])
        emit clicked(shown);
    if (from == m_buttons[UpdateButton])
        emit sigImproveEventLevel(shown);
    else if (from == m_buttons[HandleButton])
        emit sigGotoDealwithList(shown);
    else if (from == m_buttons[MarkButton])
        emit sigMarkEventFlag(shown);
    else if (from == m_buttons[IgnoreButton])
        emit sigIgnoreEventInfo(shown);
}

void PreviewEventWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_selected = true;
        update();
        emit clicked(m_event);
    }
    QWidget::mouseReleaseEvent(event);
}

void PreviewEventWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Relative radii are percentages of half the sides: at 240 by 198 they are 9.6 and 7.92
    // pixels.
    painter.drawRoundedRect(rect(), 8, 8, Qt::RelativeSize);
    if (m_selected) {
        painter.setPen(QColor(0x07, 0x85, 0xec));
        painter.setBrush(Qt::NoBrush);
        // Inset by a pixel so that the border is not cut off at the widget's edge.
        painter.drawRoundedRect(QRect(1, 1, width() - 2, height() - 2), 8, 8, Qt::RelativeSize);
    }
}
