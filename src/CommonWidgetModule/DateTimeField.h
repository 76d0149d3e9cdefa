#pragma once

#include <QDateTimeEdit>

// A date-and-time field that is never narrower than the whole value its
// display format shows in its own font and style, in every language and skin.
// (The stock size hint measures at most 18 characters of the value, one short
// of "yyyy-MM-dd hh:mm:ss".)
class DateTimeField : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit DateTimeField(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Width of the widest value the format shows: every digit as the font's
    // widest digit.
    int widestTextWidth() const;

private:
    QSize fitted(QSize hint) const;
};
