// The face feature a simulated face server derives from picture bytes, and
// the pictures tests upload. The library picture of a person is the face
// drawn from the person's feature (SimFaceCapture): that picture gives the
// person's own feature; a look-alike (the same face, lightened as
// lookAlikePicture draws it) gives a feature near it; anything else (another
// face, a page, a plan) a feature unlike every library face.
// Shared by every search that starts from a picture.
#pragma once

#include "SimFaceCapture.h"
#include "SimFaceServerSpec.h"

#include <QByteArray>
#include <QImage>
#include <QList>

class SimFacePictureMatch
{
public:
    // Mean difference per colour channel (0 to 255) up to which a picture
    // is the one drawn (the person's own, or the look-alike), and up to
    // which a look-alike strays from the person's own.
    enum { SameAtMost = 10, AlikeAtMost = 64 };

    // Empty when the bytes do not decode.
    static SimFaceCapture::Feature featureOf(const QByteArray &picture, const QList<SimFacePersonSpec> &persons);

    static QImage personPicture(const QString &personId);
    static QImage lookAlikePicture(const QString &personId);
    static QImage unrelatedPicture();

    // Mean difference per colour channel of two pictures at the library size.
    static int difference(const QImage &a, const QImage &b);
};
