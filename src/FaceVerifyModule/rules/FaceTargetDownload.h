// A target a comparison left without name or picture, asked of the server
// through the back end (a synchronous call that fills the output record).
#pragma once

#include "FaceTargetInfo.h"

class FaceTargetDownload
{
public:
    // Copies the server's name, address and picture path into target; the
    // server's record in fetched when given. False when nothing could be asked.
    static bool complete(int deviceId, FaceTargetInfo &target, FaceTargetInfo *fetched = nullptr);
};
