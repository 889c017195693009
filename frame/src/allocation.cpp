// Every heap object of the module, its standard containers included, comes from Forgekit,
// so another module may release it.
#include <cstddef>
#include <new>
#include "frame/forgekit.h"

// SupportNew's null becomes bad_alloc here, because callers of plain new never test the result.
void* operator new(std::size_t size)
{
    if (void* block = SupportNew(static_cast<uint32_t>(size)))
        return block;
    throw std::bad_alloc();
}

// Array blocks keep their own pair of Forgekit calls, so what SupportNewArray gives goes back
// through SupportDeleteArray.
void* operator new[](std::size_t size)
{
    if (void* block = SupportNewArray(static_cast<uint32_t>(size)))
        return block;
    throw std::bad_alloc();
}

// Null goes straight back to the caller, who has to test it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return SupportNew(static_cast<uint32_t>(size));
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return SupportNewArray(static_cast<uint32_t>(size));
}

void operator delete(void* block) noexcept
{
    SupportDelete(block);
}

void operator delete[](void* block) noexcept
{
    SupportDeleteArray(block);
}

// The size is dropped, as SupportDelete takes the block alone.
void operator delete(void* block, std::size_t) noexcept
{
    SupportDelete(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    SupportDeleteArray(block);
}
