#include "WidgetTools.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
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
    // At the size it will show with, as show() would size it; its layout
    // may still enlarge it.
    if (!widget->isVisible() && !widget->testAttribute(Qt::WA_Resized))
        widget->adjustSize();
    if (QLayout *layout = widget->layout())
        layout->activate();
    const QWidget *window = host ? host->window() : QApplication::activeWindow();
    if (!window || window == widget) {
        MoveToScreenCentre(widget);
        return;
    }
    const QRect over = window->frameGeometry();
    const QSize size = widget->frameGeometry().size();
    const QPoint at(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    widget->move(at);
}

void WidgetTools::FixSizeAtLeast(QWidget *widget, int width, int height)
{
    widget->ensurePolished();
    widget->setFixedSize(qMax(width, widget->sizeHint().width()), height);
}

void WidgetTools::KeepCaptionClear(QLabel *caption, int width)
{
    caption->ensurePolished();
    const QFontMetrics metrics(caption->font());
    const int space = metrics.horizontalAdvance(QLatin1Char(' '));
    caption->setContentsMargins(space, 0, space, 0);
    caption->setMinimumWidth(qMax(width, metrics.horizontalAdvance(caption->text()) + 2 * space));
}

void WidgetTools::SetStyleSheet(QWidget *widget, const QString &sheet)
{
    // Polished, the widget hands a new sheet on to every part below it.
    widget->ensurePolished();
    widget->setStyleSheet(sheet);
}

QString WidgetTools::ElideText(const QFont &font, const QString &text, int width)
{
    QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) >= width)
        return metrics.elidedText(text, Qt::ElideRight, width);
    return text;
}
