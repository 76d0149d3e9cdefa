#ifndef HELDNOTICE_H
#define HELDNOTICE_H

#include "DEVICENOTICE.h"

// Hands a notice the bridge broadcast (a DEVICENOTICE behind void *) to
// `read`, holding a reference meanwhile: a listener may drop the bridge's own.
template <class Read>
void readHeldNotice(void *raw, Read read)
{
    auto *notice = static_cast<DEVICENOTICE *>(raw);
    if (!notice)
        return;
    notice->AddRef();
    read(*notice);
    notice->Release();
}

#endif
