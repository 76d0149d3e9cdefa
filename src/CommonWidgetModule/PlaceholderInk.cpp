/*
 * Dims placeholder text through the palette rather than by painting. An application-wide event
 * filter sees palette changes, picks out the edits and passes them to dim, which asks hintColour
 * for a colour in each colour group. The hints given are remembered in a dynamic property on the
 * edit itself, so a later pass can tell them from a hint somebody else chose.
 */
#include "PlaceholderInk.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QtMath>

namespace {

// Where the hints this class gave an edit are kept, one colour a colour group.
const char kGivenHints[] = "placeholderInkGiven";
const QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
// Qt's own hint: the text at half its opacity.
const int kHalfAlpha = 128;
// A contrast ratio: 1 for equal colours, 21 for black on white.
const double kReadable = 2.0;

double luminance(const QColor &c)
{
    auto channel = [](double s) { return s <= 0.03928 ? s / 12.92 : qPow((s + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour goes on top, so the argument order does not matter and the result is at least
// 1.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The colour `ink` at `alpha` shows over an opaque `base`.
QColor over(const QColor &ink, int alpha, const QColor &base)
{
    auto mix = [alpha](int i, int b) { return (i * alpha + b * (255 - alpha) + 127) / 255; };
    return QColor(mix(ink.red(), base.red()), mix(ink.green(), base.green()), mix(ink.blue(), base.blue()));
}

bool hasHint(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w);
}

} // namespace

// A call before the application object exists leaves the pointer null, so a later call can still
// install the filter. The application owns the filter.
void PlaceholderInk::install()
{
    static PlaceholderInk *ink = nullptr;
    if (ink || !qApp)
        return;
    ink = new PlaceholderInk(qApp);
    qApp->installEventFilter(ink);
}

QColor PlaceholderInk::hintColour(const QColor &text, const QColor &base)
{
    // Scales with the text's own opacity: opaque text gives 128, text at alpha 128 gives 64.
    int alpha = kHalfAlpha * text.alpha() / 255;
    QColor hint = text;
    // Over a see-through base nothing is known of what lies behind.
    if (base.alpha() == 255 && text.alpha() == 255 && contrast(text, base) > kReadable) {
        // Tries 128, 136 and so on to 248, then 255. The loop ends there at the latest, where the
        // hint equals the text, which was just found readable.
        while (alpha < 255 && contrast(over(text, alpha, base), base) < kReadable)
            alpha = qMin(255, alpha + 8);
    }
    hint.setAlpha(alpha);
    return hint;
}

bool PlaceholderInk::dim(QWidget *edit)
{
    QPalette palette = edit->palette();
    const QVariantList given = edit->property(kGivenHints).toList();
    QVariantList nowGiven;
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        const QPalette::ColorGroup g = kGroups[i];
        const QColor hint = palette.color(g, QPalette::PlaceholderText);
        const QColor text = palette.color(g, QPalette::Text);
        // The remembered hint matters when the text colour changes: after black turns red the hint
        // is still half-strength black, differs from the text, and is recognised by the property
        // alone.
        const bool ours = hint == text || (i < given.size() && given.at(i).value<QColor>() == hint);
        if (!ours) {
            // The empty entry keeps the list in step with kGroups, as entries are looked up by
            // position.
            nowGiven << QVariant();
            continue;
        }
        const QColor dimmed = hintColour(text, palette.color(g, QPalette::Base));
        nowGiven << dimmed;
        if (dimmed != hint) {
            palette.setColor(g, QPalette::PlaceholderText, dimmed);
            changed = true;
        }
    }
    // Must come before setPalette, which sends another palette change and so re-enters this
    // method. The nested pass then finds its own hint, computes the same colour and stops.
    edit->setProperty(kGivenHints, nowGiven);
    if (changed)
        edit->setPalette(palette);
    return changed;
}

// Passes the event on after dimming, so the edit still handles its palette change.
bool PlaceholderInk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::PaletteChange && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (hasHint(w))
            dim(w);
    }
    return QObject::eventFilter(watched, event);
}
