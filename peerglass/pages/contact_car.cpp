/*
 * Finds the car under the player character and writes it as one line, returning the pointer so
 * that the caller need not follow the chain again.
 */
#include "contact_car.h"
#include <cstdint>
#include "frame/host.h"
#include "core/host_objects.h"
#include "core/page_text_forms.h"

namespace {

const void* Pointer(const void* object, uint32_t offset)
{
    return host::Read<const void*>(object, offset);
}

const void* ContactCar(const void* player)
{
    // The byte decides alone: while it is zero, the volume is not looked at.
    if (host::Read<uint8_t>(player, character::StandingOnCar) == 0)
        return nullptr;
    const void* volume = Pointer(player, character::ShadowVolume);
    const void* sim = Pointer(Pointer(volume, collision_volume::Object), collision_object::SimState);
    return Pointer(sim, sim_state::Entity);
}

} // namespace

const void* WriteContactCarLine(page_text::Line& line, const void* player)
{
    const void* car = ContactCar(player);
    line.Append(L"Contact car: ");
    WriteCarReference(line, car);
    line.Append(L"\n");
    return car;
}
