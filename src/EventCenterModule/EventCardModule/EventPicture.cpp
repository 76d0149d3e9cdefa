#include "EventPicture.h"

#include "EventDBInfo.h"
#include "Utf8Text.h"

const QString &EventPicture::placeholder()
{
    static const QString name = QStringLiteral(":/event/alarm-test");
    return name;
}

QPixmap EventPicture::load(const EventDBInfo &event, QString *source)
{
    QPixmap picture;
    if (event.pictureLen > 0 && event.pictureData
        && picture.loadFromData(reinterpret_cast<const uchar *>(event.pictureData), uint(event.pictureLen), "JPEG")) {
        if (source)
            source->clear();
        return picture;
    }
    QString file = Utf8Text::read(event.picture);
    if (file.isEmpty())
        file = placeholder();
    if (source)
        *source = file;
    picture.load(file);
    return picture;
}
