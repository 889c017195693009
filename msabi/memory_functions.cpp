// The two memory functions the compiler may call for a copy or a fill of its own making.
#include <stddef.h>

extern "C" void* memcpy(void* destination, const void* source, size_t size)
{
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    for (size_t i = 0; i < size; ++i)
        to[i] = from[i];
    return destination;
}

extern "C" void* memset(void* destination, int value, size_t size)
{
    auto* to = static_cast<unsigned char*>(destination);
    for (size_t i = 0; i < size; ++i)
        to[i] = static_cast<unsigned char>(value);
    return destination;
}
