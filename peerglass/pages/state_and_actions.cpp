#include "state_and_actions.h"
#include "core/action_debug_cast.h"
#include "frame/host.h"
#include "frame/siblings.h"
#include "core/host_objects.h"
#include "core/host_type_names.h"
#include "core/name_keys.h"
#include "core/page_line.h"
#include "core/page_text_forms.h"

namespace {

// Offsets into the action, cast to the row's class, of what each details row shows.
namespace row {
constexpr uint32_t AnimationKey = 0x10;      // rows 1 and 2: 64-bit name key
constexpr uint32_t LoopAnimationByte = 0x20; // row 2
constexpr uint32_t CarDoorNumber = 0xc;      // row 3: unsigned
constexpr uint32_t CarDoorPointer = 0x10;    // row 3
constexpr uint32_t ButtonByte = 0x48;        // row 4
constexpr uint32_t WalkToFloats = 0x10;      // row 5: three floats
constexpr uint32_t TurnFloat = 0x10;         // row 6
constexpr uint32_t WaitNumber = 0x10;        // row 7: unsigned
constexpr uint32_t JumpFloats = 0x10;        // row 8: three floats, then two more
constexpr uint32_t JumpFloat2 = 0x1c;
constexpr uint32_t JumpFloat3 = 0x20;
constexpr uint32_t JumpByte = 0x2c;
constexpr uint32_t DelayFloat = 0xc; // row 9
} // namespace row

// Each item of a details text stands in parentheses after a space.
void KeyItem(page_text::Line& out, const void* action, uint32_t offset)
{
    // A key Lexicant cannot name leaves the parentheses empty.
    const auto* key = reinterpret_cast<const NameKey*>(static_cast<const unsigned char*>(action) + offset);
    out.Append(L" (");
    WriteKeyName(out, key);
    out.Append(L")");
}

void ByteItem(page_text::Line& out, const void* action, uint32_t offset)
{
    out.Append(L" (").Decimal(host::Read<uint8_t>(action, offset)).Append(L")");
}

void UnsignedItem(page_text::Line& out, const void* action, uint32_t offset)
{
    out.Append(L" (").Decimal(host::Read<uint32_t>(action, offset)).Append(L")");
}

void FloatItem(page_text::Line& out, const void* action, uint32_t offset)
{
    out.Append(L" (").Fixed(host::Read<float>(action, offset)).Append(L")");
}

void PointerItem(page_text::Line& out, const void* action, uint32_t offset)
{
    out.Append(L" (0x");
    WritePointer(out, host::Read<const void*>(action, offset));
    out.Append(L")");
}

// Three floats: " (", x, ", ", y, ", ", z, ")".
void TripleItem(page_text::Line& out, const void* action, uint32_t offset)
{
    out.Append(L" (").Fixed(host::Read<float>(action, offset)).Append(L", ");
    out.Fixed(host::Read<float>(action, offset + 4)).Append(L", ");
    out.Fixed(host::Read<float>(action, offset + 8)).Append(L")");
}

void WriteAnimation(page_text::Line& out, const void* action)
{
    KeyItem(out, action, row::AnimationKey);
}

void WriteLoopAnimation(page_text::Line& out, const void* action)
{
    KeyItem(out, action, row::AnimationKey);
    ByteItem(out, action, row::LoopAnimationByte);
}

void WriteCarDoor(page_text::Line& out, const void* action)
{
    UnsignedItem(out, action, row::CarDoorNumber);
    PointerItem(out, action, row::CarDoorPointer);
}

void WriteButton(page_text::Line& out, const void* action)
{
    ByteItem(out, action, row::ButtonByte);
}

void WriteWalkTo(page_text::Line& out, const void* action)
{
    TripleItem(out, action, row::WalkToFloats);
}

void WriteTurn(page_text::Line& out, const void* action)
{
    FloatItem(out, action, row::TurnFloat);
}

void WriteWait(page_text::Line& out, const void* action)
{
    UnsignedItem(out, action, row::WaitNumber);
}

void WriteJump(page_text::Line& out, const void* action)
{
    TripleItem(out, action, row::JumpFloats);
    FloatItem(out, action, row::JumpFloat2);
    FloatItem(out, action, row::JumpFloat3);
    ByteItem(out, action, row::JumpByte);
}

void WriteDelay(page_text::Line& out, const void* action)
{
    FloatItem(out, action, row::DelayFloat);
}

// The host action classes whose parameters the page knows, tried in this order; each asks
// Forgekit for its type descriptor with 0.
struct ActionDetails {
    const void* (*Type)(int zero);
    void (*Write)(page_text::Line& out, const void* action);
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
    void (*Write)(page_text::Line& out, const void* action);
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

    void Write(page_text::Line& out, void* action) const
    {
        for (const DetailsCast& row : rows_)
            if (const void* cast = DynamicCast(action, 0, row.Source, row.Target, 0))
                row.Write(out, cast);
    }

private:
    DetailsCast rows_[DetailsCount];
};

// The action as a reference, its details rows, then the text a debug action writes of its own.
void WriteAction(page_text::Line& out, void* action, const DetailsCasts& casts)
{
    WriteReference(out, action);
    if (!action)
        return;
    casts.Write(out, action);
    if (CActionDebug* debug = AsActionDebug(action))
        debug->WriteActionText(out.Stream());
}

void WriteSequencer(page_text::Line& out, const wchar_t* label, const void* sequencer, const DetailsCasts& casts)
{
    const auto sets = host::Read<uint32_t>(sequencer, sequencer::SetCount);
    for (uint32_t s = 0; s < sets; ++s) {
        const uint32_t set = sequencer::Sets + s * sequencer::SetSize;
        const auto slots = host::Read<uint32_t>(sequencer, set + action_set::SlotCount);
        for (uint32_t a = 0; a < slots; ++a) {
            void* action = host::Read<void*>(sequencer, set + action_set::Slots + a * action_set::SlotSize);
            out.Append(label).Append(L" action set ").Decimal(s).Append(L" action ").Decimal(a).Append(L": ");
            WriteAction(out, action, casts);
            out.Append(L"\n");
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
    page_text::Line out(text);
    WriteYesNoLine(out, L"Sim state active: ", host::Read<uint32_t>(block, sim_block::Active) != 0);
    void* machine = host::Read<void*>(player, character::AIStateMachine);
    out.Append(L"AI state: ").Decimal(AIStateNumber(machine)).Append(L" (");
    WriteClassName(out, host::Read<const void*>(machine, ai_state_machine::Current));
    out.Append(L")\n");
    const void* pair = host::Read<const void*>(player, character::Sequencers);
    const DetailsCasts casts;
    WriteSequencer(out, L"Sequencer", host::Read<const void*>(pair, sequencer_pair::Current), casts);
    WriteSequencer(out, L"Next sequencer", host::Read<const void*>(pair, sequencer_pair::Next), casts);
}
