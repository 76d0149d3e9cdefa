#ifndef FACETARGETINFO_H
#define FACETARGETINFO_H

#include <cstddef>

// One library face a face-verification server matched: the 1,080-byte item
// of the face answers, and a row of the comparison-target store.
struct FaceTargetInfo
{
    char szTargetId[64];
    int nRate;  // similarity in percent
    char szName[148];
    char szLicence[32];
    char szAddress[320];
    char szTargetPath[512];

    FaceTargetInfo() : szTargetId(), nRate(0), szName(), szLicence(), szAddress(), szTargetPath() {}
};

static_assert(sizeof(FaceTargetInfo) == 1080, "FaceTargetInfo is a 1,080-byte item");
static_assert(offsetof(FaceTargetInfo, nRate) == 64, "FaceTargetInfo layout");
static_assert(offsetof(FaceTargetInfo, szName) == 68, "FaceTargetInfo layout");
static_assert(offsetof(FaceTargetInfo, szLicence) == 216, "FaceTargetInfo layout");
static_assert(offsetof(FaceTargetInfo, szAddress) == 248, "FaceTargetInfo layout");
static_assert(offsetof(FaceTargetInfo, szTargetPath) == 568, "FaceTargetInfo layout");

#endif
