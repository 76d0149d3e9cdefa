#ifndef DESIGNEDLOOKS_H
#define DESIGNEDLOOKS_H

#include "PageScrollArea.h"
#include "RenderedContrast.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <QWidget>

#include <algorithm>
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
// The windows' frames in each picture skin.
DesignedLookRows frameInPictureSkinLooks();
// Windows that lay their white title over the skin picture.
DesignedLookRows skinVeilLooks();
// Texts that need their room at the client's own window size.
DesignedLookRows homeCaptionLooks();
DesignedLookRows visitorDeskRoomLooks();
// Pages whose designed sizes need more than a 1024 x 768 window gives.
DesignedLookRows visitorNarrowWindowLooks();
DesignedLookRows taskTableNarrowWindowLooks();
DesignedLookRows faceMatchNarrowWindowLooks();
// Number, date and time boxes of every area, at their sizes and limits.
DesignedLookRows spinBoxLooks();
DesignedLookRows subStationUserLooks();
// The administration dialogs as they open: the sub-station wizard, the user editor.
DesignedLookRows adminLooks();
// Shadowed windows of their own, with and without a compositing manager.
DesignedLookRows opaqueWindowLooks();

class PlanConfigWidget;

namespace DesignedLooks {

// A plan configuration window on an empty view store.
PlanConfigWidget *planConfiguration();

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

// The box of the strong ink of a drawing against the same drawing without
// it: the pixels that differ by at least a third of the largest difference,
// so faint antialiasing counts alike whatever the colours.
inline QRect inkBox(const QImage &with, const QImage &without)
{
    const QImage a = with.convertToFormat(QImage::Format_RGB32);
    const QImage b = without.convertToFormat(QImage::Format_RGB32);
    const int w = qMin(a.width(), b.width());
    const int h = qMin(a.height(), b.height());
    int strongest = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            strongest = qMax(strongest, distance(a.pixel(x, y), b.pixel(x, y)));
    QRect box;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (strongest > 0 && 3 * distance(a.pixel(x, y), b.pixel(x, y)) >= strongest)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The box a text covers when drawn in a font, dark on white.
inline QRect inkBoxOf(const QString &text, const QFont &font)
{
    QImage blank(600, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage drawn = blank;
    QPainter p(&drawn);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(drawn.rect(), Qt::AlignCenter, text);
    p.end();
    return inkBox(drawn, blank);
}

// Empty when the widget's text is painted in the size and weight of the
// designed font: its ink as wide (within 2 px) and as high (within 1 px) as
// the text drawn in that font.
inline QString expectTextFont(QWidget *w, const QFont &designed)
{
    const QString text = RenderedContrast::shownText(w);
    const QSize min = w->minimumSize();
    const QSize max = w->maximumSize();
    const QImage with = w->grab().toImage();
    w->setFixedSize(w->size());
    RenderedContrast::setShownText(w, QString());
    const QImage without = w->grab().toImage();
    RenderedContrast::setShownText(w, text);
    w->setMinimumSize(min);
    w->setMaximumSize(max);
    const QSize painted = inkBox(with, without).size();
    const QSize wanted = inkBoxOf(text, designed).size();
    if (qAbs(painted.width() - wanted.width()) <= 2 && qAbs(painted.height() - wanted.height()) <= 1)
        return QString();
    return QStringLiteral("\"%1\" painted %2 x %3 px, in its %4 px %5 font %6 x %7 px")
        .arg(text).arg(painted.width()).arg(painted.height())
        .arg(designed.pixelSize()).arg(designed.bold() ? QStringLiteral("bold") : QStringLiteral("regular"))
        .arg(wanted.width()).arg(wanted.height());
}

// The contrast of a widget's text as the eye takes it: the median, over the
// pixels of full ink (those at least two thirds as far from what lies behind
// as the farthest), of each pixel's contrast with what lies behind it in its
// window.
inline double typicalTextContrast(QWidget *w)
{
    QWidget *window = w->window();
    const QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
    const QString text = RenderedContrast::shownText(w);
    const QImage with = window->grab(area).toImage();
    RenderedContrast::setShownText(w, QString());
    const QImage without = window->grab(area).toImage();
    RenderedContrast::setShownText(w, text);
    int farthest = 0;
    RenderedContrast::forEachChanged(with, without,
                                     [&](int, QRgb drawn, QRgb behind) { farthest = qMax(farthest, distance(drawn, behind)); });
    QVector<double> ratios;
    RenderedContrast::forEachChanged(with, without, [&](int, QRgb drawn, QRgb behind) {
        if (3 * distance(drawn, behind) >= 2 * farthest)
            ratios << RenderedContrast::ratio(drawn, behind);
    });
    if (ratios.isEmpty())
        return 0;
    std::sort(ratios.begin(), ratios.end());
    return ratios.at(ratios.size() / 2);
}

// The colour of a line edit's hint as painted: of the pixels that change
// when the hint is taken away, the one farthest from what lies behind.
inline QRgb hintInk(QLineEdit *edit)
{
    const QString hint = edit->placeholderText();
    const QImage with = edit->grab().toImage();
    edit->setPlaceholderText(QString());
    const QImage without = edit->grab().toImage();
    edit->setPlaceholderText(hint);
    return inkOfChange(with, without);
}

// Empty when the edit's hint is painted dimmer than the text typed into it:
// nearer to what lies behind, by a step the eye sees. The edit is left
// empty, with its hint, and without the keyboard focus.
inline QString expectDimmerHint(QLineEdit *edit)
{
    if (edit->placeholderText().isEmpty())
        return QStringLiteral("no hint shown");
    // No blinking cursor while the texts are read.
    edit->clearFocus();
    const QRgb behind = paintedAt(edit, QPoint(2, edit->height() / 2));
    const QRgb hint = hintInk(edit);
    const QString hintText = edit->placeholderText();
    edit->setPlaceholderText(QString());
    edit->setText(hintText);
    const QRgb typed = textInk(edit);
    edit->clear();
    edit->setPlaceholderText(hintText);
    const double hintRatio = RenderedContrast::ratio(hint, behind);
    const double typedRatio = RenderedContrast::ratio(typed, behind);
    if (distance(hint, behind) + 40 <= distance(typed, behind) && hintRatio < typedRatio)
        return QString();
    return QStringLiteral("hint \"%1\" painted %2 (%3:1), typed text %4 (%5:1)")
        .arg(hintText, name(hint)).arg(hintRatio, 0, 'f', 2).arg(name(typed)).arg(typedRatio, 0, 'f', 2);
}

// Empty when the widget's style sheet reads `expected`, spaces aside.
inline QString expectStyle(const QWidget *w, const QString &expected)
{
    auto bare = [](QString s) { return s.remove(QRegExp(QStringLiteral("\\s"))); };
    if (bare(w->styleSheet()) == bare(expected))
        return QString();
    return QStringLiteral("style \"%1\", designed \"%2\"").arg(w->styleSheet(), expected);
}

// A page as the main window places it at its default 1220 x 768: 1220 x 670
// (1024 x 670 in a 1024 x 768 window), held at that size even where the page
// would like more room.
inline std::unique_ptr<QWidget> placedPage(QWidget *page, const QSize &size = QSize(1220, 670))
{
    auto holder = std::make_unique<QWidget>();
    holder->setFixedSize(size);
    page->setParent(holder.get());
    page->setGeometry(holder->rect());
    return holder;
}

// What `make` builds with the working folder in a scratch folder of its
// own (one a call site), for pages that open their stores and files there.
template <typename Make>
auto builtInScratchFolder(Make make)
{
    static QTemporaryDir folder;
    const QString was = QDir::currentPath();
    QDir::setCurrent(folder.path());
    auto built = make();
    QDir::setCurrent(was);
    return built;
}

// Empty when `part` of `w` (all of it when null) can be seen whole: every
// widget holding it, up to its window, shows it once the scroll areas among
// them are scrolled to it.
inline QString expectReachable(QWidget *w, QRect part = QRect())
{
    if (part.isNull())
        part = w->rect();
    for (QWidget *p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(p);
        if (area && area->widget() && area->widget()->isAncestorOf(w)) {
            const QRect inContent(w->mapTo(area->widget(), part.topLeft()), part.size());
            area->ensureVisible(inContent.center().x(), inContent.center().y(), part.width() / 2 + 1,
                                part.height() / 2 + 1);
        }
    }
    for (QWidget *panel = w->parentWidget(); panel; panel = panel->isWindow() ? nullptr : panel->parentWidget()) {
        const QRect inPanel(w->mapTo(panel, part.topLeft()), part.size());
        if (!panel->rect().contains(inPanel))
            return QStringLiteral("%1 at x %2 to %3, y %4 to %5 in %6, %7 x %8")
                .arg(QLatin1String(w->metaObject()->className()))
                .arg(inPanel.left()).arg(inPanel.right()).arg(inPanel.top()).arg(inPanel.bottom())
                .arg(QLatin1String(panel->metaObject()->className())).arg(panel->width()).arg(panel->height());
    }
    return QString();
}

// Empty when the page's scroll areas (PageScrollArea, at least one) show no
// scroll bar: all they hold fits.
inline QString expectNoPageScrollBar(QWidget *page)
{
    const QList<PageScrollArea *> areas = page->findChildren<PageScrollArea *>();
    if (areas.isEmpty())
        return QStringLiteral("no page scroll area");
    QStringList found;
    for (PageScrollArea *area : areas) {
        const QSize content = area->widget() ? area->widget()->size() : QSize();
        for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            if (bar->isVisible())
                found << QStringLiteral("%1 x %2 area shows its %3 scroll bar over content %4 x %5")
                             .arg(area->width()).arg(area->height())
                             .arg(bar->orientation() == Qt::Horizontal ? QStringLiteral("horizontal")
                                                                      : QStringLiteral("vertical"))
                             .arg(content.width()).arg(content.height());
    }
    return found.join(QStringLiteral("; "));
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
