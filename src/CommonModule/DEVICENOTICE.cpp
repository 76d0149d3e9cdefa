/*
 * Frees the blocks a notice owns when it is destroyed; data, data2 and data3 are left alone.
 */
#include "DEVICENOTICE.h"

namespace {
void freeArray(void *&p)
{
    delete[] static_cast<unsigned char *>(p);
    p = nullptr;
}
}

DEVICENOTICE::DEVICENOTICE() = default;

DEVICENOTICE::~DEVICENOTICE()
{
    freeArray(items16);
    freeArray(items244);
    freeArray(itemsSpare);
    freeArray(items1080);
    freeArray(ownedBlock);
}
