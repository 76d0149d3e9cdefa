#include "WidgetTools.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

namespace {

// The size of the window with its frame. Qt reports the frame of a window
// the window system does not have yet a pixel short of the window itself.
QSize frameSize(const QWidget *window)
{
    return window->frameGeometry().size().expandedTo(window->size());
}

// At the size it will show with, as show() would size it; its layout may
// still enlarge it.
void sizeAsShown(QWidget *window)
{
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    if (QLayout *layout = window->layout())
        layout->activate();
}

} // namespace

void WidgetTools::MoveToScreenCentre(QWidget *widget)
{
    if (!widget)
        return;
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame(QPoint(), frameSize(widget));
    frame.moveCenter(area.center());
    widget->move(KeptWithin(frame, area));
}

void WidgetTools::CentreOver(QWidget *widget, const QWidget *host)
{
    if (!widget)
        return;
    sizeAsShown(widget);
    const QWidget *window = host ? host->window() : QApplication::activeWindow();
    if (!window || window == widget) {
        MoveToScreenCentre(widget);
        return;
    }
    const QRect over = window->frameGeometry();
    const QSize size = frameSize(widget);
    const QPoint at(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    MoveOnScreen(widget, at, window);
}

void WidgetTools::MoveOnScreen(QWidget *window, const QPoint &at, const QWidget *host)
{
    sizeAsShown(window);
    const QRect frame(at, frameSize(window));
    QScreen *screen = host ? host->window()->screen() : QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen();
    window->move(screen ? KeptWithin(frame, screen->availableGeometry()) : at);
}

void WidgetTools::MoveBesideCursor(QWidget *window, const QPoint &cursor, const QPoint &gap, const QWidget *host)
{
    sizeAsShown(window);
    // The cursor's screen: a host's window may stand across two.
    QScreen *screen = QGuiApplication::screenAt(cursor);
    if (!screen && host)
        screen = host->window()->screen();
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    window->move(BesideCursor(frameSize(window), cursor, gap, screen->availableGeometry()));
}

QPoint WidgetTools::BesideCursor(const QSize &frame, const QPoint &cursor, const QPoint &gap, const QRect &area)
{
    // The frame's start on one axis: on the gap's side of the point (after
    // it for a gap of 0 or more, the near edge `away` past it; before it for
    // a negative one, the far edge `away` short of it), or on the other side.
    const auto start = [](int point, int gap, int length, bool otherSide) {
        const int away = qAbs(gap);
        return (gap >= 0) != otherSide ? point + away : point - away - length;
    };
    const auto fits = [](int from, int length, int areaStart, int areaLength) {
        return from >= areaStart && from + length <= areaStart + areaLength;
    };
    QPoint at(start(cursor.x(), gap.x(), frame.width(), false), start(cursor.y(), gap.y(), frame.height(), false));
    const QPoint kept = KeptWithin(QRect(at, frame), area);
    if (!QRect(kept, frame).contains(cursor))
        return kept;
    // Moved in over the pointer: each axis without room on the gap's side
    // takes the other side.
    if (!fits(at.x(), frame.width(), area.x(), area.width()))
        at.setX(start(cursor.x(), gap.x(), frame.width(), true));
    if (!fits(at.y(), frame.height(), area.y(), area.height()))
        at.setY(start(cursor.y(), gap.y(), frame.height(), true));
    return KeptWithin(QRect(at, frame), area);
}

QPoint WidgetTools::KeptWithin(const QRect &frame, const QRect &area)
{
    // The far edges first, so that the near ones win where the frame is
    // larger than the area.
    const int x = qMin(frame.x(), area.x() + area.width() - frame.width());
    const int y = qMin(frame.y(), area.y() + area.height() - frame.height());
    return QPoint(qMax(x, area.x()), qMax(y, area.y()));
}

void WidgetTools::SetVisibleCentredOver(QWidget *window, bool visible, const QWidget *host,
                                        const std::function<void(bool)> &setVisible)
{
    if (!visible || window->isVisible() || !window->isWindow() || window->testAttribute(Qt::WA_Moved)) {
        setVisible(visible);
        return;
    }
    // Moved in between (made, not yet shown), a frameless window can be
    // reported at the screen's corner afterwards, and whatever is placed
    // over it or drags it goes there.
    const bool made = window->testAttribute(Qt::WA_WState_Created);
    if (made)
        window->setAttribute(Qt::WA_Moved); // nor does QDialog move it before
    else
        CentreOver(window, host);
    setVisible(true);
    if (made)
        CentreOver(window, host);
    window->setAttribute(Qt::WA_Moved, false); // placed, not placed by the operator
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

void WidgetTools::WidenToEntries(QComboBox *list, int width)
{
    list->ensurePolished();
    const QFontMetrics metrics(list->font());
    int longest = 0;
    for (int i = 0; i < list->count(); ++i)
        longest = qMax(longest, metrics.horizontalAdvance(list->itemText(i)));
    QStyleOptionComboBox opt;
    opt.initFrom(list);
    opt.frame = list->hasFrame();
    opt.rect = QRect(QPoint(), list->sizeHint());
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
    // Qt's own styles draw the entry a pixel in from either side of its
    // field; a sheet that gives the list a box draws it from the field's
    // edge. Room for the former serves both.
    list->setMinimumWidth(qMax(width, longest + opt.rect.width() - field.width() + 2));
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
