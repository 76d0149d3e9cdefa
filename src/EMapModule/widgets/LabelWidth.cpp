/*
 * Answers from a table of widths that lives between calls and measures a label only when the table
 * lacks it.
 */
#include "LabelWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>

namespace {

// Widths kept at most; labels beyond are measured each time.
const int kKeptWidths = 20000;

}  // namespace

int LabelWidth::of(const QString &label)
{
    static QFont measuredIn;
    static QHash<QString, int> widths;
    const QFont font = QApplication::font();
    // Widths hold for one font only, so a changed application font empties the table before the
    // lookup.
    if (!(font == measuredIn)) {
        widths.clear();
        measuredIn = font;
    }
    const auto it = widths.constFind(label);
    if (it != widths.constEnd())
        return it.value();
    const int width = QFontMetrics(font).horizontalAdvance(label);
    if (widths.size() < kKeptWidths)
        widths.insert(label, width);
    return width;
}
