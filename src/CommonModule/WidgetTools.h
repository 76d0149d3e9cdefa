// Small placement and text helpers the pop-ups and detail panes share.
#pragma once

#include <QString>

class QFont;
class QWidget;

class WidgetTools
{
public:
    // Centres the widget's frame on the screen under the mouse (the primary
    // screen when none is); a null widget is ignored.
    static void MoveToScreenCentre(QWidget *widget);
    // Centres the widget's frame over the window the host belongs to, kept
    // on that window's screen; without a host as MoveToScreenCentre.
    static void CentreOver(QWidget *widget, const QWidget *host);
    // The text cut with "…" at the right when it is wider than width.
    static QString ElideText(const QFont &font, const QString &text, int width);
};
