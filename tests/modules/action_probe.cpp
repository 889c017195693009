// A plug-in for the tests with a custom action, as another plug-in would define one: a host
// action (its first part a CAction3 with the host's table) that also derives from CActionDebug,
// so that the State and actions page shows the action's own text. On request it puts a new
// action into a slot of the player character's current or next sequencer.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>
#include "frame/frame.h"
#include "frame/host.h"
#include "host_rtti.h"
#include "peerglass/debug_mode.h"
#include "probe_messages.h"

namespace {

// The host's action class: its table first, then the host's fields.
struct CAction3Part {
    const void* const* VirtualTable;   // 0x00
    uint32_t Unknown04[18];
};

class CProbeAction : public CAction3Part, public CActionDebug {
public:
    explicit CProbeAction(const wchar_t* text);
    void WriteActionText(PageText& text) override { text << text_; }

private:
    std::wstring text_;
};

// What the host's compiler makes for CProbeAction: type descriptors of its own for the class
// and both bases, the hierarchy, and the CAction3 part's table with its locator before it.
template <size_t N>
struct NamedType {
    const void* TypeInfoTable;
    const void* Spare;
    char Name[N];
};

NamedType<19> probeType{nullptr, nullptr, ".?AVCProbeAction@@"};
NamedType<15> actionType{nullptr, nullptr, ".?AVCAction3@@"};
NamedType<19> debugType{nullptr, nullptr, ".?AUCActionDebug@@"};

struct ProbeTypeInformation {
    host_rtti::BaseClassDescriptor Bases[3];
    const host_rtti::BaseClassDescriptor* BaseList[3];
    host_rtti::ClassHierarchyDescriptor Hierarchy;
    host_rtti::CompleteObjectLocator Locator;
    const void* Table[2];   // the locator word, then the one slot, which the host never calls here
};

template <size_t N>
const host_rtti::TypeDescriptor* Type(const NamedType<N>& named)
{
    return reinterpret_cast<const host_rtti::TypeDescriptor*>(&named);
}

int32_t Displacement(const CProbeAction* action, const void* base)
{
    return static_cast<int32_t>(static_cast<const char*>(base) - reinterpret_cast<const char*>(action));
}

ProbeTypeInformation* MakeTypeInformation(const CProbeAction* action)
{
    auto* info = new ProbeTypeInformation{};
    const int32_t actionPart = Displacement(action, static_cast<const CAction3Part*>(action));
    const int32_t debugPart = Displacement(action, static_cast<const CActionDebug*>(action));
    info->Bases[0] = {Type(probeType), 2, 0, -1, 0, 0, &info->Hierarchy};
    info->Bases[1] = {Type(actionType), 0, actionPart, -1, 0, 0, &info->Hierarchy};
    info->Bases[2] = {Type(debugType), 0, debugPart, -1, 0, 0, &info->Hierarchy};
    for (int i = 0; i < 3; ++i)
        info->BaseList[i] = &info->Bases[i];
    info->Hierarchy = {0, 0, 3, info->BaseList};
    info->Locator = {0, static_cast<uint32_t>(actionPart), 0, Type(probeType), &info->Hierarchy};
    info->Table[0] = &info->Locator;
    return info;
}

CProbeAction::CProbeAction(const wchar_t* text) : CAction3Part{}, text_(text)
{
    static const ProbeTypeInformation* info = MakeTypeInformation(this);
    VirtualTable = &info->Table[1];
}

// Every action this plug-in made; they go when the plug-in is unloaded.
std::vector<std::unique_ptr<CProbeAction>> actions;

constexpr uint32_t CharacterSequencers = 0x140;   // the sequencer pair: current +4, next +8
constexpr uint32_t SequencerSets = 0x8;
constexpr uint32_t ActionSetSize = 0x4c;
constexpr uint32_t ActionSetSlots = 0xc;
constexpr uint32_t ActionSlotSize = 12;

void PutAction(const ProbeActionCall& call)
{
    void* pair = host::Read<void*>(PlayerCharacter(), CharacterSequencers);
    void* sequencer = host::Read<void*>(pair, call.Next ? 8 : 4);
    const uint32_t slot = SequencerSets + call.Set * ActionSetSize + ActionSetSlots + call.Slot * ActionSlotSize;
    actions.push_back(std::make_unique<CProbeAction>(call.Text));
    *host::At<CAction3Part*>(sequencer, slot) = actions.back().get();
}

} // namespace

int HandleMessage(int message, void* data)
{
    switch (message) {
    case 0:
        frame::CopyDisplayName("Action Probe");
        return 0;
    case ProbeActionMessage:
        PutAction(*static_cast<const ProbeActionCall*>(data));
        return 1;
    default:
        return 0;
    }
}
