/*
 * Lets QLineEdit place the cursor first, then moves it to 0 if the text holds no digit.
 */
#include "AddressEdit.h"

#include <algorithm>

AddressEdit::AddressEdit(QWidget *parent) : QLineEdit(parent)
{
}

void AddressEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    const QString shown = text();
    if (std::none_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isDigit(); }))
        setCursorPosition(0);
}
