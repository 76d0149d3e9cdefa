#ifndef EVENTPICTURE_H
#define EVENTPICTURE_H

#include <QByteArray>
#include <QString>

class EventDBInfo;

// Where the picture of an event comes from: its JPEG bytes when it carries
// them, else the file it names, else the built-in placeholder.
class EventPicture
{
public:
    static const QString &placeholder();
    // A copy of the bytes the event carries; empty without any.
    static QByteArray bytes(const EventDBInfo &event);
    // The file named, or the placeholder when none is.
    static QString file(const EventDBInfo &event);
};

#endif
