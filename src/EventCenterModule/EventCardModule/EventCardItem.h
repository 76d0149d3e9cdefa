#ifndef EVENTCARDITEM_H
#define EVENTCARDITEM_H

#include "EventDBInfo.h"

// An event on its way to the card lists; its card decodes the picture
// when it is shown.
struct EventCardItem
{
    EventDBInfo event;
};

#endif
