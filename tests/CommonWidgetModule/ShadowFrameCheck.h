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

// Empty when every pixel of the shown window's outer two-pixel ring is the
// picture's; otherwise, for each corner and edge that differs, its first
// differing pixel. No body or child reaches into that ring; what a window's
// look draws across its frame there is left out as `paintedOver`.
inline QString shadowFrameMismatch(QWidget *window, const QString &picture, const QMargins &borders,
                                   const QRegion &paintedOver = QRegion())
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
    QStringList wrongPieces, said;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((x >= 2 && y >= 2 && x < w - 2 && y < h - 2) || paintedOver.contains(QPoint(x, y)))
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
