#ifndef PERSONPHOTOS_H
#define PERSONPHOTOS_H

#include <QImage>
#include <QString>

// The persons' photo files: "<personId>.jpg" in the folder "facedb" of the
// data folder, which is created private to the user when missing. Only files
// inside that folder are ever removed.
class PersonPhotos
{
public:
    // root: the data folder (the working directory when empty).
    explicit PersonPhotos(const QString &root = QString());

    QString folder() const;
    QString pathOf(int personId) const;
    // Writes the picture as JPEG; the photo's path, or empty on failure.
    QString write(int personId, const QImage &picture) const;
    // Removes the file when it lies inside the photo folder.
    bool remove(const QString &path) const;

private:
    QString m_root;
};

#endif
