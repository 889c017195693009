/*
 * Writes a line for each car reached through the game's managers, so one car can turn up under
 * several labels. WriteText gathers the manager pointers once and hands them to one writer per
 * source, which walks that source's slots or entries by offset. Two helpers decide what an empty
 * place looks like: WriteCarLine writes its line regardless, WriteCarLineIfAny drops it for a null
 * car. Nothing is cached between calls.
 */
#include "cars.h"
#include "frame/host.h"
#include "gameplay.h"
#include "core/host_objects.h"
#include "core/page_text_forms.h"

namespace {

// WriteText fills this by position, and the fields share one type, so a changed order here without
// the same change there would compile and read cars from the wrong manager.
struct Managers {
    const void* gameplay;
    const void* avatars;
    const void* characters;
    const void* parked;
    const void* traffic;
    const void* cars;
    const void* triggers;
};

const void* Pointer(const void* object, uint32_t offset)
{
    return host::Read<const void*>(object, offset);
}

// label, the number, what follows it, the car, "\n".
void WriteCarLine(page_text::Line& line, const wchar_t* label, uint32_t number, const wchar_t* after, const void* car)
{
    line.Append(label).Decimal(number).Append(after);
    WriteCarReference(line, car);
    line.Append(L"\n");
}

// The number is the slot's index, not a running count: with cars in slots 0 and 2 only, the lines
// read 0 and 2, and the gap shows the empty slot.
void WriteCarLineIfAny(
    page_text::Line& line, const wchar_t* label, uint32_t number, const wchar_t* after, const void* car)
{
    if (car)
        WriteCarLine(line, label, number, after, car);
}

void WriteGameplayCars(page_text::Line& line, const void* gameplay)
{
    for (uint32_t j = 0; j < gameplay_cars::Slots; ++j) {
        // The car and husk offsets are those of slot 0; this distance moves both to slot j, so a
        // slot can give no line, one or two.
        const uint32_t slot = j * gameplay_cars::SlotSize;
        WriteCarLineIfAny(
            line, L"Gameplay manager car slot ", j, L" car: ", Pointer(gameplay, gameplay_cars::SlotCar + slot));
        WriteCarLineIfAny(
            line, L"Gameplay manager car slot ", j, L" husk: ", Pointer(gameplay, gameplay_cars::SlotHusk + slot));
    }
    // The second set of slots has its own count and stride, so it cannot share the loop above.
    for (uint32_t j = 0; j < gameplay_cars::Slots2; ++j)
        WriteCarLineIfAny(line, L"Gameplay manager car slot 2 ", j, L" car: ",
            Pointer(gameplay, gameplay_cars::Slot2Car + j * gameplay_cars::Slot2Size));
}

void WriteAvatarCars(page_text::Line& line, const void* manager)
{
    // The count is the manager's own and can change between calls; an avatar without a car still
    // gets its line.
    const auto count = host::Read<uint32_t>(manager, avatar_manager::Count);
    for (uint32_t i = 0; i < count; ++i) {
        const void* avatar = Pointer(manager, avatar_manager::Avatars + i * 4);
        WriteCarLine(line, L"Avatar ", i, L" car: ", Pointer(avatar, avatar::Car));
    }
}

void WriteCharacterCars(page_text::Line& line, const void* manager)
{
    for (uint32_t j = 0; j < character_manager::Slots; ++j) {
        // The slot itself may be empty, so the character is checked before its car is read; a
        // character without a car is left out as well.
        const void* character = Pointer(manager, character_manager::Characters + j * 4);
        if (character)
            WriteCarLineIfAny(line, L"Character ", j, L" car: ", Pointer(character, character::Car));
    }
}

void WriteChaseCars(page_text::Line& line, const void* gameplay)
{
    // The chase block is a separate object that may be absent, and then the whole section is left
    // out. Its car entries lie inside the block, CarSize bytes apart.
    const void* chase = Pointer(gameplay, gameplay_cars::ChaseBlock);
    if (!chase)
        return;
    for (uint32_t j = 0; j < chase_block::Cars; ++j)
        WriteCarLine(line, L"Chase car ", j, L": ", Pointer(chase, chase_block::Car + j * chase_block::CarSize));
}

void WriteTrafficCars(page_text::Line& line, const void* manager)
{
    // The entries sit in an array behind this pointer, not in the manager, so the offsets below
    // count from the array's start.
    const void* entries = Pointer(manager, traffic_manager::Entries);
    for (uint32_t j = 0; j < traffic_manager::EntryCount; ++j) {
        const uint32_t entry = j * traffic_manager::EntrySize;
        // The car line appears even for an empty entry, the husk line only when there is a husk,
        // so an entry gives one or two lines.
        WriteCarLine(line, L"Traffic car ", j, L": ", Pointer(entries, entry + traffic_manager::EntryCar));
        WriteCarLineIfAny(line, L"Traffic car ", j, L" husk: ", Pointer(entries, entry + traffic_manager::EntryHusk));
    }
}

void WriteParkedCars(page_text::Line& line, const void* manager)
{
    const void* entries = Pointer(manager, parked_car_manager::Entries);
    // Unlike the fixed number of traffic entries, this count is read from the manager on each
    // call.
    const auto count = host::Read<uint32_t>(manager, parked_car_manager::Count);
    for (uint32_t l = 0; l < count; ++l) {
        const uint32_t entry = l * parked_car_manager::EntrySize;
        WriteCarLine(line, L"Parked car ", l, L": ", Pointer(entries, entry + parked_car_manager::EntryCar));
        WriteCarLineIfAny(line, L"Parked car ", l, L" husk: ", Pointer(entries, entry + parked_car_manager::EntryHusk));
    }
    // The bonus car is held by the manager itself, outside the entries, and has no number, so its
    // lines are put together by hand. As with the entries, the car is always shown and the husk
    // only if present.
    line.Append(L"Bonus car: ");
    WriteCarReference(line, Pointer(manager, parked_car_manager::BonusCar));
    line.Append(L"\n");
    if (const void* husk = Pointer(manager, parked_car_manager::BonusHusk)) {
        line.Append(L"Bonus car husk: ");
        WriteCarReference(line, husk);
        line.Append(L"\n");
    }
}

void WriteTriggerManagerCars(page_text::Line& line, const void* manager)
{
    const auto count = host::Read<uint32_t>(manager, trigger_manager_cars::Count);
    // These entries lie in the manager itself, so entry m's car is one read away, with no array
    // pointer to follow first.
    for (uint32_t m = 0; m < count; ++m)
        WriteCarLine(line, L"Trigger manager car ", m, L" car: ",
            Pointer(manager, trigger_manager_cars::Car + m * trigger_manager_cars::CarSize));
}

void WriteCarManagerCars(page_text::Line& line, const void* manager)
{
    for (uint32_t e = 0; e < car_manager::Slots; ++e)
        WriteCarLineIfAny(line, L"Car ", e, L": ", Pointer(manager, car_manager::Cars + e * 4));
}

} // namespace

const wchar_t* CDebugModeCars::GetName()
{
    return L"cars";
}

void CDebugModeCars::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    if (!LevelPlayed())
        return;
    // The managers are asked only once a level is known to be played.
    const Managers m {GameplayManager(), AvatarManager(), CharacterManager(), ParkedCarManager(), TrafficManager(),
        CarManager(), TriggerManager()};
    line.Append(L"Gameplay manager car: ");
    WriteCarReference(line, Pointer(m.gameplay, gameplay_cars::Car));
    line.Append(L"\n");
    WriteAvatarCars(line, m.avatars);
    WriteGameplayCars(line, m.gameplay);
    WriteCharacterCars(line, m.characters);
    WriteChaseCars(line, m.gameplay);
    WriteTrafficCars(line, m.traffic);
    WriteParkedCars(line, m.parked);
    WriteTriggerManagerCars(line, m.triggers);
    WriteCarManagerCars(line, m.cars);
}
