#ifndef EVENTCARDITEM_H
#define EVENTCARDITEM_H

#include "EventDBInfo.h"

#include <QPixmap>
#include <QString>

// An event on its way to the card lists with its picture, decoded once.
struct EventCardItem
{
    EventDBInfo event;
    QPixmap picture;
    QString source;
};

#endif
