#ifndef EVENTPICTURE_H
#define EVENTPICTURE_H

#include <QPixmap>
#include <QString>

class EventDBInfo;

// The picture of an event: its JPEG bytes when it carries them, else the
// file it names, else the built-in placeholder. Decoded once; the lists
// that show the same event share the pixmap.
class EventPicture
{
public:
    static const QString &placeholder();
    // source receives the file or resource the picture came from.
    static QPixmap load(const EventDBInfo &event, QString *source = nullptr);
};

#endif
