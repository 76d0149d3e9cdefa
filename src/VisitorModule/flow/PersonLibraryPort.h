#ifndef PERSONLIBRARYPORT_H
#define PERSONLIBRARYPORT_H

#include <QString>

// What the person editor asks of the back end: the feature length, the
// feature of a picture, and handing a person's feature to the face library
// (request 903, whose answer brings the copy back to be freed).
class PersonLibraryPort
{
public:
    virtual ~PersonLibraryPort() = default;
    // Words of one feature; 0 or less: no feature.
    virtual int featureWords() = 0;
    // 1 when words floats were written to feature.
    virtual int extractFeature(const QString &picturePath, int width, int height, int byteCount,
                               float *feature) = 0;
    // The copy belongs to the request until its answer hands it back.
    virtual void addPerson(int personId, float *featureCopy) = 0;
};

#endif
