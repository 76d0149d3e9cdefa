#include "PtzPictures.h"

#include <QtGlobal>

#ifdef VMS_PTZ_PICTURES
// Q_INIT_RESOURCE must not sit inside a namespace or a class.
static void registerPtzBundle()
{
    Q_INIT_RESOURCE(ptz);
}
#endif

void PtzPictures::init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
#ifdef VMS_PTZ_PICTURES
    registerPtzBundle();
#endif
}

bool PtzPictures::available()
{
#ifdef VMS_PTZ_PICTURES
    return true;
#else
    return false;
#endif
}
