/*
 * Blocks are byte arrays from array new, so FreeBlock must get the pointer AllocBlock or CopyBlock
 * returned, never one from malloc.
 */
#include "LogicBlock.h"

#include <cstring>
#include <new>

void *LogicBlock::AllocBlock(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    return new (std::nothrow) unsigned char[bytes]();
}

void *LogicBlock::CopyBlock(const void *from, size_t bytes)
{
    void *to = AllocBlock(bytes);
    if (to && from)
        std::memcpy(to, from, bytes);
    return to;
}

void LogicBlock::FreeBlock(void *block)
{
    delete[] static_cast<unsigned char *>(block);
}
