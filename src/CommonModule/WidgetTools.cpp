#include "WidgetTools.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void WidgetTools::MoveToScreenCentre(QWidget *widget)
{
    if (!widget)
        return;
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = widget->frameGeometry().size();
    const int x = area.x() + qMax(0, (area.width() - size.width()) / 2);
    const int y = area.y() + qMax(0, (area.height() - size.height()) / 2);
    widget->move(x, y);
}

void WidgetTools::MoveOverWindow(QWidget *popup, QWidget *host)
{
    if (!popup)
        return;
    if (!popup->isVisible() && !popup->testAttribute(Qt::WA_Resized))
        popup->adjustSize();
    host = host ? host->window() : QApplication::activeWindow();
    if (!host || host == popup) {
        MoveToScreenCentre(popup);
        return;
    }
    const QSize size = popup->frameGeometry().size();
    popup->move(host->frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

void WidgetTools::FixSizeAtLeast(QWidget *widget, int width, int height)
{
    widget->ensurePolished();
    widget->setFixedSize(qMax(width, widget->sizeHint().width()), height);
}

QString WidgetTools::ElideText(const QFont &font, const QString &text, int width)
{
    QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) >= width)
        return metrics.elidedText(text, Qt::ElideRight, width);
    return text;
}
