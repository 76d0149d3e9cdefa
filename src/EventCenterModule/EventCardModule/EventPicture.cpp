/*
 * Picks an event's picture source from its record: a deep copy of the bytes it carries, or a file
 * name that the placeholder keeps from being empty.
 */
#include "EventPicture.h"

#include "EventDBInfo.h"
#include "Utf8Text.h"

const QString &EventPicture::placeholder()
{
    static const QString name = QStringLiteral(":/event/alarm-test");
    return name;
}

QByteArray EventPicture::bytes(const EventDBInfo &event)
{
    return event.pictureLen > 0 && event.pictureData ? QByteArray(event.pictureData, event.pictureLen) : QByteArray();
}

QString EventPicture::file(const EventDBInfo &event)
{
    const QString file = Utf8Text::read(event.picture);
    return file.isEmpty() ? placeholder() : file;
}
