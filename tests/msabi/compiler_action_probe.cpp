// A plug-in for the tests built by the game's compiler, with that compiler's run-time type
// information: actions of its own classes that derive from the game's action class, two of
// them also from CActionDebug (one as its first base, so that the game's action part lies
// inside the object, the other through a virtual base), put into a slot of the player
// character's current or next sequencer on request. A CActionDebug action's own text is the
// yes or no of its flag, written through Peerglass's WriteYesNo: this module cannot write
// into Peerglass's text stream otherwise.
#include "msabi/frame.h"
#include "peerglass_page.h"
#include "probe_messages.h"

// The classes are at global scope, so their decorated names are as short as the game's own:
// ".?AVCFlagAction@@".

// The game's action class as the game's modules declare it: a table and 0x48 bytes of fields.
class CAction3 {
public:
    virtual ~CAction3() { }

protected:
    uint32_t Fields[18] = {};
};
static_assert(sizeof(CAction3) == 0x4c, "");

class CFlagAction : public CActionDebug, public CAction3 {
public:
    explicit CFlagAction(bool flag) : Flag(flag) { }
    void WriteActionText(PageText& text) override { WriteYesNo(text, Flag); }

private:
    bool Flag;
};

class CVirtualFlagAction : public CAction3, public virtual CActionDebug {
public:
    explicit CVirtualFlagAction(bool flag) : Flag(flag) { }
    void WriteActionText(PageText& text) override { WriteYesNo(text, Flag); }

private:
    bool Flag;
};

class CPlainAction : public CAction3 { };

namespace {

// Every action made, deleted when the module is unloaded (a static destructor, which the
// start-up runs).
constexpr int MostActions = 16;

struct CMadeActions {
    ~CMadeActions()
    {
        for (int i = 0; i < Count; ++i)
            delete Actions[i];
    }
    CAction3* Actions[MostActions] = {};
    int Count = 0;
};

CMadeActions made;

constexpr unsigned CharacterSequencers = 0x140; // the sequencer pair: current +4, next +8
constexpr unsigned SequencerSets = 0x8;
constexpr unsigned ActionSetSize = 0x4c;
constexpr unsigned ActionSetSlots = 0xc;
constexpr unsigned ActionSlotSize = 12;

CAction3* MakeAction(const ProbeCompilerActionCall& call)
{
    if (call.Kind == CompilerActionDebug)
        return new CFlagAction(call.Flag != 0);
    if (call.Kind == CompilerActionVirtualDebug)
        return new CVirtualFlagAction(call.Flag != 0);
    return new CPlainAction;
}

unsigned char* At(void* object, unsigned offset)
{
    return static_cast<unsigned char*>(object) + offset;
}

int PutAction(const ProbeCompilerActionCall& call)
{
    if (made.Count == MostActions)
        return 0;
    CAction3* action = MakeAction(call);
    made.Actions[made.Count++] = action;
    void* pair = *reinterpret_cast<void**>(At(PlayerCharacter(), CharacterSequencers));
    void* sequencer = *reinterpret_cast<void**>(At(pair, call.Next ? 8 : 4));
    const unsigned slot = SequencerSets + call.Set * ActionSetSize + ActionSetSlots + call.Slot * ActionSlotSize;
    *reinterpret_cast<CAction3**>(At(sequencer, slot)) = action;
    return 1;
}

} // namespace

int HandleMessage(int message, void* data)
{
    if (message == 0)
        CopyDisplayName("Compiler Action Probe");
    if (message == ProbeCompilerActionMessage)
        return PutAction(*static_cast<const ProbeCompilerActionCall*>(data));
    return 0;
}
