// The synthetic faces of the simulated back end: a few drawn faces (and a
// scene with nobody in it) that the simulated cameras capture, and the face
// feature the back end derives from such a picture.
//
// Two captures of one face differ (the face sits a little elsewhere, the
// light changes) but give features that lie close together; different faces
// give features far apart; a picture without a face gives none.
#pragma once

#include <QImage>
#include <QString>
#include <QVector>

class SimFacePictures
{
public:
    enum { FaceCount = 4, NoFace = 0, Width = 320, Height = 240 };

    // Face 1 to FaceCount, or NoFace for the empty scene; shot varies the
    // capture of the same face.
    static QImage draw(int face, int shot);
    // Writes the capture as JPEG into the folder (created when missing);
    // the file's path, empty when it could not be written.
    static QString write(int face, int shot, const QString &folder);

    // The face the picture shows, NoFace when none.
    static int faceOf(const QImage &picture);
    // The feature of words 32-bit floats; empty when the picture shows no
    // face or words is not positive.
    static QVector<float> feature(const QImage &picture, int words);
    // Cosine similarity of two features of the same length, -1 to 1.
    static double similarity(const QVector<float> &a, const QVector<float> &b);
};
