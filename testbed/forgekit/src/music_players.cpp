// The game's player-state handlers: each answers a music player's current region as a
// temporary reference, which the caller releases. The testbed counts the references alive.
#include <cstddef>
#include "forgekit/testbed.h"

namespace {

constexpr uint32_t PlayerStates = 4;
// The testbed keeps a music player's current region in the reference 0x904 bytes in.
constexpr uint32_t PlayerCurrentRegion = 0x904;

size_t liveReferences = 0;

RegionReference* CurrentRegion(RegionReference* result, void* player)
{
    *result
        = *reinterpret_cast<const RegionReference*>(static_cast<const unsigned char*>(player) + PlayerCurrentRegion);
    ++liveReferences;
    return result;
}

// 36-byte entries, the region handler at byte 32 of each.
struct HandlerEntry {
    uint32_t Unknown00[8];
    PlayerStateHandler Region; // 0x20
};
static_assert(sizeof(HandlerEntry) == PlayerStateHandlerEntrySize);
static_assert(offsetof(HandlerEntry, Region) == PlayerStateRegionHandler);

const HandlerEntry handlers[PlayerStates]
    = {{{}, &CurrentRegion}, {{}, &CurrentRegion}, {{}, &CurrentRegion}, {{}, &CurrentRegion}};

} // namespace

extern "C" {

const void* PlayerStateHandlers()
{
    return handlers;
}

void ZB_MEMBER ReleaseRegionReference(RegionReference* reference)
{
    *reference = RegionReference {};
    --liveReferences;
}

} // extern "C"

namespace fk {

size_t LiveRegionReferences()
{
    return liveReferences;
}

} // namespace fk
