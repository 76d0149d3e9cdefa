/*
 * Widens both size hints until the display format's text fits. widestTextWidth measures the text,
 * and fitted adds the line edit's margins and whatever the style needs around them.
 */
#include "DateTimeField.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace {
// QLineEdit keeps this much free on either side of its text, and one pixel
// more for the cursor.
constexpr int LineEditSideMargin = 2;
constexpr int CursorWidth = 1;
}  // namespace

DateTimeField::DateTimeField(QWidget *parent) : QDateTimeEdit(parent) {}

int DateTimeField::widestTextWidth() const
{
    const QFontMetrics fm(lineEdit()->font());
    QChar widestDigit = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d) {
        if (fm.horizontalAdvance(QLatin1Char(d)) > fm.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(d);
    }
    int widest = 0;
    // The two limits and the current value serve as samples. Each is measured as written and again
    // with all digits replaced by the widest, so a value full of narrow digits reserves enough
    // room for others.
    for (const QDateTime &value : {minimumDateTime(), maximumDateTime(), dateTime()}) {
        QString text = textFromDateTime(value);
        widest = qMax(widest, fm.horizontalAdvance(text));
        for (QChar &c : text) {
            if (c.isDigit())
                c = widestDigit;
        }
        widest = qMax(widest, fm.horizontalAdvance(text));
    }
    return widest;
}

QSize DateTimeField::fitted(QSize hint) const
{
    // Applies the style and its font first; measured earlier, the text could have another width.
    ensurePolished();
    // A text of 130 pixels asks for 130 + 2 * 2 + 1 = 135 before the style adds its frame and
    // buttons.
    const int text = widestTextWidth() + 2 * LineEditSideMargin + CursorWidth;
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    const QSize whole = style()->sizeFromContents(QStyle::CT_SpinBox, &opt, QSize(text, hint.height()), this);
    return QSize(qMax(hint.width(), whole.width()), hint.height());
}

QSize DateTimeField::sizeHint() const
{
    return fitted(QDateTimeEdit::sizeHint());
}

QSize DateTimeField::minimumSizeHint() const
{
    return fitted(QDateTimeEdit::minimumSizeHint());
}
