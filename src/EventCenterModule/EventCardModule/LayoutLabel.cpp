#include "LayoutLabel.h"

#include "AlarmTypeCatalogue.h"
#include "EventDBInfo.h"
#include "PictureFile.h"
#include "Utf8Text.h"

#include <QFileInfo>
#include <QPainter>

LayoutLabel::LayoutLabel(QWidget *parent) : QLabel(parent)
{
    setMinimumSize(220, 110);
}

void LayoutLabel::setEventInfo(const EventDBInfo &event, const QPixmap &picture, const QString &source)
{
    m_timeText = Utf8Text::read(event.alarmTime);
    m_sourceText = AlarmTypeCatalogue::sourceName(event.dev, event.chan, event.alarmSubType);
    setToolTip(m_sourceText);
    m_picturePath = source;
    m_loaded = picture;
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

void LayoutLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    // Scaled while painting: a flood replaces cards faster than they are
    // shown, and only the shown ones need their picture at this size.
    if (!m_loaded.isNull()) {
        painter.drawPixmap(rect(), m_loaded);
    } else {
        // The picture may have been written since the alarm came.
        if (!m_picturePath.isEmpty() && QFileInfo::exists(m_picturePath))
            m_loaded = QPixmap::fromImage(PictureFile::read(m_picturePath, PictureFile::photos(), size(),
                                                            Qt::IgnoreAspectRatio));
        if (!m_loaded.isNull())
            painter.drawPixmap(rect(), m_loaded);
        else
            painter.fillRect(rect(), Qt::black);
    }
    const QFontMetrics fm(font());
    const int y = rect().bottom() - fm.height() / 2;
    painter.setPen(QColor(0xff, 0xff, 0xff));
    painter.drawText(rect().left() + 4, y, m_timeText + QStringLiteral("  "));
    const int width = fm.averageCharWidth() * 20;
    const QString source = fm.elidedText(m_sourceText, Qt::ElideRight, width);
    painter.setPen(QColor(0xff, 0x88, 0xff));
    painter.drawText(QRect(rect().right() - width - 4, y - 3 * fm.height() / 4, width, fm.height()), Qt::AlignRight,
                     source);
    QFont big = font();
    big.setPixelSize(20);
    painter.setFont(big);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_typeText);
}
