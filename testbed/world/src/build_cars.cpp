// The managers that hold cars: avatars, characters, traffic, parked cars with the bonus car,
// the trigger manager's cars and the car manager's table; the gameplay manager's cars and
// chase block; and the player's car. Cars are named by their ids; absent means null.
#include <algorithm>
#include <cstdint>
#include "builder.h"
#include "host_layouts.h"

namespace world {

namespace {

// Exactly the capacity is still accepted. Callers run this before they copy into fixed host
// arrays, whose loops have no bound of their own.
template <typename T>
void RefuseMoreThan(Fields& fields, const char* name, const std::vector<T>& entries, size_t capacity)
{
    if (entries.size() > capacity)
        fields.Fail(name, "holds at most " + std::to_string(capacity) + " entries");
}

} // namespace

// Entity turns the id into an object, and membership in cars_ then tells a car from other
// entities. The cars must therefore be built before anything here names one. The pointer is the
// id's place in the file, for the error.
void* Builder::CarById(const std::string& pointer, const std::string& id) const
{
    void* car = Entity(pointer, id);
    if (!cars_.count(car))
        source_.Fail(pointer, "\"" + id + "\" is not a car");
    return car;
}

// Null when the file names no car; an id that is given has to pass CarById.
void* Builder::Car(Fields& fields, const char* name)
{
    const std::optional<std::string> id = fields.NullableText(name);
    return id ? CarById(fields.PointerOf(name), *id) : nullptr;
}

// Nulls keep their place, so the index in the result is the slot in the host table: ["a", null,
// "b"] gives three entries with b at 2. The result is as long as the file's list, not the
// capacity, so callers leave the remaining slots untouched. The size is checked before any id is
// looked up.
std::vector<void*> Builder::CarTable(Fields& fields, const char* name, size_t capacity)
{
    const auto ids = fields.NullableTexts(name);
    RefuseMoreThan(fields, name, ids, capacity);
    std::vector<void*> cars;
    for (const auto& [pointer, id] : ids)
        cars.push_back(id ? CarById(pointer, *id) : nullptr);
    return cars;
}

// Fills a manager that the caller has made, from the caller's own fields, and leaves calling
// Finish on those fields to the caller.
void Builder::BuildGameplayCars(Fields& fields, HostGameplayManager& gameplay)
{
    gameplay.Car = Car(fields, "car");
    std::vector<std::optional<Fields>> slots = fields.NullableObjects("slots", "car slot");
    RefuseMoreThan(fields, "slots", slots, GameplaySlots);
    for (size_t j = 0; j < slots.size(); ++j) {
        // A null slot is passed over but still counts, so later entries keep their index.
        if (!slots[j])
            continue;
        gameplay.Slots[j].Car = Car(*slots[j], "car");
        gameplay.Slots[j].Husk = Car(*slots[j], "husk");
        slots[j]->Finish();
    }
    const std::vector<void*> slots2 = CarTable(fields, "slots2", GameplaySlots2);
    for (size_t j = 0; j < slots2.size(); ++j)
        gameplay.Slots2[j].Car = slots2[j];
    // The block is placed as bare memory with no virtual table, and ChaseBlock is set only when
    // the file gives one.
    if (std::optional<Fields> chase = fields.Object("chase", "chase block")) {
        auto* block = static_cast<HostChaseBlock*>(Place(*chase, sizeof(HostChaseBlock)));
        const std::vector<void*> cars = CarTable(*chase, "cars", ChaseCars);
        for (size_t j = 0; j < cars.size(); ++j)
            block->Cars[j].Car = cars[j];
        chase->Finish();
        gameplay.ChaseBlock = block;
    }
}

// Like the character, traffic, parked car and car managers below, this one is made even when the
// file leaves it out: empty fields then go through the same code.
void Builder::BuildAvatarManager(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("avatar manager");
    auto* manager = Make<HostAvatarManager>(fields, "AvatarManager");
    std::vector<Fields> avatars = fields.Objects("avatars", "avatar");
    RefuseMoreThan(fields, "avatars", avatars, AvatarCapacity);
    manager->Count = UsedCount(fields, "count", avatars.size());
    for (size_t i = 0; i < avatars.size(); ++i) {
        auto* avatar = Make<HostAvatar>(avatars[i], "Avatar");
        avatar->Car = Car(avatars[i], "car");
        avatars[i].Finish();
        manager->Avatars[i] = avatar;
    }
    fields.Finish();
    state_.AvatarManager = manager;
}

// Unlike avatars, characters may be null in the list, and the index is the slot. Only Car is
// filled in here; position, movement and the rest are the work of BuildCharacter, and these
// characters get no entry in state_.Characters.
void Builder::BuildCharacterManager(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("character manager");
    auto* manager = Make<HostCharacterManager>(fields, "CharacterManager");
    std::vector<std::optional<Fields>> characters = fields.NullableObjects("characters", "character");
    RefuseMoreThan(fields, "characters", characters, CharacterSlots);
    for (size_t j = 0; j < characters.size(); ++j) {
        if (!characters[j])
            continue;
        auto* character = Make<HostCharacter>(*characters[j], "Character");
        character->Car = Car(*characters[j], "car");
        characters[j]->Finish();
        manager->Characters[j] = character;
    }
    fields.Finish();
    state_.CharacterManager = manager;
}

void Builder::BuildTrafficManager(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("traffic manager");
    auto* manager = Make<HostTrafficManager>(fields, "TrafficManager");
    // The table has its full length whatever the file gives. The arena hands out zeroed memory, so
    // entries beyond the file's list have a null car and husk.
    manager->Entries = static_cast<HostTrafficEntry*>(arena_.Allocate(TrafficEntries * sizeof(HostTrafficEntry)));
    std::vector<Fields> entries = fields.Objects("entries", "traffic entry");
    RefuseMoreThan(fields, "entries", entries, TrafficEntries);
    for (size_t j = 0; j < entries.size(); ++j) {
        manager->Entries[j].Car = Car(entries[j], "car");
        manager->Entries[j].Husk = Car(entries[j], "husk");
        entries[j].Finish();
    }
    fields.Finish();
    state_.TrafficManager = manager;
}

void Builder::BuildParkedCarManager(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("parked car manager");
    auto* manager = Make<HostParkedCarManager>(fields, "ParkedCarManager");
    std::vector<Fields> entries = fields.Objects("entries", "parked entry");
    manager->Count = UsedCount(fields, "count", entries.size());
    // Sized to the file's list, so three entries make a table of three. With no fixed length there
    // is no capacity to check, in contrast to the traffic table.
    manager->Entries = static_cast<HostParkedEntry*>(
        arena_.Allocate(static_cast<uint32_t>(entries.size() * sizeof(HostParkedEntry))));
    for (size_t l = 0; l < entries.size(); ++l) {
        manager->Entries[l].Car = Car(entries[l], "car");
        manager->Entries[l].Husk = Car(entries[l], "husk");
        entries[l].Finish();
    }
    // The bonus car and its husk are fields of the manager itself, not entries of the table, so
    // they do not count towards the number passed to UsedCount.
    manager->BonusCar = Car(fields, "bonusCar");
    manager->BonusHusk = Car(fields, "bonusHusk");
    fields.Finish();
    state_.ParkedCarManager = manager;
}

void Builder::BuildCarManager(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("car manager");
    auto* manager = Make<HostCarManager>(fields, "CarManager");
    const std::vector<void*> cars = CarTable(fields, "cars", CarManagerCars);
    for (size_t e = 0; e < cars.size(); ++e)
        manager->Cars[e] = cars[e];
    fields.Finish();
    state_.CarManager = manager;
}

// The trigger manager is there when the file gives it and whenever a level is played.
void Builder::BuildTriggerManager(std::optional<Fields> given)
{
    // Only the low byte tells whether a level is played: 0x100 counts as no, 0x101 as yes.
    // InGameplay must have its value before this runs.
    if (!given && (state_.InGameplay & 0xFF) == 0)
        return;
    Fields fields = given ? *given : EmptyFields("trigger manager");
    // Table and Place are called separately because the object's size is known only after its cars
    // have been read.
    void** table = Table(fields, "TriggerManager");
    // SIZE_MAX means no limit: the car table ends the object, and its memory grows with the list.
    const std::vector<void*> cars = CarTable(fields, "cars", SIZE_MAX);
    // At least one car entry is always allotted. The size runs from the start of the object to
    // Cars plus the entries, so none and one car give the same size and three cars give two
    // entries more.
    const size_t entries = std::max<size_t>(cars.size(), 1);
    const auto size
        = static_cast<uint32_t>(offsetof(HostTriggerManager, Cars) + entries * sizeof(HostTriggerManagerCar));
    auto* manager = static_cast<HostTriggerManager*>(Place(fields, size));
    manager->VirtualTable = table;
    manager->CarCount = UsedCount(fields, "carCount", cars.size());
    for (size_t m = 0; m < cars.size(); ++m)
        manager->Cars[m].Car = cars[m];
    // Reads its keys from the same fields, so it has to come before Finish.
    BuildTriggerVolumes(fields, manager);
    fields.Finish();
    state_.TriggerManager = manager;
}

// Every builder here may resolve car ids, so the entities and cars_ have to be complete by now.
// The trigger manager also depends on state_.InGameplay. The player's car is looked up in the same
// way and may be null.
void Builder::BuildCarManagers(Fields& top)
{
    BuildAvatarManager(top.Object("avatarManager", "avatar manager"));
    BuildCharacterManager(top.Object("characterManager", "character manager"));
    BuildTrafficManager(top.Object("trafficManager", "traffic manager"));
    BuildParkedCarManager(top.Object("parkedCarManager", "parked car manager"));
    BuildCarManager(top.Object("carManager", "car manager"));
    BuildTriggerManager(top.Object("triggerManager", "trigger manager"));
    state_.PlayerCar = Car(top, "playerCar");
}

} // namespace world
