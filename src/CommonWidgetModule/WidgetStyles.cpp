/*
 * Supplies the style sheet texts, colours and small painting helpers that widgets share. Nothing
 * is kept between calls: each one builds its result anew, and the images named in the sheets come
 * from the program's Qt resources.
 */
#include "WidgetStyles.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

QString WidgetStyles::uiFontFamily()
{
    // Escaped UTF-8 bytes give the same name whatever encoding the compiler assumes for the
    // source.
    return QString::fromUtf8("\xe5\xbe\xae\xe8\xbd\xaf\xe9\x9b\x85\xe9\xbb\x91");
}

QString WidgetStyles::exitButton()
{
    return QStringLiteral("QPushButton{ background:transparent;image:url(:/sysButton/exit); }"
                          "QPushButton::hover{ image:url(:/sysButton/exit-hover); }"
                          "QPushButton::pressed{ image:url(:/sysButton/exit-pressed); }");
}

// Bare declarations without a selector. The top border is not mentioned, so it keeps whatever
// another rule gives it.
QString WidgetStyles::topLineOnly()
{
    return QStringLiteral("border-left:none;border-right:none;border-bottom:none;border-radius:0px;");
}

QColor WidgetStyles::skinVeil()
{
    // Alpha 160 of 255, so about 63 percent black with the skin still showing through.
    return QColor(0, 0, 0, 160);
}

// Without a skin nothing is painted, not even the veil. The skin is stretched to the target and
// must be drawn first, since the veil darkens what already lies under the title band.
void WidgetStyles::paintVeiledSkin(QPainter &painter, const QPixmap &skin, const QRect &target, const QRect &titleBand)
{
    if (skin.isNull())
        return;
    painter.drawPixmap(target, skin);
    painter.fillRect(titleBand, skinVeil());
}

// The 9px padding at both ends equals the height of the arrow buttons, which keeps the handle's
// track clear of them; change the two together.
QString WidgetStyles::thinVerticalScrollBar()
{
    return QStringLiteral(
        "QScrollBar:vertical{width:10px;background:rgba(0,0,0,0%);margin:0px,0px,0px,0px;padding-top:9px;padding-bottom:9px;}"
        "QScrollBar::handle:vertical{width:8px;background:rgba(0,0,0,25%); border-radius:4px;min-height:20;}"
        "QScrollBar::handle:vertical:hover{width:8px;background:rgba(0,0,0,50%); border-radius:4px;min-height:20;}"
        "QScrollBar::add-line:vertical{height:9px;width:8px;border-image:url(:/common/down);subcontrol-position:bottom;}"
        "QScrollBar::sub-line:vertical{height:9px;width:8px;border-image:url(:/common/up);subcontrol-position:top;}"
        "QScrollBar::add-line:vertical:hover{height:9px;width:8px;border-image:url(:/common/down_hover);subcontrol-position:bottom;}"
        "QScrollBar::sub-line:vertical:hover{height:9px;width:8px;border-image:url(:/common/up_hover);subcontrol-position:top;}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:rgba(0,0,0,10%);border-radius:4px;}");
}

// The vertical bar turned on its side: the 9px padding left and right matches the width of the
// arrow buttons.
QString WidgetStyles::thinHorizontalScrollBar()
{
    return QStringLiteral(
        "QScrollBar:horizontal{height:10px;background:rgba(0,0,0,0%);margin:0px,0px,0px,0px;padding-left:9px;padding-right:9px;}"
        "QScrollBar::handle:horizontal{height:8px;background:rgba(0,0,0,25%); border-radius:4px;min-width:20;}"
        "QScrollBar::handle:horizontal:hover{height:8px;background:rgba(0,0,0,50%); border-radius:4px;min-width:20;}"
        "QScrollBar::add-line:horizontal{width:9px;height:8px;border-image:url(:/common/right);subcontrol-position:right;}"
        "QScrollBar::sub-line:horizontal{width:9px;height:8px;border-image:url(:/common/left);subcontrol-position:left;}"
        "QScrollBar::add-line:horizontal:hover{width:9px;height:8px;border-image:url(:/common/right_hover);subcontrol-position:right;}"
        "QScrollBar::sub-line:horizontal:hover{width:9px;height:8px;border-image:url(:/common/left_hover);subcontrol-position:left;}"
        "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:rgba(0,0,0,10%);border-radius:4px;}");
}

// Draws the icon with the text beside it. Needs a running QApplication for the font and the
// pixmap.
QPixmap WidgetStyles::dragPixmap(const QIcon &icon, const QString &text)
{
    const int w = QFontMetrics(QApplication::font()).horizontalAdvance(text);
    // 16 pixels of icon and a 6 pixel gap come before the text, so a text 40 pixels wide gives a
    // 62 by 16 picture.
    QPixmap pixmap(w + 22, 16);
    // A new pixmap starts with undefined content, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawPixmap(0, 0, icon.pixmap(16, 16));
    painter.setPen(QColor(QStringLiteral("#333333")));
    painter.drawText(QRect(22, 0, w, 16), Qt::AlignVCenter, text);
    return pixmap;
}
