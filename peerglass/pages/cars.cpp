#include "cars.h"
#include "frame/host.h"
#include "host_objects.h"
#include "page_text_forms.h"

namespace {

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
void WriteCarLine(PageText& text, const wchar_t* label, uint32_t number, const wchar_t* after, const void* car)
{
    text << label;
    WriteUnsigned(text, number);
    text << after;
    WriteCarReference(text, car);
    text << L"\n";
}

void WriteCarLineIfAny(PageText& text, const wchar_t* label, uint32_t number, const wchar_t* after, const void* car)
{
    if (car)
        WriteCarLine(text, label, number, after, car);
}

void WriteGameplayCars(PageText& text, const void* gameplay)
{
    for (uint32_t j = 0; j < gameplay_cars::Slots; ++j) {
        const uint32_t slot = j * gameplay_cars::SlotSize;
        WriteCarLineIfAny(text, L"Gameplay manager car slot ", j, L" car: ",
                          Pointer(gameplay, gameplay_cars::SlotCar + slot));
        WriteCarLineIfAny(text, L"Gameplay manager car slot ", j, L" husk: ",
                          Pointer(gameplay, gameplay_cars::SlotHusk + slot));
    }
    for (uint32_t j = 0; j < gameplay_cars::Slots2; ++j)
        WriteCarLineIfAny(text, L"Gameplay manager car slot 2 ", j, L" car: ",
                          Pointer(gameplay, gameplay_cars::Slot2Car + j * gameplay_cars::Slot2Size));
}

void WriteAvatarCars(PageText& text, const void* manager)
{
    const auto count = host::Read<uint32_t>(manager, avatar_manager::Count);
    for (uint32_t i = 0; i < count; ++i) {
        const void* avatar = Pointer(manager, avatar_manager::Avatars + i * 4);
        WriteCarLine(text, L"Avatar ", i, L" car: ", Pointer(avatar, avatar::Car));
    }
}

void WriteCharacterCars(PageText& text, const void* manager)
{
    for (uint32_t j = 0; j < character_manager::Slots; ++j) {
        const void* character = Pointer(manager, character_manager::Characters + j * 4);
        if (character)
            WriteCarLineIfAny(text, L"Character ", j, L" car: ", Pointer(character, character::Car));
    }
}

void WriteChaseCars(PageText& text, const void* gameplay)
{
    const void* chase = Pointer(gameplay, gameplay_cars::ChaseBlock);
    if (!chase)
        return;
    for (uint32_t j = 0; j < chase_block::Cars; ++j)
        WriteCarLine(text, L"Chase car ", j, L": ", Pointer(chase, chase_block::Car + j * chase_block::CarSize));
}

void WriteTrafficCars(PageText& text, const void* manager)
{
    const void* entries = Pointer(manager, traffic_manager::Entries);
    for (uint32_t j = 0; j < traffic_manager::EntryCount; ++j) {
        const uint32_t entry = j * traffic_manager::EntrySize;
        WriteCarLine(text, L"Traffic car ", j, L": ", Pointer(entries, entry + traffic_manager::EntryCar));
        WriteCarLineIfAny(text, L"Traffic car ", j, L" husk: ", Pointer(entries, entry + traffic_manager::EntryHusk));
    }
}

void WriteParkedCars(PageText& text, const void* manager)
{
    const void* entries = Pointer(manager, parked_car_manager::Entries);
    const auto count = host::Read<uint32_t>(manager, parked_car_manager::Count);
    for (uint32_t l = 0; l < count; ++l) {
        const uint32_t entry = l * parked_car_manager::EntrySize;
        WriteCarLine(text, L"Parked car ", l, L": ", Pointer(entries, entry + parked_car_manager::EntryCar));
        WriteCarLineIfAny(text, L"Parked car ", l, L" husk: ", Pointer(entries, entry + parked_car_manager::EntryHusk));
    }
    text << L"Bonus car: ";
    WriteCarReference(text, Pointer(manager, parked_car_manager::BonusCar));
    text << L"\n";
    if (const void* husk = Pointer(manager, parked_car_manager::BonusHusk)) {
        text << L"Bonus car husk: ";
        WriteCarReference(text, husk);
        text << L"\n";
    }
}

void WriteTriggerManagerCars(PageText& text, const void* manager)
{
    const auto count = host::Read<uint32_t>(manager, trigger_manager_cars::Count);
    for (uint32_t m = 0; m < count; ++m)
        WriteCarLine(text, L"Trigger manager car ", m, L" car: ",
                     Pointer(manager, trigger_manager_cars::Car + m * trigger_manager_cars::CarSize));
}

void WriteCarManagerCars(PageText& text, const void* manager)
{
    for (uint32_t e = 0; e < car_manager::Slots; ++e)
        WriteCarLineIfAny(text, L"Car ", e, L": ", Pointer(manager, car_manager::Cars + e * 4));
}

} // namespace

const wchar_t* CDebugModeCars::GetName()
{
    return L"cars";
}

void CDebugModeCars::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    if ((InGameplay() & 0xff) == 0)
        return;
    const Managers m{GameplayManager(), AvatarManager(), CharacterManager(), ParkedCarManager(),
                     TrafficManager(), CarManager(), TriggerManager()};
    text << L"Gameplay manager car: ";
    WriteCarReference(text, Pointer(m.gameplay, gameplay_cars::Car));
    text << L"\n";
    WriteAvatarCars(text, m.avatars);
    WriteGameplayCars(text, m.gameplay);
    WriteCharacterCars(text, m.characters);
    WriteChaseCars(text, m.gameplay);
    WriteTrafficCars(text, m.traffic);
    WriteParkedCars(text, m.parked);
    WriteTriggerManagerCars(text, m.triggers);
    WriteCarManagerCars(text, m.cars);
}
