#include "state_and_actions.h"
#include "action_debug_cast.h"
#include "frame/host.h"
#include "host_objects.h"
#include "host_type_names.h"
#include "name_keys.h"
#include "page_text_address.h"
#include "page_text_forms.h"

namespace {

// Offsets into the action, cast to the row's class, of what each details row shows.
namespace row {
constexpr uint32_t AnimationKey = 0x10;        // rows 1 and 2: 64-bit name key
constexpr uint32_t LoopAnimationByte = 0x20;   // row 2
constexpr uint32_t CarDoorNumber = 0xc;        // row 3: unsigned
constexpr uint32_t CarDoorPointer = 0x10;      // row 3
constexpr uint32_t ButtonByte = 0x48;          // row 4
constexpr uint32_t WalkToFloats = 0x10;        // row 5: three floats
constexpr uint32_t TurnFloat = 0x10;           // row 6
constexpr uint32_t WaitNumber = 0x10;          // row 7: unsigned
constexpr uint32_t JumpFloats = 0x10;          // row 8: three floats, then two more
constexpr uint32_t JumpFloat2 = 0x1c;
constexpr uint32_t JumpFloat3 = 0x20;
constexpr uint32_t JumpByte = 0x2c;
constexpr uint32_t DelayFloat = 0xc;           // row 9
} // namespace row

// Each item of a details text stands in parentheses after a space.
void KeyItem(PageText& text, const void* action, uint32_t offset)
{
    text << L" (";
    WriteKeyName(text, reinterpret_cast<const NameKey*>(static_cast<const unsigned char*>(action) + offset));
    text << L")";
}

void ByteItem(PageText& text, const void* action, uint32_t offset)
{
    text << L" (";
    WriteUnsigned(text, host::Read<uint8_t>(action, offset));
    text << L")";
}

void UnsignedItem(PageText& text, const void* action, uint32_t offset)
{
    text << L" (";
    WriteUnsigned(text, host::Read<uint32_t>(action, offset));
    text << L")";
}

void FloatItem(PageText& text, const void* action, uint32_t offset)
{
    text << L" (";
    WriteFloat(text, host::Read<float>(action, offset));
    text << L")";
}

void PointerItem(PageText& text, const void* action, uint32_t offset)
{
    text << L" (";
    page_text::WriteAddress(text, host::Read<const void*>(action, offset));
    text << L")";
}

// Three floats: " (", x, ", ", y, ", ", z, ")".
void TripleItem(PageText& text, const void* action, uint32_t offset)
{
    text << L" (";
    WriteFloat(text, host::Read<float>(action, offset));
    text << L", ";
    WriteFloat(text, host::Read<float>(action, offset + 4));
    text << L", ";
    WriteFloat(text, host::Read<float>(action, offset + 8));
    text << L")";
}

void WriteAnimation(PageText& text, const void* action)
{
    KeyItem(text, action, row::AnimationKey);
}

void WriteLoopAnimation(PageText& text, const void* action)
{
    KeyItem(text, action, row::AnimationKey);
    ByteItem(text, action, row::LoopAnimationByte);
}

void WriteCarDoor(PageText& text, const void* action)
{
    UnsignedItem(text, action, row::CarDoorNumber);
    PointerItem(text, action, row::CarDoorPointer);
}

void WriteButton(PageText& text, const void* action)
{
    ByteItem(text, action, row::ButtonByte);
}

void WriteWalkTo(PageText& text, const void* action)
{
    TripleItem(text, action, row::WalkToFloats);
}

void WriteTurn(PageText& text, const void* action)
{
    FloatItem(text, action, row::TurnFloat);
}

void WriteWait(PageText& text, const void* action)
{
    UnsignedItem(text, action, row::WaitNumber);
}

void WriteJump(PageText& text, const void* action)
{
    TripleItem(text, action, row::JumpFloats);
    FloatItem(text, action, row::JumpFloat2);
    FloatItem(text, action, row::JumpFloat3);
    ByteItem(text, action, row::JumpByte);
}

void WriteDelay(PageText& text, const void* action)
{
    FloatItem(text, action, row::DelayFloat);
}

// The host action classes whose parameters the page knows, tried in this order; each asks
// Forgekit for its type descriptor with 0.
struct ActionDetails {
    const void* (*Type)(int zero);
    void (*Write)(PageText& text, const void* action);
};

const ActionDetails Details[] = {
    {&AnimationActionType, &WriteAnimation},
    {&LoopAnimationActionType, &WriteLoopAnimation},
    {&CarDoorActionType, &WriteCarDoor},
    {&ButtonActionType, &WriteButton},
    {&WalkToActionType, &WriteWalkTo},
    {&TurnActionType, &WriteTurn},
    {&WaitActionType, &WriteWait},
    {&JumpActionType, &WriteJump},
    {&DelayActionType, &WriteDelay},
};
constexpr size_t DetailsCount = sizeof(Details) / sizeof(Details[0]);

// A details row with the two types its cast takes.
struct DetailsCast {
    const void* Source;
    const void* Target;
    void (*Write)(PageText& text, const void* action);
};

// The rows' types are asked of Forgekit once per frame, not once per action: they stay put
// while the page is written, but a new world may bring new ones before the next frame.
class DetailsCasts {
public:
    DetailsCasts()
    {
        for (size_t i = 0; i < DetailsCount; ++i) {
            const void* target = Details[i].Type(0);
            rows_[i] = {ActionSourceType(target), target, Details[i].Write};
        }
    }

    void Write(PageText& text, void* action) const
    {
        for (const DetailsCast& row : rows_)
            if (const void* cast = DynamicCast(action, 0, row.Source, row.Target, 0))
                row.Write(text, cast);
    }

private:
    DetailsCast rows_[DetailsCount];
};

void WriteAction(PageText& text, void* action, const DetailsCasts& casts)
{
    page_text::WriteAddress(text, action);
    text << L" (";
    WriteClassName(text, action);
    text << L")";
    casts.Write(text, action);
    if (CActionDebug* debug = AsActionDebug(action))
        debug->WriteActionText(text);
}

void WriteSequencer(PageText& text, const wchar_t* label, const void* sequencer, const DetailsCasts& casts)
{
    const auto sets = host::Read<uint32_t>(sequencer, sequencer::SetCount);
    for (uint32_t s = 0; s < sets; ++s) {
        const uint32_t set = sequencer::Sets + s * sequencer::SetSize;
        const auto slots = host::Read<uint32_t>(sequencer, set + action_set::SlotCount);
        for (uint32_t a = 0; a < slots; ++a) {
            void* action = host::Read<void*>(sequencer, set + action_set::Slots + a * action_set::SlotSize);
            text << label << L" action set ";
            WriteUnsigned(text, s);
            text << L" action ";
            WriteUnsigned(text, a);
            text << L": ";
            if (action)
                WriteAction(text, action, casts);
            else
                text << L"null";
            text << L"\n";
        }
    }
}

} // namespace

const wchar_t* CDebugModeStateAndActions::GetName()
{
    return L"state and actions";
}

void CDebugModeStateAndActions::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    const void* player = PlayerCharacter();
    if (!player)
        return;
    const void* block = host::Read<const void*>(player, character::SimBlock);
    WriteYesNoLine(text, L"Sim state active: ", host::Read<uint32_t>(block, sim_block::Active) != 0);
    void* machine = host::Read<void*>(player, character::AIStateMachine);
    text << L"AI state: ";
    WriteUnsigned(text, AIStateNumber(machine));
    text << L" (";
    WriteClassName(text, host::Read<const void*>(machine, ai_state_machine::Current));
    text << L")\n";
    const void* pair = host::Read<const void*>(player, character::Sequencers);
    const DetailsCasts casts;
    WriteSequencer(text, L"Sequencer", host::Read<const void*>(pair, sequencer_pair::Current), casts);
    WriteSequencer(text, L"Next sequencer", host::Read<const void*>(pair, sequencer_pair::Next), casts);
}
