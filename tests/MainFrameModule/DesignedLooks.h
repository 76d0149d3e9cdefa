#ifndef DESIGNEDLOOKS_H
#define DESIGNEDLOOKS_H

#include "RenderedContrast.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

// The looks the pages are designed with, checked on what a widget paints in
// a given state: a row builds the widget, puts it in the state and says what
// differs from its design (an empty text when nothing does).
struct DesignedLook
{
    QString name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<QString(QWidget *)> check;
};
using DesignedLookRows = QVector<DesignedLook>;

// The rows, one function an area of the client (looks/*.cpp).
DesignedLookRows shellLooks();
DesignedLookRows resourceLooks();
DesignedLookRows tvWallAndPlanLooks();
DesignedLookRows eventLooks();
DesignedLookRows faceLooks();
DesignedLookRows visitorAndAdminLooks();
// What several windows and tab bars share.
DesignedLookRows frameAndTabLooks();

namespace DesignedLooks {

// Distance of two colours, summed over the channels.
inline int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

inline QString name(QRgb c)
{
    return QColor(c).name();
}

// The pixel the widget paints at a point (the widget drawn in its window).
inline QRgb paintedAt(QWidget *w, const QPoint &at)
{
    return w->grab(QRect(at, QSize(1, 1))).toImage().pixel(0, 0);
}

// Empty when the widget paints `expected` at the point (within a rounding
// difference), else what it paints there.
inline QString expectPainted(QWidget *w, const QPoint &at, const QColor &expected, int tolerance = 6)
{
    const QRgb got = paintedAt(w, at);
    if (distance(got, expected.rgb()) <= tolerance)
        return QString();
    return QStringLiteral("(%1,%2) painted %3, designed %4")
        .arg(at.x()).arg(at.y()).arg(name(got), expected.name());
}

// Of the pixels that differ between a picture with a text and one without
// it, the one farthest from what lies behind it: the text's ink.
inline QRgb inkOfChange(const QImage &with, const QImage &without)
{
    QRgb ink = 0;
    int farthest = -1;
    RenderedContrast::forEachChanged(with, without, [&](int, QRgb drawn, QRgb behind) {
        if (distance(drawn, behind) > farthest) {
            farthest = distance(drawn, behind);
            ink = drawn;
        }
    });
    return ink;
}

// The colour of the widget's text as painted: of the pixels that change
// when the text is taken away, the one farthest from what lies behind it.
inline QRgb textInk(QWidget *w)
{
    const QString text = RenderedContrast::shownText(w);
    const QRect area(QPoint(0, 0), w->size());
    const QSize min = w->minimumSize();
    const QSize max = w->maximumSize();
    const QImage with = w->grab(area).toImage();
    w->setFixedSize(w->size());
    RenderedContrast::setShownText(w, QString());
    const QImage without = w->grab(area).toImage();
    RenderedContrast::setShownText(w, text);
    w->setMinimumSize(min);
    w->setMaximumSize(max);
    return inkOfChange(with, without);
}

// Empty when the widget's text is painted in `expected`.
inline QString expectTextInk(QWidget *w, const QColor &expected, int tolerance = 12)
{
    const QRgb got = textInk(w);
    if (distance(got, expected.rgb()) <= tolerance)
        return QString();
    return QStringLiteral("text painted %1, designed %2").arg(name(got), expected.name());
}

// Empty when the widget's style sheet reads `expected`, spaces aside.
inline QString expectStyle(const QWidget *w, const QString &expected)
{
    auto bare = [](QString s) { return s.remove(QRegExp(QStringLiteral("\\s"))); };
    if (bare(w->styleSheet()) == bare(expected))
        return QString();
    return QStringLiteral("style \"%1\", designed \"%2\"").arg(w->styleSheet(), expected);
}

// Joins the faults of several checks of one row.
inline QString faults(const QStringList &found)
{
    QStringList kept;
    for (const QString &f : found)
        if (!f.isEmpty())
            kept << f;
    return kept.join(QStringLiteral("; "));
}

} // namespace DesignedLooks

#endif
