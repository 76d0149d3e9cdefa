/*
 * Hands a notice's block over once; a second call returns null.
 */
#include "DecoderNoticeView.h"

void *DecoderNoticeView::takePayload() const
{
    if (!m_writable)
        return nullptr;
    void *block = m_writable->data;
    m_writable->data = nullptr;
    return block;
}
