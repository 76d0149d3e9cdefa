#ifndef STEPBARLOOKS_H
#define STEPBARLOOKS_H

#include "ClippedTexts.h"
#include "RenderedContrast.h"
#include "PlanEventNavigation.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

// The wizards' step bar as the operator sees it: which captions show, which
// one is marked current, their sizes, and what the bar paints.
namespace StepBarLooks {

inline QString currentStyle()
{
    return QStringLiteral("QPushButton{background-color:#ffffff;color:#429be8;border-style:hidden;"
                          "border-left-style:solid;border-left-width:2px;border-left-color:#429be8;}");
}

inline QString normalStyle()
{
    return QStringLiteral("QPushButton{background-color:#f1f8fb;color:#323535;border-style:hidden;"
                          "border-right-style:solid;border-right-width:1px;border-right-color:rgb(218,226,231);}");
}

// First and last column where two drawings of the same size differ, as a
// width; 0 when they are alike.
inline int changedWidth(const QImage &with, const QImage &without)
{
    int left = with.width();
    int right = -1;
    RenderedContrast::forEachChanged(with, without, [&](int x, QRgb, QRgb) {
        left = qMin(left, x);
        right = qMax(right, x);
    });
    return right < left ? 0 : right - left + 1;
}

// Width of the ink the button's caption leaves: the button drawn with and
// without its text.
inline int captionInk(QPushButton *b)
{
    const QString text = b->text();
    const QImage with = b->grab().toImage();
    b->setText(QString());
    const QImage without = b->grab().toImage();
    b->setText(text);
    return changedWidth(with, without);
}

// Width of the ink of text drawn as it reads, in the widget's font and at
// its resolution.
inline int plainInk(const QString &text, QWidget *like)
{
    QImage blank(1, 1, QImage::Format_RGB32);
    blank.setDotsPerMeterX(qRound(like->logicalDpiX() / 0.0254));
    blank.setDotsPerMeterY(qRound(like->logicalDpiY() / 0.0254));
    const QFontMetrics fm(like->font(), &blank);
    blank = blank.scaled(fm.horizontalAdvance(text) + 20, fm.height() + 10);
    blank.fill(Qt::white);
    QImage drawn = blank;
    QPainter p(&drawn);
    p.setFont(like->font());
    p.setPen(Qt::black);
    p.drawText(10, 5 + fm.ascent(), text);
    p.end();
    return changedWidth(drawn, blank);
}

// The bar shows captions (as they read) from the top, one under the other,
// the rest hidden; current is the marked one (-1 none).
inline void check(PlanEventNavigation *bar, const QStringList &captions, int current)
{
    QCOMPARE(bar->width(), 144);
    QCOMPARE(bar->currentStep(), current);
    const QImage painted = bar->grab().toImage();
    for (int i = 0; i < PlanEventNavigation::StepCount; ++i) {
        QPushButton *b = bar->caption(i);
        QCOMPARE(b->styleSheet(), i == current ? currentStyle() : normalStyle());
        QCOMPARE(b->isVisibleTo(bar), i < captions.size());
        if (i >= captions.size())
            continue;
        QCOMPARE(b->geometry(), QRect(0, 40 * i, 144, 40));
        // What is painted reads as the caption, "&" included: no shortcut mark.
        QCOMPARE(ClippedTexts::plain(b->text()), captions.at(i));
        const int drawn = captionInk(b);
        const int expected = plainInk(captions.at(i), b);
        QVERIFY2(qAbs(drawn - expected) <= 2,
                 qPrintable(QStringLiteral("\"%1\" drawn %2 px wide, %3 px expected")
                                .arg(captions.at(i)).arg(drawn).arg(expected)));
        const int mid = b->y() + 20;
        if (i == current) {
            // White with the blue line on its left.
            QCOMPARE(painted.pixelColor(0, mid), QColor(0x42, 0x9b, 0xe8));
            QCOMPARE(painted.pixelColor(4, b->y() + 3), QColor(Qt::white));
        } else {
            QCOMPARE(painted.pixelColor(4, b->y() + 3), QColor(0xf1, 0xf8, 0xfb));
            QCOMPARE(painted.pixelColor(143, mid), QColor(218, 226, 231));
        }
    }
    // Below the captions the bar's own background and its right edge line.
    const int below = 40 * captions.size() + 10;
    QVERIFY(below < bar->height() - 1);
    QCOMPARE(painted.pixelColor(70, below), QColor(0xf1, 0xf8, 0xfb));
    QCOMPARE(painted.pixelColor(143, below), QColor(218, 226, 231));
    QCOMPARE(painted.pixelColor(143, bar->height() - 1), QColor(218, 226, 231));
}

} // namespace StepBarLooks

#endif
