// A window's shadow frame as the operator sees it: the window is shown at its
// own size and its grab is held against Qt's own nine-part cut of the picture
// (corners as they are, edges stretched along the sides) laid over the
// window's ground, the see-through one where the window is translucent.
#pragma once

#include <QImage>
#include <QMargins>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <qdrawutil.h>

// Borders go in test tables.
Q_DECLARE_METATYPE(QMargins)

// How far into its borders a frame is held against the picture: the outer
// two pixels, where no body or child of any window reaches, or the borders'
// whole width, for a window whose body and children all keep inside them.
enum class FrameDepth { OuterRing, Whole };

// Empty when every pixel of the shown window's frame, to `depth`, is the
// picture's; otherwise, for each corner and edge that differs, its first
// differing pixel. What a window's look draws across its frame is left out
// as `paintedOver`.
inline QString shadowFrameMismatch(QWidget *window, const QString &picture, const QMargins &borders,
                                   const QRegion &paintedOver = QRegion(), FrameDepth depth = FrameDepth::OuterRing)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return QStringLiteral("the window was not shown");
    const QPixmap cut(picture);
    if (cut.isNull())
        return QStringLiteral("no picture %1").arg(picture);
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage expected(shot.size(), QImage::Format_ARGB32_Premultiplied);
    if (window->testAttribute(Qt::WA_TranslucentBackground))
        expected.fill(Qt::transparent);
    else
        expected.fill(window->palette().color(window->backgroundRole()));
    {
        QPainter p(&expected);
        qDrawBorderPixmap(&p, expected.rect(), borders, cut);
    }
    const int w = shot.width(), h = shot.height();
    const auto piece = [&](int x, int y) {
        const QString row = y < borders.top() ? QStringLiteral("top")
                            : y >= h - borders.bottom() ? QStringLiteral("bottom") : QString();
        const QString column = x < borders.left() ? QStringLiteral("left")
                               : x >= w - borders.right() ? QStringLiteral("right") : QString();
        if (!row.isEmpty() && !column.isEmpty())
            return QStringLiteral("%1-%2 corner").arg(row, column);
        return QStringLiteral("%1 edge").arg(row.isEmpty() ? column : row);
    };
    // Premultiplied channels; a step of rounding between the two drawings.
    const auto close = [](QRgb a, QRgb b) {
        return qAbs(qAlpha(a) - qAlpha(b)) <= 3 && qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3
               && qAbs(qBlue(a) - qBlue(b)) <= 3;
    };
    const auto argb = [](QRgb c) { return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0')); };
    const QRect inside = depth == FrameDepth::Whole ? shot.rect().marginsRemoved(borders)
                                                     : shot.rect().adjusted(2, 2, -2, -2);
    QStringList wrongPieces, said;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (inside.contains(x, y) || paintedOver.contains(QPoint(x, y)))
                continue;
            const QRgb got = shot.pixel(x, y), want = expected.pixel(x, y);
            const QString where = piece(x, y);
            if (close(got, want) || wrongPieces.contains(where))
                continue;
            wrongPieces << where;
            said << QStringLiteral("%1 at (%2,%3) is %4, the picture gives %5")
                        .arg(where)
                        .arg(x)
                        .arg(y)
                        .arg(argb(got), argb(want));
        }
    }
    return said.join(QStringLiteral("; "));
}

// Empty when every pixel of `area` in the shown window is `colour`;
// otherwise the first that is not.
inline QString areaColourMismatch(QWidget *window, const QRegion &area, const QColor &colour)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return QStringLiteral("the window was not shown");
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (const QRect &r : area) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb got = shot.pixel(x, y);
                if (qAbs(qRed(got) - colour.red()) > 3 || qAbs(qGreen(got) - colour.green()) > 3
                    || qAbs(qBlue(got) - colour.blue()) > 3 || qAlpha(got) != 255)
                    return QStringLiteral("(%1,%2) is #%3, not %4")
                        .arg(x)
                        .arg(y)
                        .arg(got, 8, 16, QLatin1Char('0'))
                        .arg(colour.name());
            }
        }
    }
    return QString();
}

// What of `area` no child of the shown window covers (laid out once shown):
// where the window's own painting shows.
inline QRegion uncoveredByChildren(QWidget *window, QRegion area)
{
    for (QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden() && !child->isWindow())
            area -= child->geometry();
    }
    return area;
}
