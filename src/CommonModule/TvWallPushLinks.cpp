/*
 * Keeps an unowned pointer to the installed links, with a static do-nothing object behind it.
 */
#include "TvWallPushLinks.h"

namespace {
TvWallPushLinks *s_installed = nullptr;
}

TvWallPushLinks *TvWallPushLinks::instance()
{
    static TvWallPushLinks none;
    return s_installed ? s_installed : &none;
}

void TvWallPushLinks::install(TvWallPushLinks *links)
{
    s_installed = links;
}
