/*
 * Makes repeatable faces out of numbers. A person's id is hashed into a seed, the seed gives a
 * random vector, and that vector, blended with a common part, becomes the feature. Noise on the
 * feature gives the face a camera sees, similarity() compares two features, and facePicture()
 * draws one. fillCaptureReport() puts a picture's path into an alarm message.
 */
#include "SimFaceCapture.h"

#include "LogicMdlCodes.h"
#include "SimDeviceFamily.h"

#include <QDir>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>
#include <cstring>

namespace {

// FNV-1a: stable across runs and Qt versions, unlike qHash with a random seed.
quint32 stableHash(const QString &text)
{
    quint32 h = 2166136261u;
    for (const char c : text.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

void normalise(SimFaceCapture::Feature &f)
{
    double sum = 0;
    for (float v : f)
        sum += double(v) * v;
    const double length = std::sqrt(sum);
    // A zero vector has no direction and would divide by zero, so it stays as it is.
    if (length <= 0)
        return;
    for (float &v : f)
        v = float(v / length);
}

// A random vector in [-1, 1) of the feature size.
SimFaceCapture::Feature randomVector(quint32 seed)
{
    QRandomGenerator random(seed);
    SimFaceCapture::Feature f(SimFaceCapture::FeatureSize);
    for (float &v : f)
        v = float(random.generateDouble() * 2.0 - 1.0);
    return f;
}

// Every face shares a part, so strangers still look a little alike.
const quint32 kCommonSeed = 0x5eed;
const float kCommonWeight = 0.6f;

} // namespace

SimFaceCapture::Feature SimFaceCapture::featureOf(const QString &personId)
{
    const Feature common = randomVector(kCommonSeed);
    Feature own = randomVector(stableHash(personId));
    // Each value is 60 % common and 40 % personal before scaling. A larger common weight makes
    // strangers more alike.
    for (int i = 0; i < FeatureSize; ++i)
        own[i] = kCommonWeight * common[i] + (1.0f - kCommonWeight) * own[i];
    normalise(own);
    return own;
}

SimFaceCapture::Feature SimFaceCapture::seenFeature(const QString &personId, quint32 seed, float spread)
{
    Feature f = featureOf(personId);
    // Mixing in the id gives two persons different noise for the same seed.
    const Feature noise = randomVector(seed ^ stableHash(personId));
    for (int i = 0; i < FeatureSize; ++i)
        f[i] += spread * noise[i] * 0.5f;
    normalise(f);
    return f;
}

int SimFaceCapture::similarity(const Feature &a, const Feature &b)
{
    double dot = 0;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        dot += double(a[i]) * b[i];
    // For unit vectors the dot product is the cosine of their angle: 0.873 gives 87, and a
    // negative value gives 0.
    return qBound(0, int(std::lround(dot * 100.0)), 100);
}

QImage SimFaceCapture::facePicture(const Feature &feature, const QSize &size)
{
    // Maps a value from -1 to 1 onto 0 to 1, the range the colour calls accept. The index wraps
    // for short features, and an empty one gives 0 throughout.
    auto part = [&feature](int i) { return feature.isEmpty() ? 0.0 : (double(feature[i % feature.size()]) + 1.0) / 2.0; };
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsvF(part(0), 0.15, 0.95));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsvF(0.07, 0.2 + 0.4 * part(1), 0.6 + 0.35 * part(2)));
    // At the default width of 120 the face is 66 to 90 pixels wide.
    const double faceW = w * (0.55 + 0.2 * part(3));
    p.drawEllipse(QRectF((w - faceW) / 2, h * 0.12, faceW, h * 0.78));
    p.setBrush(QColor::fromHsvF(part(4), 0.5, 0.3));
    const double eyeY = h * (0.38 + 0.08 * part(5)), eyeGap = faceW * (0.18 + 0.1 * part(6));
    p.drawEllipse(QPointF(w / 2 - eyeGap, eyeY), w * 0.05, h * 0.03);
    p.drawEllipse(QPointF(w / 2 + eyeGap, eyeY), w * 0.05, h * 0.03);
    p.setPen(QPen(QColor(120, 40, 40), 2));
    const double mouthY = h * (0.65 + 0.08 * part(7));
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from the right. From 200
    // over 140 degrees is the lower part of the ellipse, a smile.
    p.drawArc(QRectF(w / 2 - faceW * 0.2, mouthY - h * 0.05, faceW * 0.4, h * 0.1), 200 * 16, 140 * 16);
    return image;
}

QString SimFaceCapture::writePicture(const QString &folder, const QString &name, const Feature &feature)
{
    // mkpath() also succeeds when the folder already exists.
    if (folder.isEmpty() || name.isEmpty() || !QDir().mkpath(folder))
        return QString();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".jpg"));
    return facePicture(feature).save(path, "JPG") ? path : QString();
}

QByteArray SimFaceCapture::timeText(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
}

void SimFaceCapture::fillCaptureReport(LogicMessage &m, const QByteArray &clientDeviceId, int channel0,
                                       const QDateTime &when, const QString &picturePath)
{
    m.code = LogicCode::ItemAlarm;
    m.value1 = AlarmType::FaceCaptureAlike;
    m.value2 = 1;          // one item
    m.value3 = channel0;
    // Zeroed, because only the 16 bytes of the rectangle at offset 200 are filled in.
    auto *item = new unsigned char[CaptureItemSize]();
    const int rect[4] = {40, 30, 120, 150};
    std::memcpy(item + TargetRectOffset, rect, sizeof rect);
    m.items244 = item;
    SimDeviceFamily::putText(m.text1, sizeof m.text1, clientDeviceId);
    SimDeviceFamily::putText(m.text2, sizeof m.text2, timeText(when));
    SimDeviceFamily::putText(m.text3, sizeof m.text3, picturePath.toUtf8());
}
