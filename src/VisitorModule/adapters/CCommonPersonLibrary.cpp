/*
 * Forwards each call to the CCommon singleton and keeps no state; results and pointers pass
 * through unchanged.
 */
#include "CCommonPersonLibrary.h"

#include "CCommon.h"

int CCommonPersonLibrary::featureWords()
{
    return CCommon::instance()->GetFaceFeatureSize();
}

int CCommonPersonLibrary::extractFeature(const QString &picturePath, int width, int height, int byteCount,
                                         float *feature)
{
    // The named array keeps the UTF-8 bytes alive while constData() is in use during the call.
    const QByteArray path = picturePath.toUtf8();
    return CCommon::instance()->ExtractFaceFeature(path.constData(), nullptr, 0, 0, width, height, byteCount,
                                                   feature);
}

void CCommonPersonLibrary::addPerson(int personId, float *featureCopy)
{
    CCommon::instance()->AddPersonToLibrary(personId, featureCopy);
}
