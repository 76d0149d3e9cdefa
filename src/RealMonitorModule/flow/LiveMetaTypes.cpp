/*
 * Registers each type under the name that queued connections look up.
 */
#include "LiveMetaTypes.h"

#include "PlayData.h"
#include "WndSplit.h"

void LiveMetaTypes::registerAll()
{
    // The initialiser of a function-local static runs once, even if several threads call together.
    static const bool done = [] {
        qRegisterMetaType<PLAYDATA>("PLAYDATA");
        qRegisterMetaType<PLAYDATA>("PLAYDATA&");
        qRegisterMetaType<CUS_RECT>("CUS_RECT");
        qRegisterMetaType<WndSplit>("WndSplit");
        return true;
    }();
    Q_UNUSED(done);
}
