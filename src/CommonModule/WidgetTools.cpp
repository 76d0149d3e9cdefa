#include "WidgetTools.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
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

void WidgetTools::CentreOver(QWidget *widget, const QWidget *host)
{
    if (!widget)
        return;
    if (!host) {
        MoveToScreenCentre(widget);
        return;
    }
    // At the size it will show with: its layout may still enlarge it.
    if (QLayout *layout = widget->layout())
        layout->activate();
    const QRect over = host->window()->frameGeometry();
    const QSize size = widget->frameGeometry().size();
    QPoint at(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    // Kept on the host's screen, whole where it fits.
    QScreen *screen = QGuiApplication::screenAt(over.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        at.setX(qMax(area.left(), qMin(at.x(), area.right() + 1 - size.width())));
        at.setY(qMax(area.top(), qMin(at.y(), area.bottom() + 1 - size.height())));
    }
    widget->move(at);
}

QString WidgetTools::ElideText(const QFont &font, const QString &text, int width)
{
    QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) >= width)
        return metrics.elidedText(text, Qt::ElideRight, width);
    return text;
}
