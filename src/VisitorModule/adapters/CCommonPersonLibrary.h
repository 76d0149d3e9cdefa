/*
 * Implements the person library port, so that callers such as PersonEditFlow depend on the port
 * alone.
 */
#ifndef CCOMMONPERSONLIBRARY_H
#define CCOMMONPERSONLIBRARY_H

#include "PersonLibraryPort.h"

// The person library over the program's bridge.
class CCommonPersonLibrary : public PersonLibraryPort
{
public:
    int featureWords() override;
    // PersonEditFlow sizes feature by featureWords() and takes only a return of 1 as success.
    int extractFeature(const QString &picturePath, int width, int height, int byteCount, float *feature) override;
    void addPerson(int personId, float *featureCopy) override;
};

#endif
