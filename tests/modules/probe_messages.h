#pragma once
// Messages the test plug-in FrameProbe understands beyond the launcher's.
#include <stdint.h>

constexpr int ProbeStringMessage = 1000;      // data: ProbeStringCall; result: 1 on success
constexpr int ProbeRegisterMessage = 1001;    // data: int, pages to register on message 47
constexpr int ProbeRegisterNowMessage = 1002; // registers one page at once
constexpr int ProbeLeaveOpenMessage = 1003;   // data: int, a drawing message on which stack 1 is left pushed
constexpr int ProbeDisplayNameMessage = 1004; // data: const char*, the title given to the frame as display name
constexpr int ProbeThrowMessage = 1005;       // data: int, what to throw (ProbeThrown)
constexpr int ProbeBindMessage = 1006;        // result: 1 when Peerglass's export 14 is bound

enum ProbeThrown { ThrowBadAlloc, ThrowRuntimeError, ThrowInteger };

enum ProbeOperation { ProbeCopy, ProbeAppend, ProbeCopyNarrow, ProbeAppendNarrow };

struct ProbeStringCall {
    int Operation;
    wchar_t* Destination;
    const void* Source;
    uint32_t Capacity;
};

// PageKitProbe: the value forms, screen labels and axis triads that pages share.
constexpr int ProbeFormMessage = 1100;     // data: ProbeFormCall; result: 1, or the bounded copy's success
constexpr int ProbeLabelsMessage = 1101;   // data: ProbeLabels; a "labels" page is registered on message 47
constexpr int ProbeAxesMessage = 1102;     // data: ProbeAxes; the labels page draws them on message 33
constexpr int ProbeEntitiesMessage = 1104; // an entity label page with a table laid out by hand is registered
constexpr int ProbeSilentMessage = 1103;   // the labels page is registered and writes no text, not even its header

enum ProbeForm {
    FormFloat,            // Number
    FormStreamFloat,      // Number
    FormSigned,           // Integer
    FormUnsigned,         // Integer
    FormPointer,          // Object
    FormReference,        // Object: a host object or null
    FormCarReference,     // Object: a host car or null
    FormNarrowToWide,     // Narrow
    FormKeyName,          // Object: a name key
    FormKeyText,          // Object: a name key, into a bounded buffer
    FormListCount,        // Prefix, ListName, Object: a list header
    FormEntityListCounts, // Prefix, Object: ten list headers
    FormBufferCopyNarrow, // Narrow, into a bounded buffer
    FormBufferFormat,     // "Trigger %d: %ls at %f" with Integer, ListName, Number
    FormFloatLine,        // Number as a float, on a line with the label "Value: "
};

struct ProbeFormCall {
    int Form;
    double Number;
    int32_t Integer;
    const void* Object;
    const char* Narrow;
    const wchar_t* Prefix;
    const wchar_t* ListName;
    wchar_t* Out; // the text written, cut to Capacity
    uint32_t Capacity;
};

struct ProbeLabel {
    float Point[3];
    const wchar_t* Text;
};

struct ProbeLabels {
    int Joint; // 0: world labels, 1: joint labels
    int Count;
    const ProbeLabel* Labels;
};

struct ProbeAxes {
    float Matrix[4][4];
    float Length;
};

// ActionProbe: a custom action that derives from CActionDebug, put into a slot of the player
// character's current or next sequencer.
constexpr int ProbeActionMessage = 1300; // data: ProbeActionCall

struct ProbeActionCall {
    int Next; // 0: the current sequencer, 1: the next one
    uint32_t Set;
    uint32_t Slot;
    const wchar_t* Text; // what the action writes at the end of its line
    int VirtualBase;     // 1: the action has CActionDebug as a virtual base
};

// CompilerActionProbe, built by the game's compiler: an action of its own class, with that
// compiler's type information, put into a slot as ActionProbe's are.
constexpr int ProbeCompilerActionMessage = 1301; // data: ProbeCompilerActionCall

enum ProbeCompilerActionKind {
    CompilerActionDebug,        // derives from CActionDebug; writes yes or no after Flag
    CompilerActionVirtualDebug, // the same with CActionDebug as a virtual base
    CompilerActionPlain,        // does not derive from CActionDebug
};

struct ProbeCompilerActionCall {
    int Next; // 0: the current sequencer, 1: the next one
    uint32_t Set;
    uint32_t Slot;
    int Kind; // ProbeCompilerActionKind
    int Flag; // what a CActionDebug action's text says: yes when non-zero
};

// PlainPageProbe: its page is a plain table of seven functions, not a C++ class.
constexpr int ProbePlainCallsMessage = 1200; // data: PlainPageCalls, filled in

struct PlainPageCalls {
    int WorldA;     // calls of slot 5
    int WorldB;     // calls of slot 6
    int Destroyed;  // calls of slot 0
    unsigned Flags; // slot 0's flag on its last call
};
