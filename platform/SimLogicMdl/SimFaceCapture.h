// Faces the simulated cameras capture: a person's feature (derived from the
// person's id alone), the face a camera sees of that person (the feature plus
// noise from a seed), the similarity of two features, the synthetic picture
// of a face, and the 804 report of a capture (type 154) that names the
// picture. Shared by the face servers' periodic reports and by the control
// call that raises one capture, so the same settings always give the same
// pictures and similarities.
#pragma once

#include "LogicMdl.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVector>

class SimFaceCapture
{
public:
    enum { FeatureSize = 32, CaptureItemSize = 244, TargetRectOffset = 200 };

    using Feature = QVector<float>;

    // Unit length; the same id always gives the same feature.
    static Feature featureOf(const QString &personId);
    // The person's feature plus noise of the seed, unit length again. A
    // larger spread (0 to 1) gives a less similar face.
    static Feature seenFeature(const QString &personId, quint32 seed, float spread);
    // Similarity in percent, 0 to 100.
    static int similarity(const Feature &a, const Feature &b);

    // A drawn face whose shape and colours follow the feature.
    static QImage facePicture(const Feature &feature, const QSize &size = QSize(120, 150));
    // Writes the picture as "<folder>/<name>.jpg" (folder made when missing);
    // the file's path, or empty when the folder is empty or writing failed.
    static QString writePicture(const QString &folder, const QString &name, const Feature &feature);

    // The 804 record of one capture (type 154) at a channel counted from 0:
    // one 244-byte item with the face's rectangle, the picture's path in the
    // third text. The item block is allocated with new[]; the record's sender
    // frees it once the client has taken its copy.
    static void fillCaptureReport(LogicMessage &m, const QByteArray &clientDeviceId, int channel0,
                                  const QDateTime &when, const QString &picturePath);
    // The time text of face reports.
    static QByteArray timeText(const QDateTime &when);
};
