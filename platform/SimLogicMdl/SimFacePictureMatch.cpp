/*
 * Turns uploaded picture bytes into a face feature by comparing the picture with each person's
 * drawn library picture, and draws the pictures that tests upload. featureOf decodes the bytes,
 * measures each person with difference, and then picks the person's own feature, one near it, or a
 * stranger's. Random parts are seeded from the bytes themselves, so the same upload gives the same
 * feature each time.
 */
#include "SimFacePictureMatch.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>
#include <cstring>

namespace {

const QSize kLibrarySize(120, 150);
// How far a look-alike's feature strays from the person's.
const float kAlikeSpread = 0.4f;

// The first four digest bytes serve as the seed; MD5 is used only to spread the bytes.
quint32 seedOf(const QByteArray &bytes)
{
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    quint32 seed = 0;
    std::memcpy(&seed, digest.constData(), sizeof seed);
    return seed;
}

// A unit vector without the part every face shares: like nobody.
SimFaceCapture::Feature strangerFeature(quint32 seed)
{
    QRandomGenerator random(seed);
    SimFaceCapture::Feature f(SimFaceCapture::FeatureSize);
    double sum = 0;
    for (float &v : f) {
        v = float(random.generateDouble() * 2.0 - 1.0);
        sum += double(v) * v;
    }
    // Dividing by the length makes the vector a unit one; the test below avoids dividing by zero.
    const double length = std::sqrt(sum);
    for (float &v : f)
        v = length > 0 ? float(v / length) : 0.0f;
    return f;
}

} // namespace

QImage SimFacePictureMatch::personPicture(const QString &personId)
{
    return SimFaceCapture::facePicture(SimFaceCapture::featureOf(personId), kLibrarySize);
}

QImage SimFacePictureMatch::lookAlikePicture(const QString &personId)
{
    QImage picture = personPicture(personId);
    QPainter p(&picture);
    // White at alpha 150 of 255 moves each channel about 59 percent towards 255: 100 becomes about
    // 191.
    p.fillRect(picture.rect(), QColor(255, 255, 255, 150));
    return picture;
}

QImage SimFacePictureMatch::unrelatedPicture()
{
    QImage picture(kLibrarySize, QImage::Format_RGB32);
    picture.fill(QColor(20, 60, 160));
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 40));
    for (int y = 0; y < kLibrarySize.height(); y += 20)
        p.drawRect(0, y, kLibrarySize.width(), 8);
    return picture;
}

int SimFacePictureMatch::difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32).scaled(kLibrarySize);
    const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(kLibrarySize);
    qint64 sum = 0, n = 0;
    // Every second row and column is enough for a mean: 75 rows by 60 columns, three channels
    // each, make 13500 samples.
    for (int row = 0; row < kLibrarySize.height(); row += 2) {
        for (int col = 0; col < kLibrarySize.width(); col += 2) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
            n += 3;
        }
    }
    return n > 0 ? int(sum / n) : 255;
}

SimFaceCapture::Feature SimFacePictureMatch::featureOf(const QByteArray &bytes, const QList<SimFacePersonSpec> &persons)
{
    QImage picture;
    if (bytes.isEmpty() || !picture.loadFromData(bytes))
        return SimFaceCapture::Feature();
    const quint32 seed = seedOf(bytes);
    // Nearness alone would take any light picture (a page, a floor plan, a
    // face of nobody here) for a look-alike of the palest library face: a
    // look-alike must be that face lightened as the look-alike is drawn.
    int best = 256;
    QString nearest, alike;
    for (const SimFacePersonSpec &person : persons) {
        const int d = difference(picture, personPicture(person.id));
        if (d < best) {
            best = d;
            nearest = person.id;
        }
        if (alike.isEmpty() && d <= AlikeAtMost && difference(picture, lookAlikePicture(person.id)) <= SameAtMost)
            alike = person.id;
    }
    // The exact match is tried first, so a person's own picture never counts as somebody's
    // look-alike.
    if (best <= SameAtMost)
        return SimFaceCapture::featureOf(nearest);
    if (!alike.isEmpty())
        return SimFaceCapture::seenFeature(alike, seed, kAlikeSpread);
    return strangerFeature(seed);
}
