// The trigger manager: its trigger volumes, spheres and rectangular ones, each with its
// locator, and the triggers the player is in.
#include <cstddef>
#include <map>
#include "builder.h"
#include "logged_slot.h"
#include "frame/callconv.h"
#include "host_layouts.h"

namespace world {

namespace {

// The size of the manager's volume array: 500 pointers of 4 bytes from 0x00c end at 0x7dc, where
// EnteredCount lies.
constexpr size_t TriggerSlots = 500;
constexpr uint32_t LocatorTypeSlot = 3;
// These are decorated type names, to be compared with what DecorateClassName returns; a plain
// class name would not match.
const char* const TriggerVolumeClass = ".?AVTriggerVolume@@";
const char* const RectTriggerVolumeClass = ".?AVRectTriggerVolume@@";

// Spheres and rectangular volumes share this layout, and each gets the full size. The Unknown
// members hold the named fields at their offsets, so changing the size of one shifts everything
// after it.
struct HostTriggerVolume {
    void** VirtualTable; // 0x00
    uint32_t Unknown04;
    NameKey Key; // 0x08
    uint8_t Unknown10[0x18];
    void* Locator;    // 0x28
    Vector3 Position; // 0x2c
    uint8_t Flags;    // 0x38
    uint8_t Unknown39[0xb];
    float Radius; // 0x44
    uint8_t Unknown48[0x20];
    Vector3 HalfExtents; // 0x68 rectangular volumes only
    uint32_t Unknown74;
    Matrix4 Orientation; // 0x78 rectangular volumes only
};
// The offsets hold only with 4-byte pointers; a build with wider pointers stops here instead of
// laying the objects out wrongly.
static_assert(offsetof(HostTriggerVolume, Key) == 0x08);
static_assert(offsetof(HostTriggerVolume, Locator) == 0x28);
static_assert(offsetof(HostTriggerVolume, Position) == 0x2c);
static_assert(offsetof(HostTriggerVolume, Flags) == 0x38);
static_assert(offsetof(HostTriggerVolume, Radius) == 0x44);
static_assert(offsetof(HostTriggerVolume, HalfExtents) == 0x68);
static_assert(offsetof(HostTriggerVolume, Orientation) == 0x78);

struct HostLocator {
    void** VirtualTable; // 0x00
    uint32_t Unknown04;
    NameKey Key; // 0x08
    uint8_t Unknown10[0xc];
    uint8_t Flags; // 0x1c
    uint8_t Unknown1d[3];
    Vector3 Position; // 0x20
    uint8_t Unknown2c[0x10];
    int32_t Event; // 0x3c
    uint32_t Unknown40[2];
    const char* Text; // 0x48
    uint8_t Unknown4c[0x34];
    int32_t Group; // 0x80
    // Kept in the object so that one LocatorType function can answer for locators of different
    // types.
    uint32_t Type; // 0x84 the testbed's: what virtual slot 3 answers
};
static_assert(offsetof(HostLocator, Key) == 0x08);
static_assert(offsetof(HostLocator, Flags) == 0x1c);
static_assert(offsetof(HostLocator, Position) == 0x20);
static_assert(offsetof(HostLocator, Event) == 0x3c);
static_assert(offsetof(HostLocator, Text) == 0x48);
static_assert(offsetof(HostLocator, Group) == 0x80);

// The entered triggers fill the room before the manager's car count.
constexpr size_t EnteredSlots = (0x18f4 - 0x7ec) / 4;

// The trigger manager's volumes and entered triggers, before its cars (HostTriggerManager).
struct HostTriggerManagerVolumes {
    void** VirtualTable; // 0x0000
    uint32_t Unknown0004;
    uint32_t Count;              // 0x0008
    void* Volumes[TriggerSlots]; // 0x000c
    uint32_t EnteredCount;       // 0x07dc
    uint32_t Unknown07e0[3];
    // Room for (0x18f4 - 0x7ec) / 4 = 1090 pointers; one more would run into CarCount.
    void* Entered[EnteredSlots]; // 0x07ec
    uint32_t CarCount;           // 0x18f4
    uint32_t Unknown18f8;
};
static_assert(offsetof(HostTriggerManagerVolumes, Count) == 0x008);
static_assert(offsetof(HostTriggerManagerVolumes, Volumes) == 0x00c);
static_assert(offsetof(HostTriggerManagerVolumes, EnteredCount) == 0x7dc);
static_assert(offsetof(HostTriggerManagerVolumes, Entered) == 0x7ec);
static_assert(offsetof(HostTriggerManagerVolumes, CarCount) == 0x18f4);

// Stands in virtual slot 3 of the locators' table, so its calling convention must be that of a
// member function taking the object alone. The call is logged before it is answered.
uint32_t ZB_MEMBER LocatorType(void* locator)
{
    LogSlotCall(fk::WordSlot, locator, LocatorTypeSlot);
    return static_cast<HostLocator*>(locator)->Type;
}

uint8_t FlagsByte(Fields& fields)
{
    // The range is checked on the whole word, since the cast alone would turn 256 into 0
    // unnoticed.
    const uint32_t flags = fields.Word("flags", 0);
    if (flags > 0xFF)
        fields.Fail("flags", "a flags byte is 0 to 255");
    return static_cast<uint8_t>(flags);
}

} // namespace

// Returns a locator even when none is given: type 2, key 0, at the origin, with event and group 0.
// A trigger volume therefore always has one.
void* Builder::BuildLocator(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("locator");
    auto* locator = Make<HostLocator>(fields, "Locator", {{LocatorTypeSlot, reinterpret_cast<void*>(&LocatorType)}});
    locator->Key = Key(fields);
    locator->Type = fields.Word("type", 2);
    locator->Flags = FlagsByte(fields);
    locator->Position = fields.Vector("position", {});
    locator->Event = fields.Signed("event", 0);
    // A "text" given as empty still gets a pointer to an empty string; only an absent one leaves
    // Text unset.
    if (fields.Has("text"))
        locator->Text = CopyText(fields.Text("text", ""));
    locator->Group = fields.Signed("group", 0);
    fields.Finish();
    return locator;
}

// The fields are not finished here, because BuildTriggerVolumes still has to read the "id" from
// them.
void* Builder::BuildTriggerVolume(Fields& fields)
{
    const std::string shape = fields.Text("shape", "sphere");
    if (shape != "sphere" && shape != "rect")
        fields.Fail("shape", "a trigger volume is a \"sphere\" or a \"rect\"");
    const bool rect = shape == "rect";
    // A rectangular volume's class derives from the host's rectangular trigger volume class,
    // which derives from the trigger volume class; a sphere's from the trigger volume class.
    const std::string decorated = DecorateClassName(fields.Text("class", rect ? "RectTriggerVolume" : "TriggerVolume"));
    if (decorated.empty())
        fields.Fail("class", "not a class name");
    // Bases run from the nearest to the farthest, and a class is not listed as its own base. A
    // rect of another class gets both names, a rect of the rectangular class only TriggerVolume,
    // and a sphere of the trigger volume class none.
    std::vector<std::string> bases;
    if (rect && decorated != RectTriggerVolumeClass)
        bases.push_back(RectTriggerVolumeClass);
    if (decorated != TriggerVolumeClass)
        bases.push_back(TriggerVolumeClass);
    // Done by hand instead of with Make, whose table takes no base classes.
    auto* volume = static_cast<HostTriggerVolume*>(Place(fields, sizeof(HostTriggerVolume)));
    volume->VirtualTable = DerivedHostTable(decorated, bases);
    volume->Key = Key(fields);
    volume->Position = fields.Vector("position", {});
    volume->Flags = FlagsByte(fields);
    volume->Radius = fields.Number("radius", 1.0f);
    // For a sphere these two fields are not read and their members are not written.
    if (rect) {
        volume->HalfExtents = fields.Vector("halfExtents", {1.0f, 1.0f, 1.0f});
        volume->Orientation = Transform(fields, "orientation");
    }
    volume->Locator = BuildLocator(fields.Object("locator", "locator"));
    return volume;
}

void Builder::BuildTriggerVolumes(Fields& fields, void* made)
{
    auto* manager = static_cast<HostTriggerManagerVolumes*>(made);
    std::vector<Fields> triggers = fields.Objects("triggers", "trigger volume");
    // Checked before the loop, which writes into the fixed array without a check of its own.
    if (triggers.size() > TriggerSlots)
        fields.Fail("triggers", "the trigger manager holds at most 500 trigger volumes");
    manager->Count = static_cast<uint32_t>(triggers.size());
    // Ids are kept for this manager only and are needed just until "entered" is resolved below. A
    // volume without an id cannot be named as entered.
    std::map<std::string, void*> ids;
    for (size_t i = 0; i < triggers.size(); ++i) {
        Fields& trigger = triggers[i];
        manager->Volumes[i] = BuildTriggerVolume(trigger);
        const std::string id = trigger.Text("id", "");
        if (!id.empty() && !ids.emplace(id, manager->Volumes[i]).second)
            trigger.Fail("id", "another trigger volume has the id \"" + id + "\"");
        trigger.Finish();
    }
    const auto entered = fields.Texts("entered");
    if (entered.size() > EnteredSlots)
        fields.Fail("entered", "the player is in at most " + std::to_string(EnteredSlots) + " triggers");
    // The count may be given lower than the list is long: three ids with an "enteredCount" of 2
    // store 2, yet all three pointers are still written.
    manager->EnteredCount = UsedCount(fields, "enteredCount", entered.size());
    for (size_t k = 0; k < entered.size(); ++k) {
        const auto found = ids.find(entered[k].second);
        // Each entry pairs its place in the file with its text, so the failure points at the entry
        // and not at the whole list.
        if (found == ids.end())
            source_.Fail(entered[k].first, "no trigger volume has the id \"" + entered[k].second + "\"");
        manager->Entered[k] = found->second;
    }
}

} // namespace world
