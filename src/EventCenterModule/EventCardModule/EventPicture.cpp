#include "EventPicture.h"

#include "EventDBInfo.h"
#include "PictureFile.h"
#include "Utf8Text.h"

const QString &EventPicture::placeholder()
{
    static const QString name = QStringLiteral(":/event/alarm-test");
    return name;
}

QPixmap EventPicture::load(const EventDBInfo &event, QString *source)
{
    // The back end's picture, in memory or in a file: bounded like any
    // picture from outside.
    if (event.pictureLen > 0 && event.pictureData) {
        const QImage picture = PictureFile::decode(QByteArray::fromRawData(event.pictureData, event.pictureLen),
                                                   PictureFile::photos());
        if (!picture.isNull()) {
            if (source)
                source->clear();
            return QPixmap::fromImage(picture);
        }
    }
    const QString file = Utf8Text::read(event.picture);
    if (source)
        *source = file.isEmpty() ? placeholder() : file;
    return file.isEmpty() ? QPixmap(placeholder()) : QPixmap::fromImage(PictureFile::read(file, PictureFile::photos()));
}
