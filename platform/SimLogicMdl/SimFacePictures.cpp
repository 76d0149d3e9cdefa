/*
 * Draws simple test scenes with one of a few fixed faces, or none, and recognises them again by
 * skin colour. draw and write make the pictures; faceOf samples the cheek area and picks the
 * nearest skin, and feature turns that face number into a vector which similarity compares. Both
 * directions share the colour table and the face's position, so changing either affects drawing
 * and recognition together.
 */
#include "SimFacePictures.h"

#include <QDir>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {

// Skin and hair of each face; far apart so a JPEG never mixes them up.
struct Look
{
    QColor skin;
    QColor hair;
};
const Look kLooks[SimFacePictures::FaceCount] = {
    {QColor(235, 190, 150), QColor(40, 30, 20)},
    {QColor(160, 110, 70), QColor(200, 200, 200)},
    {QColor(250, 220, 200), QColor(200, 120, 30)},
    {QColor(110, 70, 45), QColor(20, 20, 90)},
};
const QColor kWall(70, 120, 90);

// Where the face of a shot sits: a few pixels off the centre.
QPoint faceCentre(int shot)
{
    // Shifts by -6 to 6 across and -3 to 3 down for shots from 0 on: shot 4 sits 6 right of the
    // centre and level with it.
    return QPoint(SimFacePictures::Width / 2 + (shot % 5) * 3 - 6, SimFacePictures::Height / 2 + (shot % 3) * 3 - 3);
}

QColor average(const QImage &img, const QRect &area)
{
    const QRect r = area.intersected(img.rect());
    // An area outside the picture gives an invalid colour instead of a division by zero.
    if (r.isEmpty())
        return QColor();
    qint64 red = 0, green = 0, blue = 0, n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = img.pixel(x, y);
            red += qRed(p);
            green += qGreen(p);
            blue += qBlue(p);
            ++n;
        }
    }
    return QColor(int(red / n), int(green / n), int(blue / n));
}

int distance(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// A fixed pseudo-random value in -1..1 for (face, word).
float base(int face, int word)
{
    quint32 x = quint32(face) * 2654435761u ^ quint32(word) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return float(x % 20001u) / 10000.0f - 1.0f;
}

} // namespace

// A face number outside 1 to FaceCount draws the empty scene. Painting order matters: the skin
// covers most of the hair ellipse and leaves a rim, and the eyes and mouth go on top.
QImage SimFacePictures::draw(int face, int shot)
{
    QImage img(Width, Height, QImage::Format_RGB32);
    // The light of the shot changes the wall a little.
    img.fill(kWall.lighter(100 + (shot % 7) * 2));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(0, Height - 40, Width, 40);  // the floor
    if (face >= 1 && face <= FaceCount) {
        const Look &look = kLooks[face - 1];
        const QPoint c = faceCentre(shot);
        p.setBrush(look.hair);
        p.drawEllipse(c, 62, 78);
        p.setBrush(look.skin);
        p.drawEllipse(c + QPoint(0, 10), 52, 66);
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPoint(-20, 0), 9, 6);
        p.drawEllipse(c + QPoint(20, 0), 9, 6);
        p.setBrush(Qt::black);
        p.drawEllipse(c + QPoint(-20, 0), 3, 3);
        p.drawEllipse(c + QPoint(20, 0), 3, 3);
        p.setBrush(look.skin.darker(140));
        p.drawRoundedRect(QRect(c + QPoint(-16, 38), QSize(32, 7)), 3, 3);
    }
    // The painter must let go of the image before it is returned.
    p.end();
    return img;
}

// Returns the path written, or an empty string when the folder or the file could not be made.
QString SimFacePictures::write(int face, int shot, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return QString();
    const QString name = face >= 1 && face <= FaceCount
                             ? QStringLiteral("face%1_shot%2.jpg").arg(face).arg(shot)
                             : QStringLiteral("noface_shot%1.jpg").arg(shot);
    const QString path = QDir(folder).filePath(name);
    return draw(face, shot).save(path, "JPG") ? path : QString();
}

int SimFacePictures::faceOf(const QImage &picture)
{
    if (picture.isNull())
        return NoFace;
    const QImage img = picture.size() == QSize(Width, Height)
                           ? picture
                           : picture.scaled(Width, Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The cheeks: skin in every shot, wall in the empty scene.
    const QPoint c(Width / 2, Height / 2 + 20);
    // The patch lies below the eyes and above the mouth, even when the shot shifts the face.
    const QColor skin = average(img, QRect(c - QPoint(12, 8), QSize(24, 16)));
    // A match must be closer than 60. The plain wall is 120 from the nearest skin, so an empty
    // scene stays NoFace, and the two closest skins are 95 apart.
    int best = NoFace, bestDistance = 60;
    for (int f = 1; f <= FaceCount; ++f) {
        const int d = distance(skin, kLooks[f - 1].skin);
        if (d < bestDistance) {
            best = f;
            bestDistance = d;
        }
    }
    return best;
}

// Two shots of one face share the large part of each word and differ by at most 0.04, so their
// similarity stays high. No face gives an empty vector.
QVector<float> SimFacePictures::feature(const QImage &picture, int words)
{
    const int face = faceOf(picture);
    if (face == NoFace || words <= 0)
        return QVector<float>();
    // The capture's light moves every word a little.
    const float light = float(qGray(picture.pixel(2, 2))) / 255.0f;
    QVector<float> out(words);
    // The corner's grey value picks the small change: grey 51 is light 0.2 and selects row 200.
    for (int w = 0; w < words; ++w)
        out[w] = base(face, w) + 0.02f * base(int(light * 1000), w);
    return out;
}

// Cosine of the angle between the vectors, so their lengths do not matter. Vectors of different
// size, empty or all zero give -1, the lowest score.
double SimFacePictures::similarity(const QVector<float> &a, const QVector<float> &b)
{
    if (a.size() != b.size() || a.isEmpty())
        return -1.0;
    double dot = 0, na = 0, nb = 0;
    for (int i = 0; i < a.size(); ++i) {
        dot += double(a[i]) * double(b[i]);
        na += double(a[i]) * double(a[i]);
        nb += double(b[i]) * double(b[i]);
    }
    return na > 0 && nb > 0 ? dot / std::sqrt(na * nb) : -1.0;
}
