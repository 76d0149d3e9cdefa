#include "FaceVerifyPages.h"

#include "PageRegistry.h"

void FaceVerifyPages::registerWith(PageRegistry &pages)
{
    (void)pages;
}
