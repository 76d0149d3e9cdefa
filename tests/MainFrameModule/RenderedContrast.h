#ifndef RENDEREDCONTRAST_H
#define RENDEREDCONTRAST_H

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>
#include <QtMath>

#include <functional>

#if __has_include(<qwt_scale_widget.h>)
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>
#define RENDERED_CONTRAST_QWT 1
#endif

// Measures, on what a window really draws, how well text and pictures stand
// out from what lies behind them: the window is drawn once as it is and once
// with the text (or the picture) taken away; the pixels that changed are the
// text, the second drawing gives the background under each of them.
namespace RenderedContrast {

inline double luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : qPow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

inline double ratio(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Calls seen(x, pixel drawn, pixel behind) for each pixel the two drawings
// paint apart (beyond a faint rounding difference).
inline void forEachChanged(const QImage &with, const QImage &without,
                           const std::function<void(int x, QRgb drawn, QRgb behind)> &seen)
{
    const QImage a = with.convertToFormat(QImage::Format_RGB32);
    const QImage b = without.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) >= 6)
                seen(x, p, q);
        }
    }
}

// The strongest contrast between a changed pixel and the pixel behind it;
// 0 when nothing changed (nothing was drawn).
inline double strongest(const QImage &with, const QImage &without)
{
    double best = 0;
    forEachChanged(with, without, [&best](int, QRgb p, QRgb q) { best = qMax(best, ratio(p, q)); });
    return best;
}

// Draws the part of the window under the widget with and without what
// `takeAway` removes, then puts it back.
inline double measure(QWidget *widget, const std::function<void()> &takeAway,
                      const std::function<void()> &putBack)
{
    QWidget *window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const QImage with = window->grab(area).toImage();
    takeAway();
    const QImage without = window->grab(area).toImage();
    putBack();
    return strongest(with, without);
}

// The text a widget shows, or an empty string for widgets without one.
inline QString shownText(QWidget *w)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *p = qobject_cast<QProgressBar *>(w))
        return p->isTextVisible() ? p->text() : QString();
    return QString();
}

inline void setShownText(QWidget *w, const QString &text)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(text);
}

// Contrast of the widget's text; the widget keeps its size meanwhile, so
// nothing around it moves.
inline double textContrast(QWidget *w)
{
    // A progress bar's percentage, over its chunk and its groove.
    if (auto *bar = qobject_cast<QProgressBar *>(w))
        return measure(
            w, [&] { bar->setTextVisible(false); }, [&] { bar->setTextVisible(true); });
    const QString text = shownText(w);
    const QSize min = w->minimumSize();
    const QSize max = w->maximumSize();
    return measure(
        w,
        [&] {
            w->setFixedSize(w->size());
            setShownText(w, QString());
        },
        [&] {
            setShownText(w, text);
            w->setMinimumSize(min);
            w->setMaximumSize(max);
        });
}

// Contrast of everything the widget draws over its background (a picture
// button, a logo): the widget is hidden with its place kept.
inline double pictureContrast(QWidget *w)
{
    const QSizePolicy policy = w->sizePolicy();
    return measure(
        w,
        [&] {
            QSizePolicy keep = policy;
            keep.setRetainSizeWhenHidden(true);
            w->setSizePolicy(keep);
            w->hide();
        },
        [&] {
            w->show();
            w->setSizePolicy(policy);
        });
}

#ifdef RENDERED_CONTRAST_QWT
// Contrast of a chart axis's labels.
inline double scaleLabelContrast(QwtScaleWidget *scale)
{
    QwtScaleDraw *draw = scale->scaleDraw();
    return measure(
        scale, [&] { draw->enableComponent(QwtAbstractScaleDraw::Labels, false); },
        [&] { draw->enableComponent(QwtAbstractScaleDraw::Labels, true); });
}
#endif

// Whether the widget and its parents are shown and it has room on screen.
inline bool isOnScreen(QWidget *w)
{
    return w->isVisible() && !w->visibleRegion().isEmpty() && w->width() > 2 && w->height() > 2;
}

} // namespace RenderedContrast

#endif
