#include "debug_mode_tonewright.h"
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include "audio_model.h"
#include "frame/contained.h"
#include "frame/forgekit.h"
#include "frame/platform.h"
#include "host_tables.h"
#include "peerglass/page_text_numbers.h"

namespace {

constexpr uint32_t LevelIndexOffset = 0x3bc;    // gameplay manager: current level, 0-6
constexpr uint32_t MusicHolderOffset = 0x28;    // sound manager: the music holder
constexpr uint32_t AmbiencePlayerOffset = 0x5c; // music holder: the ambience player or null
constexpr uint32_t CompositionOffset = 0x8d4;   // ambience player: its loaded composition

// The composition record; its data is addressed by bit offsets.
struct AmbienceComposition {
    uint32_t Data;          // 0x00 byte address of the composition data
    uint32_t Unread[9];     // 0x04
    uint32_t FirstStepData; // 0x28 address of the word holding the data used for the first step
    uint32_t Header;        // 0x2C bit offset of the composition header
};
static_assert(offsetof(AmbienceComposition, FirstStepData) == 0x28);
static_assert(offsetof(AmbienceComposition, Header) == 0x2C);

constexpr uint32_t NullReference = 0xFFFFFFFF;
constexpr uint32_t EventsReferenceBits = 192; // in the header
constexpr uint32_t RecordSizeBits = 32;       // in the event array, after the count
constexpr uint32_t FirstRecordBits = 64;

void WriteUnsigned(PageText& text, int32_t value)
{
    page_text::WriteDecimal(text, static_cast<uint32_t>(value));
}

// Forgekit's wide copy of the narrow text, or "null"; nothing when the copy cannot be made.
void WriteWidened(PageText& text, const char* narrow)
{
    if (!narrow) {
        text << L"null";
        return;
    }
    wchar_t* wide = WidenText(narrow);
    if (!wide)
        return;
    text << wide;
    SupportDeleteArray(wide);
}

uint32_t WordAt(uint32_t base, uint32_t bits)
{
    return host::Read<uint32_t>(host::Ptr(base + (bits >> 3)), 0);
}

void* AmbiencePlayer(void* soundManager)
{
    if (!soundManager)
        return nullptr;
    void* holder = host::Read<void*>(soundManager, MusicHolderOffset);
    return holder ? host::Read<void*>(holder, AmbiencePlayerOffset) : nullptr;
}

// The name of ambience event `index` of the player's composition; null where the composition,
// a reference on the way or the event itself is missing.
const char* AmbienceEventName(void* player, int32_t index)
{
    const auto composition = host::Read<AmbienceComposition>(player, CompositionOffset);
    if (!composition.Data || !composition.FirstStepData || composition.Header == NullReference)
        return nullptr;
    const auto firstStepData = host::Read<uint32_t>(host::Ptr(composition.FirstStepData), 0);
    if (!firstStepData)
        return nullptr;
    const uint32_t events = WordAt(firstStepData, composition.Header + EventsReferenceBits);
    if (events == NullReference || static_cast<uint32_t>(index) >= WordAt(composition.Data, events))
        return nullptr;
    const uint32_t recordBits = WordAt(composition.Data, events + RecordSizeBits);
    const uint32_t record = events + FirstRecordBits + static_cast<uint32_t>(index) * recordBits;
    const uint32_t name = WordAt(composition.Data, record);
    if (name == NullReference)
        return nullptr;
    return static_cast<const char*>(host::Ptr(composition.Data + (name >> 3)));
}

// Only indices within the game's music event table name an event.
const char* MusicEventName(int32_t index)
{
    if (static_cast<uint32_t>(index) >= tables::MusicEventCapacity)
        return nullptr;
    const uint32_t entry
        = host::Resolve(tables::MusicEventTable) + static_cast<uint32_t>(index) * tables::MusicEventEntrySize;
    return host::Read<const char*>(host::Ptr(entry), 0);
}

void WriteAmbienceEvent(PageText& text, int32_t event, void* player)
{
    WriteUnsigned(text, event);
    if (player) {
        text << L" (";
        WriteWidened(text, AmbienceEventName(player, event));
        text << L")";
    }
    text << L"\n";
}

// Level 1 shows slots 0-7 as missions 0-7; the other levels show slots 0-6 as missions 1-7.
void WriteStartAmbience(PageText& text, uint32_t level, void* player)
{
    const auto* levels = static_cast<const int32_t*>(host::Ptr(host::Resolve(tables::LevelStartAmbience)));
    const auto* missions = static_cast<const int32_t*>(host::Ptr(host::Resolve(tables::MissionStartAmbience)));
    text << L"Level ";
    page_text::WriteDecimal(text, level + 1);
    text << L" start ambience event index: ";
    WriteAmbienceEvent(text, levels[level], player);
    const uint32_t slots = level == 0 ? MissionSlotCount : MissionSlotCount - 1;
    const uint32_t firstMission = level == 0 ? 0 : 1;
    for (uint32_t slot = 0; slot < slots; ++slot) {
        text << L"Level ";
        page_text::WriteDecimal(text, level + 1);
        text << L" mission ";
        page_text::WriteDecimal(text, slot + firstMission);
        text << L" start ambience event index: ";
        WriteAmbienceEvent(text, missions[level * MissionSlotCount + slot], player);
    }
}

void WriteInteriors(PageText& text)
{
    for (const InteriorMusicEntry& entry : Model().InteriorMusicTable) {
        text << L"Interior music ";
        WriteWidened(text, entry.Name);
        text << L": ";
        WriteUnsigned(text, entry.MusicEventIndex);
        text << L" (";
        WriteWidened(text, MusicEventName(entry.MusicEventIndex));
        text << L")\n";
    }
}

} // namespace

const wchar_t* CDebugModeTonewright::GetName()
{
    return L"Tonewright";
}

// Peerglass calls it: an exception ends here.
void CDebugModeTonewright::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    frame::Contained([&] {
        void* player = AmbiencePlayer(SoundManager());
        if (void* gameplay = GameplayManager()) {
            const auto level = host::Read<uint32_t>(gameplay, LevelIndexOffset);
            if (level < StoryLevelCount)
                WriteStartAmbience(text, level, player);
        }
        WriteInteriors(text);
    });
}

void CDebugModeTonewright::DrawWorldA()
{
}

void CDebugModeTonewright::DrawWorldB()
{
}

// Without Peerglass there is no page list to own the page.
void RegisterTonewrightPage()
{
    if (!platform::Loaded(L"Peerglass.zorb"))
        return;
    void* memory = SupportNew(sizeof(CDebugModeTonewright));
    if (!memory)
        return;
    std::memset(memory, 0, sizeof(CDebugModeTonewright));
    RegisterDebugMode(new (memory) CDebugModeTonewright);
}
