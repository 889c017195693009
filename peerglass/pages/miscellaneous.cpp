/*
 * Gathers small read-outs from several host objects into one page of text. WriteText first
 * broadcasts a message carrying the page's text so that other plug-ins can add lines, then runs
 * one helper for each subject. The helpers share nothing but the line builder, and their order is
 * the order on the page. Those for movement, wasp cameras and deleted entities write nothing when
 * their object is absent.
 */
#include "miscellaneous.h"
#include <cstddef>
#include "frame/host.h"
#include "frame/host_facts.h"
#include "core/host_objects.h"
#include "core/host_type_names.h"
#include "core/page_text_forms.h"

namespace {

// Message 46's data: the page's text, for other plug-ins to append to.
struct PageTextRecord {
    PageText* Text; // 0x00
};
// Other plug-ins reach the text through this layout, so the pointer has to stay at the start of
// the record.
static_assert(offsetof(PageTextRecord, Text) == 0x00);

constexpr int LayerCount = 5;
const wchar_t* const LayerLabels[LayerCount] = {L"Boot up", L"Back end", L"Front end", L"Minigame", L"In-game"};
// The index of a layer that shows no screen; it is printed as a number, but no class name is
// looked up for it.
constexpr int32_t NoScreen = -1;

constexpr int MovementInputSlot = 4;

const void* Pointer(const void* object, uint32_t offset)
{
    return host::Read<const void*>(object, offset);
}

void WriteContextLine(page_text::Line& line)
{
    const void* manager = ContextManager();
    const auto current = host::Read<uint32_t>(manager, context_manager::Current);
    line.Append(L"Current context: ").Decimal(current).Append(L" (");
    // The current context is an index into an array of 4-byte pointers inside the manager: context
    // 3 is read 12 bytes past the start of the array.
    WriteClassName(line, Pointer(manager, context_manager::Contexts + current * 4));
    line.Append(L")\n");
}

// Writes one of a layer's screen indices and the class name of the screen it selects. The offset
// says which index to read, and both kinds look their screen up in the same array. An index of -1
// ends the line after the number.
void WriteScreenLine(
    page_text::Line& line, const wchar_t* label, const wchar_t* what, const void* layer, uint32_t offset)
{
    const auto index = host::Read<int32_t>(layer, offset);
    line.Append(label).Append(what).Signed(index);
    if (index != NoScreen) {
        line.Append(L" (");
        WriteClassName(line, Pointer(layer, gui_layer::Screens + static_cast<uint32_t>(index) * 4));
        line.Append(L")");
    }
    line.Append(L"\n");
}

void WriteGuiLayers(page_text::Line& line)
{
    const void* gui = GuiSystem();
    for (int i = 0; i < LayerCount; ++i) {
        const void* layer = Pointer(gui, gui_system::Layers + i * 4);
        // A layer that does not exist gives no lines at all, while the labels of the others still
        // match their slots.
        if (!layer)
            continue;
        WriteScreenLine(line, LayerLabels[i], L" screen: ", layer, gui_layer::Screen);
        WriteScreenLine(line, LayerLabels[i], L" screen 2: ", layer, gui_layer::Screen2);
        // The layer's name goes in first because the call below takes a single label; together
        // they form one line.
        line.Append(LayerLabels[i]);
        WriteUnsignedLine(line, L" state: ", host::Read<uint32_t>(layer, gui_layer::State));
    }
}

void WriteInputLines(page_text::Line& line)
{
    const void* input = InputManager();
    WriteSignedLine(line, L"Input mode: ", host::Read<int32_t>(input, input_manager::InputMode));
    const void* cursor = Pointer(input, input_manager::Cursor);
    // The float position is two pointers away, from the input manager to the cursor and from there
    // to its block. The second position further down is a pair of integers held in the cursor
    // itself.
    const void* block = Pointer(cursor, cursor::PositionBlock);
    static const wchar_t* const PosLabels[3] = {L"Cursor pos X: ", L"Cursor pos Y: ", L"Cursor pos Z: "};
    WriteVectorLines(line, PosLabels, host::Read<Vector3>(block, cursor::BlockPosition));
    WriteUnsignedLine(line, L"Cursor flags: ", host::Read<uint32_t>(cursor, cursor::Flags));
    WriteSignedLine(line, L"Cursor pos X 2: ", host::Read<int32_t>(cursor, cursor::Position2));
    WriteSignedLine(line, L"Cursor pos Y 2: ", host::Read<int32_t>(cursor, cursor::Position2 + 4));
    WriteYesNoLine(line, L"Cursor disabled: ", host::Read<uint8_t>(cursor, cursor::Disabled) != 0);
    WriteYesNoLine(line, L"Cursor enabled: ", host::Read<uint8_t>(cursor, cursor::Enabled) != 0);
}

void WriteMovementControls(page_text::Line& line)
{
    const void* player = PlayerCharacter();
    if (!player)
        return;
    void* controller = host::Read<void*>(player, character::Controller);
    if (!controller)
        return;
    Vector3 input {};
    // The slot is handed the address of the first float and writes its answer from there. Only x
    // and z are shown.
    host::CallSlot<void>(controller, MovementInputSlot, &input.x);
    WriteFloatLine(line, L"Movement controls X: ", input.x);
    WriteFloatLine(line, L"Movement controls Z: ", input.z);
}

void WriteWaspCameras(page_text::Line& line)
{
    const void* gameplay = GameplayManager();
    if (!gameplay)
        return;
    const auto level = host::Read<uint32_t>(gameplay, gameplay_manager::Level);
    // The level is read as unsigned, so a negative value turns into a huge one and is turned away
    // here too. This has to come before the level is used to index the records.
    if (level >= host::StoryLevelCount)
        return;
    const uint32_t record = level * level_record::Size;
    WriteUnsignedLine(line, L"Completed wasp cameras: ",
        host::Read<uint32_t>(LevelRecords(), record + level_record::CompletedWaspCameras));
}

void WriteDeletedEntities(page_text::Line& line)
{
    const void* deletion = EntityDeletionRecord();
    if (!deletion)
        return;
    line.Append(L"Deleted entities: ").Decimal(host::Read<uint32_t>(deletion, entity_deletion::Deleted));
    line.Append(L"/").Decimal(host::Read<uint32_t>(deletion, entity_deletion::Capacity)).Append(L"\n");
}

} // namespace

const wchar_t* CDebugModeMiscellaneous::GetName()
{
    return L"miscellaneous";
}

void CDebugModeMiscellaneous::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    // The record lives on the stack, so a receiver can use its address only until this method
    // returns.
    PageTextRecord record {&text};
    BroadcastMessage(host::MessageAppendPageText, &record, 1);
    page_text::Line line(text); // after the other plug-ins' lines, which go straight to the text
    WriteContextLine(line);
    WriteGuiLayers(line);
    WriteInputLines(line);
    WriteMovementControls(line);
    WriteWaspCameras(line);
    WriteDeletedEntities(line);
}
