// The allocation operators of a module built in the game compiler's ABI: every block comes
// from Forgekit and goes back to it, so Peerglass may free a page this module made.
#include "frame/forgekit.h"

void* operator new(size_t size)
{
    return SupportNew(static_cast<uint32_t>(size));
}

void* operator new[](size_t size)
{
    return SupportNewArray(static_cast<uint32_t>(size));
}

void operator delete(void* block) noexcept
{
    SupportDelete(block);
}

void operator delete(void* block, size_t) noexcept
{
    SupportDelete(block);
}

void operator delete[](void* block) noexcept
{
    SupportDeleteArray(block);
}

void operator delete[](void* block, size_t) noexcept
{
    SupportDeleteArray(block);
}
