// What the player character acts with: the simulation block, the current and the next action
// sequencer with their action sets of host actions, and the AI state machine.
#include <algorithm>
#include "builder.h"
#include "host_action_layouts.h"
#include "host_layouts.h"
#include "world/host_actions.h"

namespace world {

namespace {

// The bases of an action class, the nearest first: every action is a CAction3, and the loop
// animation is an animation too.
std::vector<std::string> ActionBases(const std::string& decorated)
{
    if (decorated == ActionClass)
        return {};
    if (decorated == LoopAnimationActionClass)
        return {AnimationActionClass, ActionClass};
    return {ActionClass};
}

// The cast is unchecked, so T has to be the layout that belongs to the action's class; FillAction
// picks it by comparing the decorated name first.
template <typename T>
T* As(void* action)
{
    return static_cast<T*>(action);
}

} // namespace

// The fields of the host action classes; an action of any other class has none.
void Builder::FillAction(Fields& fields, const std::string& decorated, void* action)
{
    // Both animation classes share one layout, but Loop is read for the looping class alone.
    if (decorated == AnimationActionClass || decorated == LoopAnimationActionClass) {
        As<HostAnimationAction>(action)->Animation = Key(fields, "animation");
        if (decorated == LoopAnimationActionClass)
            As<HostAnimationAction>(action)->Loop = fields.Byte("loop", 0);
    } else if (decorated == CarDoorActionClass) {
        As<HostCarDoorAction>(action)->Door = fields.Word("door", 0);
        // An absent or empty id skips the lookup and leaves Car as it was placed.
        const std::string car = fields.Text("car", "");
        if (!car.empty())
            As<HostCarDoorAction>(action)->Car = Entity(fields.PointerOf("car"), car);
    } else if (decorated == ButtonActionClass) {
        As<HostButtonAction>(action)->Button = fields.Byte("button", 0);
    } else if (decorated == WalkToActionClass) {
        As<HostValueAction<Vector3>>(action)->Value = fields.Vector("target", {});
    } else if (decorated == TurnActionClass) {
        As<HostValueAction<float>>(action)->Value = fields.Number("angle", 0.0f);
    } else if (decorated == WaitActionClass) {
        As<HostValueAction<uint32_t>>(action)->Value = fields.Word("duration", 0);
    } else if (decorated == JumpActionClass) {
        auto* jump = As<HostJumpAction>(action);
        jump->Target = fields.Vector("target", {});
        jump->Height = fields.Number("height", 0.0f);
        jump->Duration = fields.Number("duration", 0.0f);
        jump->Flags = fields.Byte("flags", 0);
    } else if (decorated == DelayActionClass) {
        As<HostDelayAction>(action)->Delay = fields.Number("delay", 0.0f);
    }
}

void* Builder::BuildAction(Fields& fields)
{
    const std::string name = fields.Text("class", "CAction3");
    const std::string decorated = DecorateClassName(name);
    // An empty result from DecorateClassName means the text cannot be a class name. A well-formed
    // name that FillAction does not know is accepted: it gets a table and no fields of its own.
    if (decorated.empty())
        fields.Fail("class", "\"" + name + "\" is not a class name");
    // The same ActionSize is used for each class, since the class is known only from text. The
    // table pointer goes into the first word, and FillAction then writes the members through the
    // class's layout.
    void* action = Place(fields, ActionSize);
    *static_cast<void***>(action) = DerivedHostTable(decorated, ActionBases(decorated));
    FillAction(fields, decorated, action);
    fields.Finish();
    return action;
}

namespace {

// The actions of every set, by slot; null for an empty slot.
using SetActions = std::vector<std::vector<std::optional<Fields>>>;

// A set holds five slots in its own 0x4c bytes; the last set of a sequencer may hold any number,
// its slots running on past the set's end, where the sequencer's memory is made longer.
SetActions ReadActionSets(std::vector<Fields>& sets)
{
    SetActions actions;
    for (size_t s = 0; s < sets.size(); ++s) {
        actions.push_back(sets[s].NullableObjects("actions", "action"));
        if (actions.back().size() > ActionSlotsPerSet && s + 1 < sets.size())
            sets[s].Fail("actions",
                "an action set before the last holds at most " + std::to_string(ActionSlotsPerSet)
                    + " actions: more run into the next set");
    }
    return actions;
}

// Bytes for the header, the sets and the slots that run past the last set. With two sets of 5 and
// 7 actions that is the offset of Sets, two whole sets and 7 - 5 = 2 extra slots.
uint32_t SequencerSize(const SetActions& actions)
{
    const size_t lastSlots = actions.empty() ? 0 : actions.back().size();
    const size_t overrun = lastSlots > ActionSlotsPerSet ? (lastSlots - ActionSlotsPerSet) * sizeof(HostActionSlot) : 0;
    // A sequencer without sets still gets room for one, although its SetCount is 0.
    const size_t sets = std::max<size_t>(actions.size(), 1);
    return static_cast<uint32_t>(offsetof(HostSequencer, Sets) + sets * sizeof(HostActionSet) + overrun);
}

// Working from the byte offset gives a plain slot pointer that is not tied to a declared array
// bound, so the slots of the last set can be indexed past the fifth.
HostActionSlot* SlotsOf(HostActionSet& set)
{
    return reinterpret_cast<HostActionSlot*>(reinterpret_cast<uint8_t*>(&set) + offsetof(HostActionSet, Slots));
}

} // namespace

void* Builder::BuildSequencer(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("sequencer");
    // The sets and their actions are read before anything is placed, because the sequencer's size
    // depends on how many slots the last set has. That is also why table and memory are asked for
    // separately here, not through Make with a fixed type.
    std::vector<Fields> sets = fields.Objects("sets", "action set");
    SetActions actions = ReadActionSets(sets);
    void** table = Table(fields, "ActionSequencer");
    auto* sequencer = static_cast<HostSequencer*>(Place(fields, SequencerSize(actions)));
    sequencer->VirtualTable = table;
    sequencer->SetCount = static_cast<uint32_t>(sets.size());
    for (size_t s = 0; s < sets.size(); ++s) {
        HostActionSet& set = sequencer->Sets[s];
        set.SlotCount = static_cast<uint32_t>(actions[s].size());
        HostActionSlot* slots = SlotsOf(set);
        // A null entry is counted in SlotCount but builds no action, so later ones keep their
        // positions: with an action, null and another action, SlotCount is 3 and the second action
        // sits in slot 2.
        for (size_t a = 0; a < actions[s].size(); ++a)
            if (actions[s][a])
                slots[a].Action = BuildAction(*actions[s][a]);
        sets[s].Finish();
    }
    fields.Finish();
    return sequencer;
}

void* Builder::BuildAIStateMachine(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("AI state machine");
    auto* machine = Make<HostAIStateMachine>(fields, "AIStateMachine");
    machine->StateNumber = fields.Word("stateNumber", 0);
    std::optional<Fields> state = fields.Object("state", "AI state");
    // A machine without a given state still gets one, built from empty fields, so Current is set
    // through the same path in both cases.
    machine->Current = BuildPlain(state ? *state : EmptyFields("AI state"), "AIState");
    fields.Finish();
    return machine;
}

// The block and the pair come straight from the arena, which hands out memory in sequence. The
// order of the calls here therefore decides the addresses of what follows, and changing it moves
// pointers that are meant to repeat on every run. Both sequencers and the state machine are built
// even when the file leaves them out.
void Builder::BuildCharacterActions(Fields& fields, HostCharacter& character)
{
    auto* block = static_cast<HostSimBlock*>(arena_.Allocate(sizeof(HostSimBlock)));
    block->Active = fields.FlagWord("simStateActive", 0);
    character.SimBlock = block;
    auto* pair = static_cast<HostSequencerPair*>(arena_.Allocate(sizeof(HostSequencerPair)));
    pair->Current = BuildSequencer(fields.Object("sequencer", "sequencer"));
    pair->Next = BuildSequencer(fields.Object("nextSequencer", "sequencer"));
    character.Sequencers = pair;
    character.AIStateMachine = BuildAIStateMachine(fields.Object("aiStateMachine", "AI state machine"));
}

// The pointer must be a machine of the HostAIStateMachine layout, such as BuildAIStateMachine
// returns; it is read without a null or type check.
uint32_t AIStateNumberOf(const void* machine)
{
    return static_cast<const HostAIStateMachine*>(machine)->StateNumber;
}

} // namespace world
