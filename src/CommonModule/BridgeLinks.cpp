/*
 * Runs the stored link function whenever the bridge has changed.
 */
#include "BridgeLinks.h"

#include "CCommon.h"

CCommon *BridgeLinks::bridge()
{
    CCommon *c = CCommon::instance();
    if (c != m_linked) {
        // Set before m_link, so a nested bridge() call cannot recurse.
        m_linked = c;
        m_link(c);
    }
    return c;
}
