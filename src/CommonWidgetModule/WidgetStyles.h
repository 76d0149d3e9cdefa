#pragma once

#include <QString>

class QColor;
class QIcon;
class QPainter;
class QPixmap;
class QRect;

// Looks shared by many lists, trees and tables.
class WidgetStyles
{
public:
    // The Windows CJK family the widgets ask for; initResources maps it to
    // the CJK font installed here.
    static QString uiFontFamily();
    // The thin scroll bars of lists, trees and table pages.
    static QString thinVerticalScrollBar();
    static QString thinHorizontalScrollBar();
    // The 20 x 20 close button of a pop-up's title band.
    static QString exitButton();
    // The skin gives every push button a 1-pixel frame with round corners;
    // a selected tab draws its top line alone, open to its page below.
    static QString topLineOnly();
    // Laid over a title band on a picture skin: the band's white title,
    // icons and buttons are lost on the pale skin pictures otherwise.
    static QColor skinVeil();
    // A window's painting on a picture skin: the skin picture drawn into
    // `target` and the veil over the title band, where the window's white
    // title lies; nothing without a picture.
    static void paintVeiledSkin(QPainter &painter, const QPixmap &skin, const QRect &target, const QRect &titleBand);
    // Drag picture of a tree item: its icon at 16 x 16, then its text.
    static QPixmap dragPixmap(const QIcon &icon, const QString &text);
};
