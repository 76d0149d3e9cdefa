/*
 * Widens the pop-up list to its widest entry each time it opens.
 */
#include "ReasonBox.h"

#include <QAbstractItemView>

void ReasonBox::showPopup()
{
    QAbstractItemView *list = view();
    // Applies the list's style first, so the width is measured in its final font.
    list->ensurePolished();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
    QComboBox::showPopup();
}
