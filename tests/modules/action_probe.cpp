// A plug-in for the tests with custom actions, as another plug-in would define them: host
// actions (their first part a CAction3 with the host's table) that also derive from
// CActionDebug, so that the State and actions page shows each action's own text. One derives
// from CActionDebug directly, the other through a virtual base. On request the plug-in puts a
// new action into a slot of the player character's current or next sequencer.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>
#include "frame/frame.h"
#include "frame/host.h"
#include "core/host_rtti.h"
#include "peerglass/debug_mode.h"
#include "probe_messages.h"

namespace {

// The host's action class: its table first, then the host's fields.
struct CAction3Part {
    const void* const* VirtualTable; // 0x00
    uint32_t Unknown04[18];
};

// The text an action writes at the end of its line.
struct ProbeText : CActionDebug {
    explicit ProbeText(const wchar_t* text) : Text(text) { }
    void WriteActionText(PageText& text) override { text << Text; }
    std::wstring Text;
};

class CProbeAction : public CAction3Part, public ProbeText {
public:
    explicit CProbeAction(const wchar_t* text);
};

// As the host's compiler lays out a class with CActionDebug as a virtual base: the class's
// own parts, a pointer to its virtual-base table, then the virtual base.
struct CVirtualProbeAction {
    explicit CVirtualProbeAction(const wchar_t* text);
    CAction3Part Action;
    int32_t VirtualBases[2]; // from the table's pointer: to the class, to the base
    const int32_t* VirtualBaseTable;
    ProbeText Debug;
};

// What the host's compiler makes for such a class: type descriptors of its own for the class
// and both bases, the hierarchy, and the CAction3 part's table with its locator before it.
template <size_t N>
struct NamedType {
    const void* TypeInfoTable;
    const void* Spare;
    char Name[N];
};

NamedType<19> probeType {nullptr, nullptr, ".?AVCProbeAction@@"};
NamedType<26> virtualProbeType {nullptr, nullptr, ".?AVCVirtualProbeAction@@"};
NamedType<15> actionType {nullptr, nullptr, ".?AVCAction3@@"};
NamedType<19> debugType {nullptr, nullptr, ".?AUCActionDebug@@"};

template <size_t N>
const host_rtti::TypeDescriptor* Type(const NamedType<N>& named)
{
    return reinterpret_cast<const host_rtti::TypeDescriptor*>(&named);
}

struct ProbeTypeInformation {
    host_rtti::BaseClassDescriptor Bases[3];
    const host_rtti::BaseClassDescriptor* BaseList[3];
    host_rtti::ClassHierarchyDescriptor Hierarchy;
    host_rtti::CompleteObjectLocator Locator;
    const void* Table[2]; // the locator word, then the one slot, which the host never calls here
};

int32_t Displacement(const void* complete, const void* part)
{
    return static_cast<int32_t>(static_cast<const char*>(part) - static_cast<const char*>(complete));
}

// The CActionDebug base is where `debug` says: its member displacement, or for a virtual base
// its table pointer's displacement and the entry in that table.
const void* const* MakeTable(ProbeTypeInformation* info, const host_rtti::TypeDescriptor* type, int32_t actionPart,
    const host_rtti::BaseClassDescriptor& debug)
{
    info->Bases[0] = {type, 2, 0, -1, 0, 0, &info->Hierarchy};
    info->Bases[1] = {Type(actionType), 0, actionPart, -1, 0, 0, &info->Hierarchy};
    info->Bases[2] = debug;
    info->Bases[2].Hierarchy = &info->Hierarchy;
    for (int i = 0; i < 3; ++i)
        info->BaseList[i] = &info->Bases[i];
    info->Hierarchy = {0, 0, 3, info->BaseList};
    info->Locator = {0, static_cast<uint32_t>(actionPart), 0, type, &info->Hierarchy};
    info->Table[0] = &info->Locator;
    return &info->Table[1];
}

CProbeAction::CProbeAction(const wchar_t* text) : CAction3Part {}, ProbeText(text)
{
    static ProbeTypeInformation info {};
    static const void* const* table
        = MakeTable(&info, Type(probeType), Displacement(this, static_cast<CAction3Part*>(this)),
            {Type(debugType), 0, Displacement(this, static_cast<CActionDebug*>(this)), -1, 0, 0, nullptr});
    VirtualTable = table;
}

CVirtualProbeAction::CVirtualProbeAction(const wchar_t* text) : Action {}, Debug(text)
{
    const int32_t pointer = Displacement(this, &VirtualBaseTable);
    VirtualBases[0] = -pointer;
    VirtualBases[1] = Displacement(this, static_cast<CActionDebug*>(&Debug)) - pointer;
    VirtualBaseTable = VirtualBases;
    static ProbeTypeInformation info {};
    static const void* const* table = MakeTable(
        &info, Type(virtualProbeType), Displacement(this, &Action), {Type(debugType), 0, 0, pointer, 4, 0, nullptr});
    Action.VirtualTable = table;
}

// Every action this plug-in made; they go when the plug-in is unloaded.
std::vector<std::unique_ptr<CProbeAction>> actions;
std::vector<std::unique_ptr<CVirtualProbeAction>> virtualActions;

constexpr uint32_t CharacterSequencers = 0x140; // the sequencer pair: current +4, next +8
constexpr uint32_t SequencerSets = 0x8;
constexpr uint32_t ActionSetSize = 0x4c;
constexpr uint32_t ActionSetSlots = 0xc;
constexpr uint32_t ActionSlotSize = 12;

CAction3Part* MakeAction(const ProbeActionCall& call)
{
    if (call.VirtualBase) {
        virtualActions.push_back(std::make_unique<CVirtualProbeAction>(call.Text));
        return &virtualActions.back()->Action;
    }
    actions.push_back(std::make_unique<CProbeAction>(call.Text));
    return actions.back().get();
}

void PutAction(const ProbeActionCall& call)
{
    void* pair = host::Read<void*>(PlayerCharacter(), CharacterSequencers);
    void* sequencer = host::Read<void*>(pair, call.Next ? 8 : 4);
    const uint32_t slot = SequencerSets + call.Set * ActionSetSize + ActionSetSlots + call.Slot * ActionSlotSize;
    *host::At<CAction3Part*>(sequencer, slot) = MakeAction(call);
}

} // namespace

int HandleMessage(int message, void* data)
{
    switch (message) {
    case 0: frame::CopyDisplayName("Action Probe"); return 0;
    case ProbeActionMessage: PutAction(*static_cast<const ProbeActionCall*>(data)); return 1;
    default: return 0;
    }
}
