/*
 * Reads face pictures through PictureFile, using its photos() setting.
 */
#include "FacePictures.h"

#include "PictureFile.h"

QImage FacePictures::read(const QString &path, const QSize &shown, Qt::AspectRatioMode mode)
{
    return PictureFile::read(path, PictureFile::photos(), shown, mode);
}
