#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Face pictures read at the size they are shown: a JPEG decoded scaled costs
// a fraction of the whole picture. The pages have them decoded on worker
// threads (ShownPicture, PictureLoader) and keep them in the pixmap cache, as
// a library person's picture comes back with each of their hits.
class FacePictures
{
public:
    // What the detail panels read, twice the library's 79 x 91; their
    // labels scale it to their own size.
    static QSize panelSize() { return QSize(158, 182); }

    // The picture at 'path' scaled to 'shown': to exactly that size with
    // Qt::IgnoreAspectRatio, else to fit it keeping its shape (never
    // enlarged). A null image when the file is missing or unreadable.
    static QImage read(const QString &path, const QSize &shown, Qt::AspectRatioMode mode);
};
