#pragma once
// Reading host objects: a field of type T at a byte offset, a virtual slot call, an edition row.
#include <cstdint>
#include <cstring>
#include "frame/callconv.h"
#include "frame/forgekit.h"

namespace host {

template <typename T>
T Read(const void* object, uint32_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(object) + offset, sizeof(T));
    return value;
}

template <typename T>
T* At(void* object, uint32_t offset)
{
    return reinterpret_cast<T*>(static_cast<unsigned char*>(object) + offset);
}

// Calls virtual slot `slot` of a host object with the host's member convention.
template <typename R, typename... Args>
R CallSlot(void* object, int slot, Args... args)
{
    using Fn = R(ZB_MEMBER*)(void*, Args...);
    void** table = *static_cast<void***>(object);
    return reinterpret_cast<Fn>(table[slot])(object, args...);
}

// One fixed host address per edition: English, Demo, International, Best Seller Series.
struct EditionRow {
    uint32_t English;
    uint32_t Demo;
    uint32_t International;
    uint32_t BestSeller;
};

inline uint32_t Resolve(const EditionRow& row)
{
    return EditionAddress(row.English, row.Demo, row.International, row.BestSeller);
}

inline void* Ptr(uint32_t address)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(address));
}

inline uint32_t Address(const void* pointer)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

} // namespace host
