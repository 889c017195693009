// The host object store: objects found by name key; names remembered for Lexicant.
#include <cstring>
#include <map>
#include "host_call_log.h"
#include "services.h"
#include "testbed_clock.h"
#include "forgekit/testbed.h"
#include "world/world.h"

namespace {

struct StoreEntry {
    void* header; // first word: unused here
    void** slot;  // second word: points to the word holding the object
    void* object;
};

struct KeyOrder {
    bool operator()(const NameKey& a, const NameKey& b) const
    {
        return a.High != b.High ? a.High < b.High : a.Low < b.Low;
    }
};

std::map<NameKey, StoreEntry, KeyOrder>& Entries()
{
    static auto* entries = new std::map<NameKey, StoreEntry, KeyOrder>;
    return *entries;
}

std::map<NameKey, std::string, KeyOrder>& Names()
{
    static auto* names = new std::map<NameKey, std::string, KeyOrder>;
    return *names;
}

// What a look-up of an unknown name returns: its object word holds null.
void* noObject = nullptr;
StoreEntry missing {nullptr, &noObject, nullptr};

} // namespace

namespace fk {

// 64-bit FNV-1a over the name's bytes.
NameKey KeyOf(std::string_view name)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return NameKey {static_cast<uint32_t>(hash), static_cast<uint32_t>(hash >> 32)};
}

void RememberName(std::string_view name)
{
    const auto [entry, added] = Names().try_emplace(KeyOf(name));
    if (added)
        entry->second = name;
}

// Lexicant's answer: the sibling stands for another plug-in, so its time is the testbed's.
const char* NameOfKey(const NameKey& key)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("NameOfKey", {}, {static_cast<double>(key.Low), static_cast<double>(key.High)});
    if (const char* given = world::KeyText(key))
        return given;
    if (const char* given = world::KeyText(key))
        return given;
    auto found = Names().find(key);
    return found == Names().end() ? nullptr : found->second.c_str();
}

void StoreObject(const std::string& name, void* object)
{
    RememberName(name);
    StoreEntry& entry = Entries()[KeyOf(name)];
    entry.object = object;
    entry.slot = &entry.object;
}

void StoreEntryWithoutObject(const std::string& name)
{
    RememberName(name);
    Entries()[KeyOf(name)] = StoreEntry {nullptr, nullptr, nullptr};
}

void ClearStore()
{
    Entries().clear();
}

namespace {
std::map<const void*, std::string>& Roads()
{
    static auto* roads = new std::map<const void*, std::string>;
    return *roads;
}
size_t roadNameLookups = 0;
} // namespace

void NameRoad(const void* road, const std::string& name)
{
    Roads()[road] = name;
}

const char* RoadName(const void* road)
{
    ++roadNameLookups;
    auto found = Roads().find(road);
    return found == Roads().end() ? nullptr : found->second.c_str();
}

// Road segments are named in the same table as roads: each is an object of its own.
void NameSegment(const void* segment, const std::string& name)
{
    NameRoad(segment, name);
}

const char* SegmentName(const void* segment)
{
    auto found = Roads().find(segment);
    return found == Roads().end() ? nullptr : found->second.c_str();
}

void ForgetRoadNames()
{
    Roads().clear();
}

size_t RoadNameLookups()
{
    return roadNameLookups;
}

void ClearRoadNameLookups()
{
    roadNameLookups = 0;
}

} // namespace fk

extern "C" {

void ZB_MEMBER MakeNameKey(NameKey* key, const char* name)
{
    const TestbedClock clock;
    fk::RememberName(name);
    *key = fk::KeyOf(name);
}

void** FindStoreEntry(const NameKey* key)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("FindStoreEntry", {}, {static_cast<double>(key->Low), static_cast<double>(key->High)});
    auto found = Entries().find(*key);
    StoreEntry& entry = found == Entries().end() ? missing : found->second;
    return reinterpret_cast<void**>(&entry);
}

wchar_t* WidenText(const char* text)
{
    const TestbedClock clock;
    const size_t length = std::strlen(text);
    auto* wide = static_cast<wchar_t*>(fk::UnloggedArrayBlock(static_cast<uint32_t>((length + 1) * sizeof(wchar_t))));
    if (!wide)
        return nullptr;
    for (size_t i = 0; i <= length; ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    // The narrow text's bytes are the wide copy's characters; the copy is the block the caller frees.
    if (LoggingHostCalls())
        LogHostCall("WidenText", {wide}, {}, {}, wide);
    return wide;
}

} // extern "C"
