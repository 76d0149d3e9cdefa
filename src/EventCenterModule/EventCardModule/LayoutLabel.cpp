/*
 * Paints an event's picture with its time, source and type on top, and requests the picture from
 * within paintEvent(). setEventInfo() stores the texts and both picture sources; the next paint
 * asks ShownPicture for the current size, and its changed signal leads to takePicture(), which
 * keeps the result and repaints. Bytes are tried before the file.
 */
#include "LayoutLabel.h"

#include "AlarmTypeCatalogue.h"
#include "EventDBInfo.h"
#include "EventPicture.h"
#include "ShownPicture.h"
#include "Utf8Text.h"

#include <QPainter>

LayoutLabel::LayoutLabel(QWidget *parent) : QLabel(parent)
{
    setMinimumSize(220, 110);
    m_shown = new ShownPicture(this);
    connect(m_shown, &ShownPicture::changed, this, &LayoutLabel::takePicture);
}

void LayoutLabel::setEventInfo(const EventDBInfo &event)
{
    m_timeText = Utf8Text::read(event.alarmTime);
    m_sourceText = AlarmTypeCatalogue::sourceName(event.dev, event.chan, event.alarmSubType);
    setToolTip(m_sourceText);
    m_bytes = EventPicture::bytes(event);
    // Kept even when there are bytes, as the source to fall back on if they fail.
    m_picturePath = EventPicture::file(event);
    m_shown->clear();  // a decode for the event before is dropped
    // Otherwise the previous event's picture would be drawn under the new texts.
    m_loaded = QPixmap();
    m_typeText = AlarmTypeCatalogue::name(event.alarmSubType);
    update();
}

void LayoutLabel::resizeTo(const QSize &size)
{
    if (size == this->size())
        return;
    setFixedSize(size);
    update();
}

void LayoutLabel::askForPicture()
{
    if (!m_bytes.isEmpty()) {
        // A repaint at an unchanged size hands over nothing, while a label resized from 220 by 110
        // to 300 by 150 asks again.
        if (m_shown->state() == ShownPicture::State::Empty || m_shown->shownSize() != size())
            m_shown->showBytes(m_bytes, size(), Qt::IgnoreAspectRatio);
        return;
    }
    // A file missing now is asked for again once it has been written.
    m_shown->ask(m_picturePath, size(), Qt::IgnoreAspectRatio);
}

void LayoutLabel::takePicture()
{
    switch (m_shown->state()) {
    case ShownPicture::State::Shown:
        m_loaded = m_shown->pixmap();
        break;
    case ShownPicture::State::Failed:
        // Bytes that are no picture: the file the event names, if any.
        if (!m_bytes.isEmpty() && m_shown->path().isEmpty()) {
            // Without bytes, askForPicture() takes its file branch in the paint requested below.
            m_bytes.clear();
            m_shown->clear();
        }
        break;
    case ShownPicture::State::Empty:
    case ShownPicture::State::Loading:
        return;
    }
    update();
}

void LayoutLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    askForPicture();
    QPainter painter(this);
    if (m_shown->state() == ShownPicture::State::Shown)
        painter.drawPixmap(rect(), m_shown->pixmap());
    else if (!m_loaded.isNull())
        painter.drawPixmap(rect(), m_loaded);  // at the size before, until decoded at this one
    else if (m_shown->isLoading())
        painter.fillRect(rect(), QColor(0x40, 0x40, 0x40));
    else
        painter.fillRect(rect(), Qt::black);
    const QFontMetrics fm(font());
    // This is a baseline: with a label 110 high and a font height of 16, bottom is 109 and y is
    // 101.
    const int y = rect().bottom() - fm.height() / 2;
    painter.setPen(QColor(0xff, 0xff, 0xff));
    painter.drawText(rect().left() + 4, y, m_timeText + QStringLiteral("  "));
    const int width = fm.averageCharWidth() * 20;
    const QString source = fm.elidedText(m_sourceText, Qt::ElideRight, width);
    painter.setPen(QColor(QStringLiteral("#ff88ff")));
    // Text in a rectangle is placed from its top, not a baseline. In the same example the top is
    // 101 - 12 = 89, which puts the source about level with the time.
    painter.drawText(QRect(rect().right() - width - 4, y - 3 * fm.height() / 4, width, fm.height()), Qt::AlignRight,
                     source);
    QFont big = font();
    big.setPixelSize(20);
    painter.setFont(big);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_typeText);
}
