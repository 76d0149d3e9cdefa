/*
 * Shows one picture slot that can be selected, emptied or filled by mouse. The stored path drives
 * it: setPicturePath picks the placeholder or a cleared label, and paintEvent then asks
 * ShownPicture for the picture at the label's size and draws it when ready. A mouse release
 * selects the slot, and an empty one also asks for a picture.
 */
#include "ShortListLabel.h"

#include "PictureFile.h"
#include "ShownPicture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>

ShortListLabel::ShortListLabel(QWidget *parent) : QLabel(parent)
{
    setFixedSize(95, 110);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel{ border:1px solid #dce4eb; }"));
    setPixmap(QPixmap(QStringLiteral(":/common/demo-person")));
    m_shown = new ShownPicture(this);
    connect(m_shown, &ShownPicture::changed, this, qOverload<>(&QWidget::update));
    m_delete = new QPushButton(this);
    m_delete->setFixedSize(12, 12);
    m_delete->setFlat(true);
    m_delete->setStyleSheet(QStringLiteral("QPushButton{ border:none;image:url(:/sysButton/exit); }"
                                           "QPushButton:hover{ image:url(:/sysButton/exit_hover); }"
                                           "QPushButton:pressed{ image:url(:/sysButton/exit-pressed); }"));
    m_delete->hide();
    connect(m_delete, &QPushButton::clicked, this, &ShortListLabel::onSlotDeletePicture);
}

void ShortListLabel::setPicturePath(const QString &path)
{
    m_path = path;
    // The placeholder is the label's own pixmap, so it is cleared for a readable picture and only
    // paintEvent draws there.
    if (path.isEmpty() || !PictureFile::probe(path, PictureFile::photos()).isValid())
        setPixmap(QPixmap(QStringLiteral(":/common/demo-person")));
    else
        clear();
    update();
}

void ShortListLabel::select()
{
    m_selected = true;
    update();
    emit clicked();
}

void ShortListLabel::unselect()
{
    m_selected = false;
    update();
}

void ShortListLabel::onSlotDeletePicture()
{
    // The path is emptied before select() emits clicked(), so a listener reading picturePath()
    // already sees the empty slot.
    setPicturePath(QString());
    select();
}

void ShortListLabel::enterEvent(QEvent *event)
{
    QLabel::enterEvent(event);
    m_delete->show();
}

void ShortListLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    m_delete->hide();
}

void ShortListLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    select();
    if (m_path.isEmpty())
        emit signalChangePicture();
}

void ShortListLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Keeps the button 5 pixels from the top right corner: 95 - 12 - 5 puts it at x = 78.
    m_delete->move(width() - m_delete->width() - 5, 5);
}

void ShortListLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_path.isEmpty()) {
        m_shown->ask(m_path, size(), Qt::IgnoreAspectRatio);
        const QPixmap picture = m_shown->shownOr(QPixmap());
        if (!picture.isNull())
            p.drawPixmap(rect(), picture);
    }
    if (m_selected) {
        p.setPen(QPen(Qt::green, 1));
        p.setBrush(Qt::NoBrush);
        // A 1-pixel pen draws the right and bottom edges one past the rectangle, so 95x110 becomes
        // 94x109 here.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
